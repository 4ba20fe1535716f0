/*
 * Carries out what the user asks of the match list, keeping the window, the open match and the
 * library's files in step. Most actions first refuse while the desk is busy, then save the open
 * match if they depend on its latest state, then let the library write, and finally tell the
 * result and emit changed(). Switching is a coroutine: m_switching is true from its start until
 * the window holds the new match, and scan(), the version keeper and the busy checks rely on that
 * flag. After a wait the desk may be gone, so a QPointer is checked before its members are used.
 */
#include "library/MatchDesk.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "board/BoardFile.h"
#include "board/DefaultBoard.h"
#include "core/MatchFile.h"
#include "library/LibraryReasons.h"
#include "library/LibraryTexts.h"
#include "workspace/Workspace.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFileInfo>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// A library file read off the window's thread: a match can be tens of megabytes.
struct LoadedEntry
{
    // Stays false when the file could not be read. The reading then still has its default trouble,
    // none, so a caller must test this flag as well.
    bool read = false;
    std::string text;
    EntryFile::Reading reading;
};

// Runs on a pool thread, so it works from the path alone and touches nothing of the desk or the
// window.
LoadedEntry loadEntry(const QString &path)
{
    LoadedEntry loaded;
    StoredText stored = MatchStore(path).read();
    if (stored.status != StoredText::Status::read)
        return loaded;
    loaded.read = true;
    // Parsed before the text is moved out of stored on the next line.
    loaded.reading = EntryFile::read(stored.text);
    loaded.text = std::move(stored.text);
    return loaded;
}
} // namespace

