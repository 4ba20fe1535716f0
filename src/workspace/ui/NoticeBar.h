#pragma once

#include <QLabel>

class Notices;
class Settings;

// The one-line message bar at the bottom of the workspace.
class NoticeBar : public QLabel
{
    Q_OBJECT
public:
    NoticeBar(Notices &notices, Settings &settings, QWidget *parent = nullptr);

private:
    void refresh();

    Notices &m_notices;
    Settings &m_settings;
};
