#pragma once

#include <QLabel>

class Notices;
class Settings;

// The one-line message bar at the bottom of the workspace; its page floats it over the bottom edge
// (FloatingBars) rather than giving it a place in a layout: a notice coming and going must never
// move what the analyst is about to click.
class NoticeBar : public QLabel
{
    Q_OBJECT
public:
    NoticeBar(Notices &notices, Settings &settings, QWidget *parent);

private:
    void refresh();

    Notices &m_notices;
    Settings &m_settings;
};