MatchDesk::MatchDesk(MatchLibrary &library,
                     Workspace &workspace,
                     Settings &settings,
                     QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_workspace(workspace)
    , m_settings(settings)
    , m_openChanged(QFileInfo(library.openMatchStore().path()).lastModified())
    , m_versions(library.versionsFolder())
{
    m_workspace.setMatchId(m_library.openInfo().id);
    for (const LocalText &notice : m_library.settleNotices())
        m_workspace.showLastingNotice(notice);
    // A save makes the library's copy out of date, so clearing the flag lets the next
    // keepOpenMatch() write it again.
    connect(&m_workspace, &Workspace::saved, this, [this] {
        m_openMatchKept = false;
        m_openChanged = QDateTime::currentDateTime();
        keepVersionIfDue();
    });
    // Clips that arrive because a switch or a reopen loads them are no edit, so they leave the
    // time of the last change alone.
    connect(&m_workspace, &Workspace::changed, this, [this](Changes changes) {
        // A press changes the match at once, a second before it is saved.
        if ((changes & Change::clips) && !m_switching && !m_workspace.isReopening())
            m_openChanged = QDateTime::currentDateTime();
        if (changes & Change::video)
            noteOpenVideo();
    });
    // At start the match's video may have moved; a switch looks for it once the switch is done.
    connect(&m_workspace, &Workspace::reopened, this, [this] {
        if (!m_switching)
            startDetached(relinkMissingVideo());
    });
}

// A QFuture does not wait when it is destroyed, so the wait is done here to let a version that is
// being written finish.
MatchDesk::~MatchDesk()
{
    m_versionWrite.waitForFinished();
}

// Called after a save. A version that is skipped because of a switch, a reopen or a write still
// running is not queued: the next save asks again.
void MatchDesk::keepVersionIfDue()
{
    // Taken once, so the due check and the kept version have the same time. The captures below are
    // also filled on this thread; the pool thread gets its own copy of the shelf and never reads
    // the workspace.
    const QDateTime now = QDateTime::currentDateTime();
    const QString id = m_library.openInfo().id;
    if (m_switching || m_workspace.isReopening() || m_versionWrite.isRunning()
        || !m_versions.isDue(id, now))
        return;
    // The text and the id are taken together, so a version always belongs to its match.
    m_versionWrite = QtConcurrent::run(
        [shelf = m_versions,
         id,
         text = m_workspace.savedText(),
         tags = static_cast<long long>(m_workspace.matchRegister().events().size()),
         now]() mutable { return shelf.keep(id, text, tags, now); });
}

bool MatchDesk::isBusy() const
{
    return busyReason().has_value();
}

// Gives the first reason that applies. The switch comes before the reopen because it contains one,
// and the user should hear about the switch.
std::optional<Tr> MatchDesk::busyReason() const
{
    // A video that finished opening after a switch would land in the next match.
    if (!m_workspace.openingVideo().isEmpty())
        return LibraryTexts::busyVideo;
    if (m_switching)
        return LibraryTexts::busySwitching;
    if (m_workspace.isReopening())
        return LibraryTexts::busy;
    return std::nullopt;
}

// True means that the caller must stop, and that the user has already been told why.
bool MatchDesk::refusedWhileBusy()
{
    const auto reason = busyReason();
    if (reason)
        tell(localText(*reason));
    return reason.has_value();
}

bool MatchDesk::refusedToLeave()
{
    if (refusedWhileBusy())
        return true;
    // The callback is optional; without one, just the busy check can refuse.
    const auto refusal = m_leaveRefusal ? m_leaveRefusal() : std::nullopt;
    if (refusal)
        tell(localText(*refusal));
    return refusal.has_value();
}

void MatchDesk::tell(LocalText text)
{
    m_workspace.showNotice(std::move(text));
}

void MatchDesk::tellProblem(const Written &written)
{
    if (written.problem)
        tell(withReason(LibraryTexts::notDone, {}, libraryReason(*written.problem)));
}

// The text is the last saved one, while the tag count and the video come live from the window.
// Saving first, as switchTo() and keepOpenMatch() do, keeps the three in step.
OpenMatchText MatchDesk::openMatchText() const
{
    return {m_workspace.savedText(),
            static_cast<long long>(m_workspace.matchRegister().events().size()),
            m_workspace.videoPath()};
}

LibraryScan MatchDesk::scan()
{
    LibraryScan scan = m_library.scan(QDateTime::currentDateTime());
    const MatchInfo &open = m_library.openInfo();
    const auto found = std::find_if(scan.rows.begin(), scan.rows.end(), [&open](const auto &row) {
        return row.info.id == open.id;
    });
    // The open match's row shows the window's own count and video; while a switch reopens the
    // window, the window still holds the match it leaves, and the row is its file's.
    const bool windowHoldsIt = !m_switching && !m_workspace.isReopening();
    // A missing row is added even during a switch, so the open match is in the list before its
    // file is; it goes at the end and has no file name.
    if (windowHoldsIt || found == scan.rows.end()) {
        LibraryRow live{open,
                        found != scan.rows.end() ? found->fileName : QString(),
                        static_cast<long long>(m_workspace.matchRegister().events().size()),
                        QFileInfo(m_workspace.videoPath()).fileName(),
                        m_openChanged};
        // A video that could not be found still belongs to the match.
        if (live.videoName.isEmpty() && found != scan.rows.end())
            live.videoName = found->videoName;
        if (found != scan.rows.end())
            *found = std::move(live);
        else
            scan.rows.push_back(std::move(live));
    }
    // Names outlive their rows here, so nameOf() can still name a match that has since left the
    // list.
    for (const LibraryRow &row : scan.rows)
        m_shownNames[row.info.id] = row.info.name;
    return scan;
}

// Tries the current list, then the last name shown, and in the end returns the id itself, so a
// notice has something to call the match.
QString MatchDesk::nameOf(const QString &id)
{
    const auto row = rowOf(id);
    if (row)
        return row->info.name;
    const auto shown = m_shownNames.find(id);
    return shown != m_shownNames.end() ? shown->second : id;
}

std::optional<LibraryRow> MatchDesk::rowOf(const QString &id)
{
    // The loop keeps the temporary scan alive until it ends, so the row can be moved out rather
    // than copied.
    for (LibraryRow &row : scan().rows)
        if (row.info.id == id)
            return std::move(row);
    return std::nullopt;
}

std::vector<LibraryRow> MatchDesk::recentRows()
{
    // Scanned once for the whole list, since rowOf() would scan the folder again for each id.
    const LibraryScan listed = scan();
    std::vector<LibraryRow> rows;
    for (const QString &id : m_library.recent()) {
        // Skipped without counting, so the open match does not take one of the kRecentCount
        // places; an id with no row is passed over the same way.
        if (id == m_library.openInfo().id)
            continue;
        const auto found = std::find_if(listed.rows.begin(),
                                        listed.rows.end(),
                                        [&id](const LibraryRow &row) { return row.info.id == id; });
        if (found != listed.rows.end())
            rows.push_back(*found);
        if (rows.size() == MatchLibrary::kRecentCount)
            break;
    }
    return rows;
}

// On failure the user has been told with the refused text and the reason, so callers just return.
bool MatchDesk::saveOpenMatch(const QString &name, Tr refused)
{
    m_workspace.saveMatchNow();
    if (const auto &problem = m_workspace.saveProblem()) {
        tell(withReason(refused, name, libraryReason(*problem)));
        return false;
    }
    return true;
}

// The id is taken by value because the coroutine goes on after the caller's own string may be
// gone.
QCoro::Task<bool> MatchDesk::open(QString id)
{
    // Asking for the match that is already open leaves nothing: it is refused while busy, and
    // otherwise succeeds without a reload.
    const bool leaving = id != m_library.openInfo().id;
    if (leaving ? refusedToLeave() : refusedWhileBusy())
        co_return false;
    if (!leaving)
        co_return true;
    const QString name = nameOf(id);
    // Set before the first wait, so a second request made while the file loads is refused as busy.
    // The ways out that leave the desk alive must clear it again.
    m_switching = true;
    QPointer<MatchDesk> self(this);
    QFuture<LoadedEntry> loading = QtConcurrent::run(loadEntry, m_library.entryPath(id));
    LoadedEntry loaded = co_await loading;
    if (!self)
        co_return false;
    // The file must hold the id that was asked for; otherwise the library would mark one match as
    // open and the window would show another.
    const auto &info = loaded.reading.facts.info;
    if (!loaded.read || loaded.reading.trouble != EntryFile::Trouble::none || !info
        || info->id != id) {
        m_switching = false;
        tell(withReason(LibraryTexts::notSwitched, name, localText(LibraryTexts::cannotRead)));
        co_return false;
    }
    const MatchInfo target = *info;
    co_return co_await switchTo(target, std::move(loaded.text));
}

// Shared by open(), which has set m_switching already, and create(), which has not. Up to the
// library's switch a failure leaves the old match open; after it the new match is the open one.
QCoro::Task<bool> MatchDesk::switchTo(MatchInfo target, std::string text)
{
    QPointer<MatchDesk> self(this);
    m_switching = true;
    // Stopped before the save because pausing a video waits, and a press during that wait must
    // still be saved with the old match.
    if (m_workspace.isRunning()) {
        if (m_workspace.hasVideo())
            co_await m_workspace.pauseVideo();
        else
            m_workspace.toggleClock();
        if (!self)
            co_return false;
    }
    // From the save to the switch nothing waits, so no press can fall between them.
    if (!saveOpenMatch(target.name, LibraryTexts::notSwitchedUnsaved)) {
        m_switching = false;
        co_return false;
    }
    // The window holds the old match until it reopens, so a save in between could write it over
    // the new one. If the library refuses, saving is resumed at once.
    m_workspace.suspendSaving();
    const Written written = m_library.switchTo(target, text, openMatchText());
    if (!written) {
        m_workspace.resumeSaving();
        m_switching = false;
        tell(withReason(LibraryTexts::notSwitched, target.name, libraryReason(*written.problem)));
        co_return false;
    }
    m_workspace.setMatchId(target.id);
    // The flag spoke of the match just left; the new one has not been kept yet.
    m_openMatchKept = false;
    emit changed();
    // During this wait the library already names the new match while the window may still show the
    // old one. m_switching is therefore still true: scan() takes the row from the file, and no
    // version is kept under the wrong id.
    co_await m_workspace.reopenAfterSwitch();
    if (!self)
        co_return false;
    m_switching = false;
    // Opening is no edit, so the last change is the time of the file and not the present.
    m_openChanged = QFileInfo(m_library.entryPath(target.id)).lastModified();
    tell(localText(LibraryTexts::opened, {{"name", target.name}}));
    emit changed();
    emit chosen();
    // Comes after m_switching is cleared and the match is announced, so a lost video does not hold
    // up the switch. Nothing below uses the desk, hence no further check of self.
    co_await relinkMissingVideo();
    co_return true;
}

QCoro::Task<bool> MatchDesk::create(NewMatch match)
{
    if (refusedToLeave())
        co_return false;
    // The window's board serves unless the choice below replaces it. A board file that cannot be
    // read ends the creation before a match is written.
    Board board = m_workspace.board();
    if (match.board == NewMatch::BoardChoice::byDefault) {
        board = defaultBoard();
    } else if (match.board == NewMatch::BoardChoice::file) {
        auto read = BoardFile::read(match.boardFile);
        if (!read) {
            tell(localText(LibraryTexts::notDone, "reason", read.error().text()));
            co_return false;
        }
        board = std::move(read).value();
    }
    // A match with the chosen board, no events and no video.
    const std::string text = MatchFile::encode({board, {}, Micros{0}, Micros{0}, std::nullopt});
    MatchInfo info;
    info.name = match.name;
    info.date = match.date;
    info.opponent = match.opponent;
    const Written added = m_library.add(info, {text, 0, {}}, QDateTime::currentDateTime());
    if (!added) {
        tellProblem(added);
        co_return false;
    }
    emit changed();
    QPointer<MatchDesk> self(this);
    // Goes straight to switchTo(), since the text is at hand and open() would read it back from
    // disk. If the switch fails, the new match remains in the library and can be opened later.
    const bool opened = co_await switchTo(info, text);
    if (self && opened)
        tell(localText(LibraryTexts::created, {{"name", info.name}}));
    co_return opened;
}

bool MatchDesk::setInfo(const MatchInfo &info)
{
    if (refusedWhileBusy())
        return false;
    // Just the open match needs a save first, because its latest changes may still be in the
    // window; other matches are complete in their files.
    if (info.id == m_library.openInfo().id
        && !saveOpenMatch(info.name, LibraryTexts::notDoneUnsaved))
        return false;
    const Written written = m_library.setInfo(info, openMatchText());
    if (!written) {
        tellProblem(written);
        return false;
    }
    tell(localText(LibraryTexts::renamed, {{"name", info.name}}));
    emit changed();
    return true;
}

bool MatchDesk::duplicate(const QString &id)
{
    if (refusedWhileBusy())
        return false;
    const auto row = rowOf(id);
    if (!row)
        return false;
    std::string text;
    // The open match's file in the library may be behind the window, so its text comes from the
    // workspace after a save; other matches are read from their files.
    if (id == m_library.openInfo().id) {
        if (!saveOpenMatch(row->info.name, LibraryTexts::notDoneUnsaved))
            return false;
        text = m_workspace.savedText();
    } else {
        auto read = m_library.readEntry(id);
        if (!read) {
            tell(withReason(
                LibraryTexts::notSwitched, row->info.name, localText(LibraryTexts::cannotRead)));
            return false;
        }
        text = std::move(read).value();
    }
    const QDateTime now = QDateTime::currentDateTime();
    MatchInfo copy = row->info;
    // Unlike a notice, which is worded anew for each language, this name is stored, so it is made
    // once in the current language. freeName() gets the wish and gives the name to use.
    copy.name = m_library.freeName(fillPlaceholders(LibraryTexts::copyName.in(m_settings.locale()),
                                                    {{"name", row->info.name}}),
                                   now);
    const Written added = m_library.add(copy, {text, row->tags, {}}, now);
    if (!added) {
        tellProblem(added);
        return false;
    }
    tell(localText(LibraryTexts::duplicated, {{"name", copy.name}}));
    emit changed();
    return true;
}

bool MatchDesk::moveToTrash(const QString &id)
{
    if (id == m_library.openInfo().id) {
        tell(localText(LibraryTexts::cannotDeleteOpen));
        return false;
    }
    // Looked up while the match is still listed, for the notice after the move.
    const QString name = nameOf(id);
    const Written written = m_library.moveToTrash(id, QDateTime::currentDateTime());
    if (!written) {
        tellProblem(written);
        return false;
    }
    tell(localText(LibraryTexts::trashed,
                   {{"name", name}, {"days", QString::number(MatchLibrary::kTrashDays)}}));
    emit changed();
    return true;
}

bool MatchDesk::restoreFromTrash(const QString &trashFile)
{
    // Found before the restore, while the file is still in the trash; it stays empty if the trash
    // has no such file.
    QString name;
    for (const TrashedMatch &trashed : m_library.trash())
        if (trashed.trashFile == trashFile)
            name = trashed.row.info.name;
    const Written written = m_library.restoreFromTrash(trashFile, QDateTime::currentDateTime());
    if (!written) {
        tellProblem(written);
        return false;
    }
    tell(localText(LibraryTexts::restored, {{"name", name}}));
    emit changed();
    return true;
}

// Checks the version, saves the open match, keeps that state as a version and only then replaces
// it, so a failure in the first three steps leaves the window's match in place.
QCoro::Task<bool> MatchDesk::restoreVersion(QString id, QString fileName)
{
    QPointer<MatchDesk> self(this);
    // A version can only be put into the open match, so another match is opened first and stays
    // open even if the restore is refused later.
    if (id != m_library.openInfo().id) {
        const bool opened = co_await open(id);
        if (!opened || !self)
            co_return false;
    }
    // Asked after open() too, as the desk may have become busy again while that was running.
    if (refusedWhileBusy())
        co_return false;
    const QString name = m_library.openInfo().name;
    const auto text = m_versions.read(id, fileName);
    const auto file = text ? MatchFile::parse(text.value()) : std::nullopt;
    // A version that cannot be read or parsed becomes the same kind of failure as a refused board,
    // so one check covers the three steps.
    auto version = file ? file->restore() : Result<RestoredMatch, BoardRefusal>::failure({});
    if (!version) {
        tell(withReason(LibraryTexts::notDone, name, localText(LibraryTexts::cannotRead)));
        co_return false;
    }
    QDateTime when;
    for (const MatchVersion &listed : m_versions.list(id))
        if (listed.fileName == fileName)
            when = listed.at;
    // What the match holds now is kept first, so that nothing is lost even where undo cannot
    // reach.
    if (!saveOpenMatch(name, LibraryTexts::notDoneUnsaved))
        co_return false;
    // A version from an earlier save may still be on its way to disk; waiting keeps two writes
    // from working on the shelf at once.
    m_versionWrite.waitForFinished();
    // Kept without asking isDue(), because this state is about to be replaced, however recent the
    // last version is.
    const Written kept
        = m_versions.keep(id,
                          m_workspace.savedText(),
                          static_cast<long long>(m_workspace.matchRegister().events().size()),
                          QDateTime::currentDateTime());
    if (!kept) {
        tellProblem(kept);
        co_return false;
    }
    // Counted before the next line moves the version away.
    const auto restoredTags = static_cast<long long>(version.value().events.size());
    const bool undoable = m_workspace.restoreVersion(std::move(version).value());
    // Formats the time and the tag count inside the function, so they follow the language of the
    // sentence; in English the time looks like 3 May 14:05.
    tell([undoable, when, restoredTags](Language language) {
        const QLocale locale = localeOf(language);
        return fillPlaceholders(
            (undoable ? LibraryTexts::restoredVersion : LibraryTexts::restoredVersionWithBoard)
                .in(language),
            {{"when", locale.toString(when, QStringLiteral("d MMM HH:mm"))},
             {"tags", LibraryTexts::versionTags.in(language, restoredTags)}});
    });
    emit changed();
    co_return true;
}

bool MatchDesk::keepOpenMatch()
{
    // While a switch or the start's reopen runs, the window does not hold the open match.
    if (m_switching || m_workspace.isReopening())
        return true;
    m_workspace.saveMatchNow();
    if (!m_workspace.saveProblem()) {
        // The window's close and the program's end both keep the match: the second has nothing
        // new to write unless a save came between.
        if (!m_openMatchKept)
            m_openMatchKept = static_cast<bool>(m_library.keepOpenMatch(openMatchText()));
        // The save worked, so the changes are on disk even if the library's copy failed; the flag
        // then stays false and the next call tries again.
        return true;
    }
    // match.json could not take the last changes: the window's match goes to its own copy in
    // the library, or beside it, and the next start takes it from there.
    const std::string live = m_workspace.encodeSnapshot();
    // Takes the live snapshot because the saved text lacks the changes that could not be written.
    // False means that they found no place here either.
    return static_cast<bool>(m_library.rescueOpenMatch(
        {live,
         static_cast<long long>(m_workspace.matchRegister().events().size()),
         m_workspace.videoPath()}));
}

std::optional<SaveProblem> MatchDesk::saveProblem() const
{
    return m_workspace.saveProblem();
}

bool MatchDesk::saveCopyOfOpenMatch(QString path)
{
    // Encoded from the window rather than taken from the last save, so the copy has the latest
    // changes even when saving fails.
    const std::string live = m_workspace.encodeSnapshot();
    return writeShared(live, m_library.openInfo(), std::move(path));
}
