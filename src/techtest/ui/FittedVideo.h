#pragma once

#include <QWidget>

class VideoView;

// A player's picture kept at 16:9, centred on black, whatever shape the space it is given.
class FittedVideo : public QWidget
{
    Q_OBJECT
public:
    explicit FittedVideo(QWidget *parent = nullptr);

    VideoView *view() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    VideoView *m_view;
};
