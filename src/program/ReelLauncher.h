#pragma once

#include "export/ExportItem.h"
#include "export/FfmpegCutter.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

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
    // The report page of an export's clips, in the export's folder; the page, or nothing when it
    // could not be written.
    std::optional<QString> writeExportReport(const QString &folder,
                                             const std::vector<ExportItem> &items,
                                             const std::vector<CutResult> &results) const;

private:
    void retranslate();
    QString matchDate() const;

    QToolButton *m_button;
    WorkspacePage &m_page;
    MatchDesk &m_desk;
    Settings &m_settings;
    QString m_playlistsFolder;
};
