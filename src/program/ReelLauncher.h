#pragma once

#include "app/TaskDeclaration.h"

#include <QObject>

class MatchDesk;
class QToolButton;
class Settings;
class WorkspacePage;

// The tagging toolbar's "Reel and report" button: opens the dialog over the open match's
// playlists, which are kept in `playlistsFolder`, one file per match.
class ReelLauncher : public QObject
{
    Q_OBJECT
public:
    ReelLauncher(QToolButton *button,
                 WorkspacePage &page,
                 MatchDesk &desk,
                 Settings &settings,
                 QString playlistsFolder);

    QCoro::Task<void> open();

private:
    void retranslate();

    QToolButton *m_button;
    WorkspacePage &m_page;
    MatchDesk &m_desk;
    Settings &m_settings;
    QString m_playlistsFolder;
};
