#include "library/MatchDesk.h"

#include "app/Settings.h"
#include "app/StartDetached.h"
#include "board/BoardFile.h"
#include "board/DefaultBoard.h"
#include "core/MatchFile.h"
#include "interchange/ClipCsv.h"
#include "interchange/EditListXml.h"
#include "interchange/ImportSummary.h"
#include "interchange/InterchangeTexts.h"
#include "interchange/MatchEditList.h"
#include "library/JsonMembers.h"
#include "library/LibraryReasons.h"
#include "library/LibraryTexts.h"
#include "workspace/Workspace.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// A library file read off the window's thread: a match can be tens of megabytes.
struct LoadedEntry
{
    bool read = false;
    std::string text;
    EntryFile::Reading reading;
};

LoadedEntry loadEntry(const QString &path)
{
    LoadedEntry loaded;
    StoredText stored = MatchStore(path).read();
    if (stored.status != StoredText::Status::read)
        return loaded;
    loaded.read = true;
    loaded.reading = EntryFile::read(stored.text);
    loaded.text = std::move(stored.text);
    return loaded;
}

LocalText withReason(Tr text, QString name, LocalText reason)
{
    return [text, name = std::move(name), reason = std::move(reason)](Language language) {
        return fillPlaceholders(text.in(language), {{"name", name}, {"reason", reason(language)}});
    };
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
    connect(&m_workspace.autosave(), &Autosave::saved, this, [this] {
        m_openChanged = QDateTime::currentDateTime();
        keepVersionIfDue();
    });
    connect(&m_workspace, &Workspace::changed, this, [this](Changes changes) {
        if (changes & Change::video)
            noteOpenVideo();
    });
    // At start the match's video may have moved; a switch looks for it once the switch is done.
    connect(&m_workspace, &Workspace::reopened, this, [this] {
        if (!m_switching)
            startDetached(relinkMissingVideo());
    });
}

void MatchDesk::noteOpenVideo()
{
    const QString path = m_workspace.videoPath();
    const VideoSession *session = m_workspace.videoSession();
    if (m_switching || path.isEmpty() || !session || session->duration() <= Micros{0})
        return;
    const QFileInfo file(path);
    m_library.noteVideo(
        {file.fileName(),
         file.size(),
         std::chrono::duration_cast<std::chrono::milliseconds>(session->duration()).count()},
        file.absolutePath());
}

QString MatchDesk::findMovedVideo(const QString &name, const std::optional<VideoFacts> &facts) const
{
    for (const QString &folder : {m_library.openInfo().sharedFrom, m_library.lastVideoFolder()}) {
        if (folder.isEmpty() || name.isEmpty())
            continue;
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile() && (!facts || facts->size <= 0 || candidate.size() == facts->size))
            return candidate.absoluteFilePath();
    }
    return {};
}

QCoro::Task<bool> MatchDesk::relinkMissingVideo()
{
    const auto missing = m_workspace.missingVideo();
    if (!missing || m_switching)
        co_return false;
    QPointer<MatchDesk> self(this);
    const std::optional<VideoFacts> facts = m_library.openInfo().video;
    const QString name = facts ? facts->name : fileNameOfAnyPath(*missing);
    QString chosen = findMovedVideo(name, facts);
    if (chosen.isEmpty() && m_prompts.pickVideo)
        chosen = m_prompts.pickVideo(name);
    if (!self || chosen.isEmpty())
        co_return false;
    const auto acceptLength = [this, self, facts, chosen](Micros length) {
        if (!facts || facts->durationMs <= 0)
            return true;
        const Micros stored = std::chrono::milliseconds(facts->durationMs);
        if (std::chrono::abs(length - stored) <= std::chrono::seconds(1))
            return true;
        return self && m_prompts.acceptLength
               && m_prompts.acceptLength(QFileInfo(chosen).fileName(), length, stored);
    };
    const bool linked = co_await m_workspace.relinkVideo(chosen, acceptLength);
    if (!self || !linked)
        co_return false;
    tell(localText(LibraryTexts::relinked,
                   {{"name", QFileInfo(chosen).fileName()},
                    {"folder", QDir::toNativeSeparators(QFileInfo(chosen).absolutePath())}}));
    emit changed();
    co_return true;
}

Result<MatchParts> MatchDesk::partsOf(const QString &id)
{
    if (id == m_library.openInfo().id) {
        if (m_workspace.isReopening())
            return Result<MatchParts>::failure(LibraryTexts::busy.en);
        return MatchParts{m_workspace.board(),
                          m_workspace.matchRegister().events(),
                          m_workspace.syncOffset(),
                          m_workspace.matchTime()};
    }
    auto text = m_library.readEntry(id);
    if (!text)
        return Result<MatchParts>::failure(text.error());
    return matchPartsOf(text.value());
}

