#pragma once

#include <QWidget>

class QLabel;
class SeekSlider;
class QToolButton;
class QPushButton;
class Settings;
class Workspace;

// The bar under the board (and the video): play, the match clock, its state, and either the
// "Open video" button or, with a video, the scrubber, the video's length, "Live" while it is still
// being recorded, and "Kick-off here".
class ClockBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 42;

    ClockBar(Workspace &workspace, Settings &settings, QWidget *parent = nullptr);

    QString timeText() const;
    void setOpenVideoAction(std::function<void()> openVideo)
    {
        m_openVideoAction = std::move(openVideo);
    }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void fitToWidth();
    void refreshTime();

    Workspace &m_workspace;
    Settings &m_settings;
    std::function<void()> m_openVideoAction;
    QToolButton *m_play;
    QLabel *m_time;
    QLabel *m_dot;
    QLabel *m_state;
    QPushButton *m_openVideo;
    SeekSlider *m_scrubber;
    QLabel *m_length;
    QPushButton *m_kickOff;
    QPushButton *m_live;
    bool m_scrubbing = false;
};
