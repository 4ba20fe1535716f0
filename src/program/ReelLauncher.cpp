#include "program/ReelLauncher.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "export/FfmpegCutter.h"
#include "library/MatchDesk.h"
#include "reel/MatchReport.h"
#include "reel/PlaylistBook.h"
#include "reel/ReelMaker.h"
#include "reel/ReelTexts.h"
#include "reel/ui/ReelDialog.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"
#include "workspace/clips/ClipRows.h"
#include "workspace/ui/WorkspacePage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QToolButton>

ReelLauncher::ReelLauncher(QToolButton *button,
                           WorkspacePage &page,
                           MatchDesk &desk,
                           Settings &settings,
                           QString playlistsFolder)
    : QObject(button)
    , m_button(button)
    , m_page(page)
    , m_desk(desk)
    , m_settings(settings)
    , m_playlistsFolder(std::move(playlistsFolder))
{
    connect(m_button, &QToolButton::clicked, this, [this] { startDetached(open()); });
    connect(&m_settings, &Settings::localeChanged, this, &ReelLauncher::retranslate);
    retranslate();
}

void ReelLauncher::retranslate()
{
    const Language language = m_settings.locale();
    m_button->setText(ReelTexts::button.in(language));
    m_button->setToolTip(ReelTexts::toolTip.in(language));
}

QString ReelLauncher::matchDate() const
{
    return localeOf(m_settings.locale()).toString(m_desk.openInfo().date, QLocale::LongFormat);
}

std::optional<QString> ReelLauncher::writeExportReport(const QString &folder,
                                                       const std::vector<ExportItem> &items,
                                                       const std::vector<CutResult> &results) const
{
    const Report report = matchReport(m_page.workspace().matchRegister(),
                                      m_desk.openInfo().name,
                                      matchDate(),
                                      reportClips(items, results));
    if (!ReportPage::write(folder, report, m_settings.locale()))
        return std::nullopt;
    return QDir(folder).filePath(ReportPage::kIndexFile);
}

QCoro::Task<void> ReelLauncher::open()
{
    Workspace &workspace = m_page.workspace();
    if (workspace.matchRegister().events().empty())
        co_return;
    if (const auto refusal = m_page.clipExportRefusal()) {
        workspace.showNotice(localText(*refusal));
        co_return;
    }
    QPointer<WorkspacePage> page(&m_page);
    co_await workspace.pauseVideo();
    // Another video may have begun to open meanwhile.
    if (!page || m_page.clipExportRefusal())
        co_return;
    PlaylistBook book{PlaylistShelf(m_playlistsFolder)};
    const MatchInfo &info = m_desk.openInfo();
    if (const auto aside = book.open(info.id, QDateTime::currentDateTime()))
        workspace.showNotice(localText(ReelTexts::keptAside, {{"file", *aside}}));
    const VideoSession &video = *workspace.videoSession();
    ReelDialog::Input input;
    input.videoPath = video.filePath();
    input.videoLength = video.duration();
    input.syncOffset = workspace.syncOffset();
    input.now = workspace.matchTime();
    input.ffmpeg = locateFfmpeg();
    input.fontFile = ReelMaker::locateFont(QCoreApplication::applicationDirPath());
    input.matchName = info.name;
    input.matchDate = matchDate();
    input.listed = listedClips(workspace.board(), workspace.matchRegister(), workspace.selection());
    ReelDialog dialog(std::move(input), book, workspace.matchRegister(), m_settings, &m_page);
    dialog.exec();
    if (page)
        workspace.requestFocus();
}