Result<QByteArray> MatchDesk::editListOf(const QString &id)
{
    const auto parts = partsOf(id);
    if (!parts)
        return Result<QByteArray>::failure(parts.error());
    const MatchParts &match = parts.value();
    return EditListXml::write(MatchEditList::fromMatch(
        match.board, match.events, match.syncOffset, match.clock, QDateTime::currentDateTime()));
}

Result<QByteArray> MatchDesk::csvOf(const QString &id)
{
    const auto parts = partsOf(id);
    if (!parts)
        return Result<QByteArray>::failure(parts.error());
    const MatchParts &match = parts.value();
    return clipCsv(match.board, match.events, match.clock, m_settings.locale());
}

bool MatchDesk::saveExport(const QString &path, const Result<QByteArray> &bytes)
{
    const QString file = QFileInfo(path).fileName();
    if (!bytes) {
        tell(localText(InterchangeTexts::notSaved, {{"file", file}, {"reason", bytes.error()}}));
        return false;
    }
    const Written written = MatchStore(path).writeImmediately(std::string_view(
        bytes.value().constData(), static_cast<std::size_t>(bytes.value().size())));
    if (!written) {
        tell(withReason(InterchangeTexts::notSaved, {}, libraryReason(*written.problem)));
        return false;
    }
    tell(localText(InterchangeTexts::saved, {{"file", file}}));
    return true;
}

std::optional<QString> MatchDesk::importEditList(const QString &path)
{
    const QString file = QFileInfo(path).fileName();
    const auto refuse = [this, &file](const QString &reason) {
        tell(localText(InterchangeTexts::notImported, {{"file", file}, {"reason", reason}}));
        return std::nullopt;
    };
    QFile input(path);
    if (QFileInfo(path).size() > EditListXml::kMaxBytes)
        return refuse(QStringLiteral("the file is larger than 64 MiB"));
    if (!input.open(QIODevice::ReadOnly))
        return refuse(input.errorString());
    const auto list = EditListXml::read(input.read(EditListXml::kMaxBytes + 1));
    if (!list)
        return refuse(list.error());
    // The edit list's times are those of a video: the open match's, when one is open, so the
    // new match plays its clips against it with its kick-off.
    const QString video = m_workspace.videoPath();
    const Micros kickOff = video.isEmpty() ? Micros{0} : m_workspace.syncOffset();
    const MatchEditList::Imported imported
        = MatchEditList::toMatch(list.value(), m_workspace.board(), kickOff);
    const std::string text
        = MatchFile::encode({imported.board,
                             imported.events,
                             Micros{0},
                             kickOff,
                             video.isEmpty() ? std::nullopt : std::optional(video)});
    MatchInfo info;
    info.name
        = m_library.freeName(QFileInfo(path).completeBaseName(), QDateTime::currentDateTime());
    info.date = QDate::currentDate();
    if (!video.isEmpty())
        info.video = m_library.openInfo().video;
    const Written added
        = m_library.add(info,
                        {text, static_cast<long long>(imported.events.size()), video},
                        QDateTime::currentDateTime());
    if (!added) {
        tellProblem(added);
        return std::nullopt;
    }
    tell(importSummary(imported, info.name));
    emit changed();
    return info.id;
}

bool MatchDesk::exportShare(const QString &id, QString path)
{
    if (!path.endsWith(QStringLiteral(".kavrin-match"), Qt::CaseInsensitive))
        path += QStringLiteral(".kavrin-match");
    const auto row = rowOf(id);
    if (!row || m_switching || m_workspace.isReopening()) {
        tell(localText(LibraryTexts::busy));
        return false;
    }
    std::string text;
    MatchInfo info = row->info;
    if (id == m_library.openInfo().id) {
        if (!saveOpenMatch(info.name))
            return false;
        text = m_workspace.autosave().lastSavedText();
        info = m_library.openInfo();
    } else if (auto read = m_library.readEntry(id)) {
        text = std::move(read).value();
    }
    auto json = parseJsonText(text);
    if (!json || !json->is_object()) {
        tell(withReason(LibraryTexts::notDone, {}, localText(LibraryTexts::cannotRead)));
        return false;
    }
    // Another machine has other folders: only the video's name travels.
    const QString videoName
        = info.video ? info.video->name : fileNameOfAnyPath(stringMember(*json, "videoPath"));
    json->erase("videoPath");
    if (!videoName.isEmpty())
        (*json)["videoPath"] = videoName.toStdString();
    info.sharedFrom.clear();
    info.migrated = false;
    (*json)["library"] = matchInfoToJson(info);
    const Written written = MatchStore(path).writeImmediately(dumpCompact(*json));
    if (!written) {
        tellProblem(written);
        return false;
    }
    tell(localText(LibraryTexts::exported,
                   {{"name", info.name}, {"file", QFileInfo(path).fileName()}}));
    return true;
}

