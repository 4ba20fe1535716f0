#pragma once

#include <QWidget>

class QToolButton;
class Settings;

// Two small toggles, Indonesian first; the current language is filled with the accent colour.
class LanguageSwitch : public QWidget
{
    Q_OBJECT
public:
    LanguageSwitch(Settings &settings, QWidget *parent = nullptr);

private:
    void refresh();

    Settings &m_settings;
    QToolButton *m_indonesian;
    QToolButton *m_english;
};
