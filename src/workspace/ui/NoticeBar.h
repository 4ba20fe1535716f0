#pragma once

#include <QLabel>

class Notices;
class Settings;

// The one-line message bar at the bottom of the workspace. It floats over its parent's bottom
// edge rather than taking a place in a layout: a notice coming and going must never move what
// the analyst is about to click.
class NoticeBar : public QLabel
{
    Q_OBJECT
public:
    NoticeBar(Notices &notices, Settings &settings, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void place();

    Notices &m_notices;
    Settings &m_settings;
};