std::optional<QString> MatchDesk::importShare(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const StoredText stored = MatchStore(path).read();
    const EntryFile::Reading reading = stored.status == StoredText::Status::read
                                           ? EntryFile::read(stored.text)
                                           : EntryFile::Reading{EntryFile::Trouble::unreadable, {}};
    auto json
        = reading.trouble == EntryFile::Trouble::none ? parseJsonText(stored.text) : std::nullopt;
    if (!json) {
        tell(localText(reading.trouble == EntryFile::Trouble::newerVersion
                           ? LibraryTexts::importNewer
                           : LibraryTexts::notAMatch,
                       {{"file", fileName}}));
        return std::nullopt;
    }
    const QDateTime now = QDateTime::currentDateTime();
    MatchInfo info = reading.facts.info.value_or(MatchInfo{});
    info.name = m_library.freeName(
        info.name.isEmpty() ? QFileInfo(path).completeBaseName() : info.name, now);
    info.sharedFrom = QFileInfo(path).absolutePath();
    info.migrated = false;
    // The video is looked for beside the shared file first: the reopen finds it there.
    const QString videoName
        = info.video ? info.video->name : fileNameOfAnyPath(reading.facts.videoPath);
    json->erase("videoPath");
    json->erase("library");
    if (!videoName.isEmpty())
        (*json)["videoPath"] = QDir(info.sharedFrom).filePath(videoName).toStdString();
    const Written added
        = m_library.add(info, {dumpCompact(*json), reading.facts.tags, videoName}, now);
    if (!added) {
        tellProblem(added);
        return std::nullopt;
    }
    tell([name = info.name, tags = reading.facts.tags](Language language) {
        return fillPlaceholders(
            LibraryTexts::imported.in(language),
            {{"name", name}, {"tags", LibraryTexts::versionTags.in(language, tags)}});
    });
    emit changed();
    return info.id;
}

MatchDesk::~MatchDesk()
{
    m_versionWrite.waitForFinished();
}

void MatchDesk::keepVersionIfDue()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString id = m_library.openInfo().id;
    if (m_switching || m_workspace.isReopening() || m_versionWrite.isRunning()
        || !m_versions.isDue(id, now))
        return;
    // The text and the id are taken together, so a version always belongs to its match.
    m_versionWrite = QtConcurrent::run(
        [shelf = m_versions,
         id,
         text = m_workspace.autosave().lastSavedText(),
         tags = static_cast<long long>(m_workspace.matchRegister().events().size()),
         now]() mutable { return shelf.keep(id, text, tags, now); });
}

