#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class Settings;
class Updater;

// The one-line bar above every page once a newer version is found: its progress, its failures in
// plain words and the user's choices. It follows the updater and keeps nothing of its own.
class UpdateBanner : public QWidget
{
    Q_OBJECT
public:
    UpdateBanner(Updater &updater, Settings &settings, QWidget *parent = nullptr);

    QString text() const;

private:
    void rebuild();
    // The offered version's release notes, in a dialog.
    void showWhatsNew();

    Updater &m_updater;
    Settings &m_settings;
    QLabel *m_icon;
    QLabel *m_text;
    QHBoxLayout *m_buttons;
    QProgressBar *m_progress;
};
