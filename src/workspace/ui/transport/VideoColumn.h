#pragma once

#include <QWidget>

class BoardView;
class DrawingOverlay;
class QScrollArea;
class ClockBar;
class HiddenPaneBar;
class OpeningOverlay;
class PaneDivider;
class Settings;
class VideoView;
class Workspace;

// The middle of the tagging tab: the video (once there is one) over its share of the column, the
// divider, the board, and the clock bar under both; a bar in place of whichever of video and
// board is hidden; the opening overlay over all of it while a video opens.
class VideoColumn : public QWidget
{
    Q_OBJECT
public:
    VideoColumn(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);

    BoardView *boardView() const { return m_boardView; }
    ClockBar *clockBar() const { return m_clockBar; }
    PaneDivider *divider() const { return m_divider; }
    // Null until the first video opens.
    VideoView *videoView() const { return m_videoView; }
    // The view the first video is shown in, made on the first call.
    VideoView &ensureVideoView();
    // Over the video view: stills and draw mode. Null until the first video opens.
    DrawingOverlay *drawingOverlay() const { return m_drawingOverlay; }

    // The video's share of the free height and which of video and board are hidden; without a
    // video the board fills the column whatever is asked.
    void setArrangement(double videoShare, bool videoHidden, bool boardHidden);
    // The height the video and the board share: the column less the clock bar and the divider.
    double freeHeight() const;
    void setOpeningFile(const QString &fileName);

signals:
    void showVideoRequested();
    void showBoardRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    Workspace &m_workspace;
    Settings &m_settings;
    VideoView *m_videoView = nullptr;
    DrawingOverlay *m_drawingOverlay = nullptr;
    PaneDivider *m_divider;
    HiddenPaneBar *m_videoBar;
    BoardView *m_boardView;
    // Below its smallest readable size the board keeps that size and scrolls.
    QScrollArea *m_boardScroll;
    HiddenPaneBar *m_boardBar;
    ClockBar *m_clockBar;
    OpeningOverlay *m_overlay;
    double m_videoShare = 5.0 / 9.0;
    bool m_videoHidden = false;
    bool m_boardHidden = false;
};
