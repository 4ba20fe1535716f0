#pragma once

#include <QWidget>

class BoardView;
class ClockBar;
class HiddenPaneBar;
class OpeningOverlay;
class QVBoxLayout;
class Settings;
class VideoView;
class Workspace;

// The middle of the tagging tab: the video (once there is one) above the board, the clock bar
// under both, a bar in place of whichever of video and board is hidden, and the opening overlay
// over all of it while a video opens.
class VideoColumn : public QWidget
{
    Q_OBJECT
public:
    VideoColumn(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);

    BoardView *boardView() const { return m_boardView; }
    ClockBar *clockBar() const { return m_clockBar; }
    // Null until the first video opens.
    VideoView *videoView() const { return m_videoView; }
    // The view the first video is shown in, made on the first call.
    VideoView &ensureVideoView();

    // Which of video and board are hidden; without a video nothing of the two can be.
    void setHiddenPanes(bool videoHidden, bool boardHidden);
    void setOpeningFile(const QString &fileName);

signals:
    void showVideoRequested();
    void showBoardRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyVisibility();

    QVBoxLayout *m_layout;
    VideoView *m_videoView = nullptr;
    HiddenPaneBar *m_videoBar;
    BoardView *m_boardView;
    HiddenPaneBar *m_boardBar;
    ClockBar *m_clockBar;
    OpeningOverlay *m_overlay;
    bool m_videoHidden = false;
    bool m_boardHidden = false;
};