bool MatchDesk::isBusy() const
{
    // A video that finished opening after a switch would land in the next match.
    return m_switching || m_workspace.isReopening() || !m_workspace.openingVideo().isEmpty();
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

OpenMatchText MatchDesk::openMatchText() const
{
    return {m_workspace.autosave().lastSavedText(),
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
    for (const LibraryRow &row : scan.rows)
        m_shownNames[row.info.id] = row.info.name;
    return scan;
}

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
    for (LibraryRow &row : scan().rows)
        if (row.info.id == id)
            return std::move(row);
    return std::nullopt;
}

std::vector<LibraryRow> MatchDesk::recentRows()
{
    const LibraryScan listed = scan();
    std::vector<LibraryRow> rows;
    for (const QString &id : m_library.recent()) {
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

bool MatchDesk::saveOpenMatch(const QString &targetName)
{
    m_workspace.saveMatchNow();
    if (const auto &problem = m_workspace.autosave().problem()) {
        tell(withReason(LibraryTexts::notSwitched, targetName, libraryReason(*problem)));
        return false;
    }
    return true;
}

QCoro::Task<bool> MatchDesk::open(QString id)
{
    if (isBusy()) {
        tell(localText(LibraryTexts::busy));
        co_return false;
    }
    if (id == m_library.openInfo().id)
        co_return true;
    const QString name = nameOf(id);
    m_switching = true;
    QPointer<MatchDesk> self(this);
    QFuture<LoadedEntry> loading = QtConcurrent::run(loadEntry, m_library.entryPath(id));
    LoadedEntry loaded = co_await loading;
    if (!self)
        co_return false;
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

QCoro::Task<bool> MatchDesk::switchTo(MatchInfo target, std::string text)
{
    QPointer<MatchDesk> self(this);
    m_switching = true;
    if (m_workspace.isRunning()) {
        if (m_workspace.hasVideo())
            co_await m_workspace.pauseVideo();
        else
            m_workspace.toggleClock();
        if (!self)
            co_return false;
    }
    // From the save to the switch nothing waits, so no press can fall between them.
    if (!saveOpenMatch(target.name)) {
        m_switching = false;
        co_return false;
    }
    m_workspace.suspendSaving();
    const Written written = m_library.switchTo(target, text, openMatchText());
    if (!written) {
        m_workspace.resumeSaving();
        m_switching = false;
        tell(withReason(LibraryTexts::notSwitched, target.name, libraryReason(*written.problem)));
        co_return false;
    }
    emit changed();
    co_await m_workspace.reopenAfterSwitch();
    if (!self)
        co_return false;
    m_switching = false;
    m_openChanged = QFileInfo(m_library.entryPath(target.id)).lastModified();
    tell(localText(LibraryTexts::opened, {{"name", target.name}}));
    emit changed();
    emit chosen();
    co_await relinkMissingVideo();
    co_return true;
}

QCoro::Task<bool> MatchDesk::create(NewMatch match)
{
    if (isBusy()) {
        tell(localText(LibraryTexts::busy));
        co_return false;
    }
    Board board = m_workspace.board();
    if (match.board == NewMatch::BoardChoice::byDefault) {
        board = defaultBoard();
    } else if (match.board == NewMatch::BoardChoice::file) {
        auto read = BoardFile::read(match.boardFile);
        if (!read) {
            tell(localText(LibraryTexts::notDone, {{"reason", read.error()}}));
            co_return false;
        }
        board = std::move(read).value();
    }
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
    const bool opened = co_await switchTo(info, text);
    if (self && opened)
        tell(localText(LibraryTexts::created, {{"name", info.name}}));
    co_return opened;
}

bool MatchDesk::setInfo(const MatchInfo &info)
{
    if (isBusy()) {
        tell(localText(LibraryTexts::busy));
        return false;
    }
    if (info.id == m_library.openInfo().id && !saveOpenMatch(info.name))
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
    if (isBusy()) {
        tell(localText(LibraryTexts::busy));
        return false;
    }
    const auto row = rowOf(id);
    if (!row)
        return false;
    std::string text;
    if (id == m_library.openInfo().id) {
        if (!saveOpenMatch(row->info.name))
            return false;
        text = m_workspace.autosave().lastSavedText();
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

QCoro::Task<bool> MatchDesk::restoreVersion(QString id, QString fileName)
{
    QPointer<MatchDesk> self(this);
    if (id != m_library.openInfo().id) {
        if (!co_await open(id) || !self)
            co_return false;
    }
    if (isBusy()) {
        tell(localText(LibraryTexts::busy));
        co_return false;
    }
    const QString name = m_library.openInfo().name;
    const auto text = m_versions.read(id, fileName);
    const auto file = text ? MatchFile::parse(text.value()) : std::nullopt;
    auto version = file ? file->restore() : Result<RestoredMatch>::failure({});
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
    if (!saveOpenMatch(name))
        co_return false;
    m_versionWrite.waitForFinished();
    const Written kept
        = m_versions.keep(id,
                          m_workspace.autosave().lastSavedText(),
                          static_cast<long long>(m_workspace.matchRegister().events().size()),
                          QDateTime::currentDateTime());
    if (!kept) {
        tellProblem(kept);
        co_return false;
    }
    const auto restoredTags = static_cast<long long>(version.value().events.size());
    const bool undoable = m_workspace.restoreVersion(std::move(version).value());
    tell([undoable, when, restoredTags](Language language) {
        const QLocale locale(language == Language::en ? QLocale::English : QLocale::Indonesian);
        return fillPlaceholders(
            (undoable ? LibraryTexts::restoredVersion : LibraryTexts::restoredVersionWithBoard)
                .in(language),
            {{"when", locale.toString(when, QStringLiteral("d MMM HH:mm"))},
             {"tags", LibraryTexts::versionTags.in(language, restoredTags)}});
    });
    emit changed();
    co_return true;
}

void MatchDesk::keepOpenMatch()
{
    // While a switch or the start's reopen runs, the window does not hold the open match.
    if (m_switching || m_workspace.isReopening())
        return;
    m_workspace.saveMatchNow();
    m_library.keepOpenMatch(openMatchText());
}
