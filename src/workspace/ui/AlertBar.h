#pragma once

#include <QWidget>

class Notices;
class Settings;
class QLabel;
class QToolButton;

// A message that stays on the workspace: the warning while the match cannot be saved (it cannot be
// closed; it goes when its cause does), or the lasting notices, which the analyst closes.
class AlertBar : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { warning, lasting };

    AlertBar(Kind kind, Notices &notices, Settings &settings, QWidget *parent = nullptr);

private:
    void refresh();

    Kind m_kind;
    Notices &m_notices;
    Settings &m_settings;
    QLabel *m_text;
    QToolButton *m_close = nullptr;
};
