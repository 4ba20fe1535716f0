/*
 * Stacks the video, divider, board and clock bar by hand, without a Qt layout. Resizes, new
 * arrangements and the creation of the video view all end in arrange(), which derives every
 * position and visibility from the column's size, the stored share and the two hidden flags. The
 * video view and its drawing overlay are made together on first demand; until then the board has
 * the space above the clock bar. Requests from the hidden-pane bars are only passed on as signals,
 * and the change comes back through setArrangement().
 */
#include "workspace/ui/transport/VideoColumn.h"

#include "board/ui/BoardView.h"
#include "video/ui/VideoView.h"
#include "workspace/Workspace.h"
#include "workspace/layout/PaneLayout.h"
#include "workspace/layout/PaneTexts.h"
#include "workspace/ui/drawing/DrawingOverlay.h"
#include "workspace/ui/layout/HiddenPaneBar.h"
#include "workspace/ui/layout/PaneDivider.h"
#include "workspace/ui/transport/ClockBar.h"
#include "workspace/ui/transport/OpeningOverlay.h"

#include <QScrollArea>

#include <cmath>

namespace {
constexpr QSize kSmallestBoard(528, 297);
} // namespace

VideoColumn::VideoColumn(Workspace &workspace, Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_settings(settings)
    , m_divider(new PaneDivider(Qt::Horizontal, settings, this))
    , m_videoBar(new HiddenPaneBar(PaneTexts::videoHidden, ShowDirection::down, settings, this))
    , m_boardView(new BoardView)
    , m_boardScroll(new QScrollArea(this))
    , m_boardBar(new HiddenPaneBar(PaneTexts::boardHidden, ShowDirection::up, settings, this))
    , m_clockBar(new ClockBar(workspace, settings, this))
    , m_overlay(new OpeningOverlay(settings, this))
{
    setObjectName(QStringLiteral("video-column"));
    m_divider->setObjectName(QStringLiteral("video-board-divider"));
    m_videoBar->setObjectName(QStringLiteral("video-hidden-bar"));
    m_boardBar->setObjectName(QStringLiteral("board-hidden-bar"));
    // Captions stay readable: about 9 px at this size. The board's keys never go to the scroll
    // area.
    m_boardView->setMinimumSize(kSmallestBoard);
    m_boardScroll->setObjectName(QStringLiteral("board-scroll"));
    // The scroll area takes ownership of the board view, which is why that was created without a
    // parent.
    m_boardScroll->setWidget(m_boardView);
    m_boardScroll->setWidgetResizable(true);
    m_boardScroll->setFrameShape(QFrame::NoFrame);
    m_boardScroll->setFocusPolicy(Qt::NoFocus);
    m_boardScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_boardView, &BoardView::pressed, &workspace, &Workspace::pressButton);
    connect(m_videoBar, &HiddenPaneBar::showRequested, this, &VideoColumn::showVideoRequested);
    connect(m_boardBar, &HiddenPaneBar::showRequested, this, &VideoColumn::showBoardRequested);
    // Has to come last, since arrange() touches all the children created above.
    arrange();
}

VideoView &VideoColumn::ensureVideoView()
{
    if (!m_videoView) {
        m_videoView = new VideoView(this);
        // A new child starts on top of its siblings; lowering it keeps the bars and the divider
        // above the video.
        m_videoView->lower();
        m_drawingOverlay = new DrawingOverlay(m_workspace, m_settings, this);
        // Children added to a column already on screen stay hidden until shown, so this call makes
        // them visible as well as placing them.
        arrange();
    }
    return *m_videoView;
}

void VideoColumn::setArrangement(double videoShare, bool videoHidden, bool boardHidden)
{
    if (videoShare == m_videoShare && videoHidden == m_videoHidden && boardHidden == m_boardHidden)
        return;
    m_videoShare = videoShare;
    m_videoHidden = videoHidden;
    m_boardHidden = boardHidden;
    arrange();
}

// Negative when the column is shorter than the clock bar and divider together; arrange() clamps it
// to 0 before applying the share.
double VideoColumn::freeHeight() const
{
    return height() - PaneLimits::kClockBar - PaneLimits::kDivider;
}

void VideoColumn::setOpeningFile(const QString &fileName)
{
    m_overlay->setFileName(fileName);
}

void VideoColumn::resizeEvent(QResizeEvent *)
{
    arrange();
}

void VideoColumn::arrange()
{
    const int w = width();
    // The clock bar keeps its height at the bottom edge. In a column too short for it, clockTop is
    // 0 and the bar gets the whole height.
    const int clockTop = std::max(0, height() - static_cast<int>(PaneLimits::kClockBar));
    const int barHeight = static_cast<int>(PaneLimits::kHorizontalBar);
    const bool hasVideo = m_videoView != nullptr;
    // Without a video both flags are ignored but stay stored, so they take effect once the view
    // exists.
    const bool videoHidden = hasVideo && m_videoHidden;
    // If both flags are set, the hidden video wins and the board stays, so the column never loses
    // both panes.
    const bool boardHidden = hasVideo && m_boardHidden && !videoHidden;
    const bool both = hasVideo && !videoHidden && !boardHidden;

    m_clockBar->setGeometry(0, clockTop, w, clockTop == 0 ? height() : height() - clockTop);
    m_divider->setVisible(both);
    m_videoBar->setVisible(videoHidden);
    m_boardBar->setVisible(boardHidden);
    m_boardScroll->setVisible(!boardHidden);
    if (hasVideo)
        m_videoView->setVisible(!videoHidden);

    if (!hasVideo) {
        m_boardScroll->setGeometry(0, 0, w, clockTop);
    } else if (videoHidden) {
        m_videoBar->setGeometry(0, 0, w, barHeight);
        m_boardScroll->setGeometry(0, barHeight, w, std::max(0, clockTop - barHeight));
    } else if (boardHidden) {
        const int videoHeight = std::max(0, clockTop - barHeight);
        m_videoView->setGeometry(0, 0, w, videoHeight);
        m_boardBar->setGeometry(0, videoHeight, w, barHeight);
    } else {
        const int divider = static_cast<int>(PaneLimits::kDivider);
        // Only the video's height is rounded; the board takes what is left, so no gap opens above
        // the clock bar. With 900 px free and a share of 5/9 the video gets 500 and the board 400.
        const int videoHeight
            = static_cast<int>(std::lround(std::max(0.0, freeHeight()) * m_videoShare));
        m_videoView->setGeometry(0, 0, w, videoHeight);
        m_divider->setGeometry(0, videoHeight, w, divider);
        m_boardScroll->setGeometry(
            0, videoHeight + divider, w, std::max(0, clockTop - videoHeight - divider));
    }
    if (m_drawingOverlay) {
        // Copies the video's geometry, so it must follow the branches above that set it.
        m_drawingOverlay->setGeometry(m_videoView->geometry());
        m_drawingOverlay->setVisible(m_videoView->isVisible());
        m_drawingOverlay->raise();
    }
    m_overlay->setGeometry(rect());
    // Raised after the drawing overlay, which was itself just raised; the other order would let
    // drawings cover the opening screen.
    m_overlay->raise();
}
