/*
 * Opens the playlist and reel dialog for the current match, from a toolbar button whose texts
 * follow the language setting. One coroutine does the work: it stops early when the match has no
 * clips, pauses the video if clips can be cut, opens the match's playlists, fills the dialog's
 * input and runs the dialog. Without a usable video the dialog still opens, with the reason it
 * cannot make a reel in its input.
 */
#include "program/ReelLauncher.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "export/FfmpegCutter.h"
#include "library/MatchDesk.h"
#include "program/ClipCutting.h"
#include "reel/PlaylistBook.h"
#include "reel/ReelMaker.h"
#include "reel/ReelTexts.h"
#include "reel/ui/ReelDialog.h"
#include "video/VideoSession.h"
#include "workspace/Workspace.h"
#include "workspace/clips/ClipRows.h"
#include "workspace/ui/WorkspacePage.h"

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

QCoro::Task<void> ReelLauncher::open()
{
    Workspace &workspace = m_page.workspace();
    const QPointer<QObject> owner(&m_page);
    if (workspace.matchRegister().events().empty())
        co_return;
    // Playlists are made and edited without a video; only making the reel needs one.
    if (!clipCuttingRefusal(workspace)) {
        // The page may be destroyed during this wait, and the workspace is reached through it, so
        // the guard is checked before anything else is used.
        co_await workspace.pauseVideo();
        if (!owner)
            co_return;
    }
    QPointer<WorkspacePage> page(&m_page);
    // The dialog works on this local book by reference; declared first, the book is destroyed
    // after the dialog.
    PlaylistBook book{PlaylistShelf(m_playlistsFolder)};
    const MatchInfo &info = m_desk.openInfo();
    if (const auto aside = book.open(info.id, QDateTime::currentDateTime()))
        workspace.showNotice(localText(ReelTexts::keptAside, {{"file", *aside}}));
    ReelDialog::Input input;
    // Asked again rather than reused, because the state may have changed during the pause. This
    // answer decides whether the video session may be dereferenced below.
    input.cannotMake = clipCuttingRefusal(workspace);
    if (!input.cannotMake) {
        const VideoSession &video = *workspace.videoSession();
        input.videoPath = video.filePath();
        // A length that is not known is passed as zero.
        input.videoLength = finishedLength(video).value_or(Micros{0});
        input.recordedUpTo = recordedUpTo(workspace.videoSession());
    }
    input.syncOffset = workspace.syncOffset();
    input.now = workspace.matchTime();
    input.ffmpeg = locateFfmpeg();
    input.heading = openMatchHeading(m_desk, m_settings);
    input.listed = listedClips(workspace.board(), workspace.matchRegister(), workspace.selection());
    ReelDialog dialog(std::move(input), book, workspace.matchRegister(), m_settings, &m_page);
    dialog.exec();
    if (page)
        workspace.requestFocus();
}
