/*
 * Stacks the video, the board and the clock bar in one column and swaps a hidden pane for its bar.
 * The constructor builds everything but the video view, which ensureVideoView() adds on demand;
 * the hidden flags and the existence of that view then meet in applyVisibility(), which decides
 * what shows.
 */
#include "workspace/ui/VideoColumn.h"

#include "board/ui/BoardView.h"
#include "video/ui/VideoView.h"
#include "workspace/PaneTexts.h"
#include "workspace/Workspace.h"
#include "workspace/ui/ClockBar.h"
#include "workspace/ui/HiddenPaneBar.h"
#include "workspace/ui/OpeningOverlay.h"

#include <QVBoxLayout>

namespace {
// The video takes five ninths of the column above the board.
constexpr int kVideoStretch = 5;
// Shares only the height left by the bars and the clock bar: of 900 pixels the board gets about
// 400. Before a video view exists the board is the only stretched item and takes it all.
constexpr int kBoardStretch = 4;
} // namespace

VideoColumn::VideoColumn(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_videoBar(new HiddenPaneBar(PaneTexts::videoHidden, ShowDirection::down, settings, this))
    , m_boardView(new BoardView(this))
    , m_boardBar(new HiddenPaneBar(PaneTexts::boardHidden, ShowDirection::up, settings, this))
    , m_clockBar(new ClockBar(workspace, settings, this))
    , m_overlay(new OpeningOverlay(settings, this))
{
    setObjectName(QStringLiteral("video-column"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_videoBar->setObjectName(QStringLiteral("video-hidden-bar"));
    m_boardBar->setObjectName(QStringLiteral("board-hidden-bar"));
    m_layout->addWidget(m_videoBar);
    m_layout->addWidget(m_boardView, kBoardStretch);
    m_layout->addWidget(m_boardBar);
    m_layout->addWidget(m_clockBar);
    connect(m_boardView, &BoardView::pressed, &workspace, &Workspace::pressButton);
    connect(m_videoBar, &HiddenPaneBar::showRequested, this, &VideoColumn::showVideoRequested);
    connect(m_boardBar, &HiddenPaneBar::showRequested, this, &VideoColumn::showBoardRequested);
    applyVisibility();
}

VideoView &VideoColumn::ensureVideoView()
{
    if (!m_videoView) {
        m_videoView = new VideoView(this);
        // Index 0 puts the view above its own bar. As the newest child it would also lie over the
        // overlay, hence the raise() below.
        m_layout->insertWidget(0, m_videoView, kVideoStretch);
        applyVisibility();
        m_overlay->raise();
    }
    return *m_videoView;
}

void VideoColumn::setHiddenPanes(bool videoHidden, bool boardHidden)
{
    // Kept even without a video view, so the choice takes effect once one is made.
    m_videoHidden = videoHidden;
    m_boardHidden = boardHidden;
    applyVisibility();
}

void VideoColumn::setOpeningFile(const QString &fileName)
{
    m_overlay->setFileName(fileName);
}

void VideoColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The overlay is in no layout, so its size has to follow the column here.
    m_overlay->setGeometry(rect());
}

void VideoColumn::applyVisibility()
{
    const bool hasVideo = m_videoView != nullptr;
    const bool videoHidden = hasVideo && m_videoHidden;
    const bool boardHidden = hasVideo && m_boardHidden;
    if (hasVideo)
        m_videoView->setVisible(!videoHidden);
    m_videoBar->setVisible(videoHidden);
    m_boardView->setVisible(!boardHidden);
    m_boardBar->setVisible(boardHidden);
}
