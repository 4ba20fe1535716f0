#include "library/MatchLibrary.h"

#include "board/DefaultBoard.h"
#include "core/MatchFile.h"
#include "library/JsonMembers.h"
#include "library/LibraryTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {
const QString kStateFile = QStringLiteral("library.json");
const QString kTrashFolder = QStringLiteral("trash");
const QString kTrashStamp = QStringLiteral("yyyyMMdd-HHmmss");
// "<stamp>-<file name>": the moment of deletion travels with the file.
constexpr int kTrashStampLength = 15;
// More than the menu shows, so that deleting a recent match still leaves five.
constexpr std::size_t kRecentKept = 12;

QString suffix()
{
    return QString::fromLatin1(LibraryIndex::kEntrySuffix);
}

Written problemAt(const QString &path)
{
    return {SaveProblem::ofPath(path, QFileInfo(path).absolutePath())};
}
} // namespace

QString defaultMatchName(const QDate &date, Language language)
{
    return fillPlaceholders(
        LibraryTexts::defaultName.in(language),
        {{"date", localeOf(language).toString(date, QStringLiteral("d MMM yyyy"))}});
}

QString textDigest(std::string_view text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                 QCryptographicHash::Sha256)
            .toHex());
}

MatchLibrary::MatchLibrary(QString folder, MatchStore openMatch)
    : m_folder(std::move(folder))
    , m_openMatch(std::move(openMatch))
    , m_state(QDir(m_folder).filePath(kStateFile))
    , m_index(m_folder)
    , m_trashIndex(QDir(m_folder).filePath(kTrashFolder))
{}

QString MatchLibrary::versionsFolder() const
{
    return QDir(m_folder).filePath(QStringLiteral("versions"));
}

QString MatchLibrary::trashFolder() const
{
    return QDir(m_folder).filePath(kTrashFolder);
}

QString MatchLibrary::rescuePath(const QString &id) const
{
    // Beside the library rather than in it: the library's folder may be the one refusing writes.
    return QDir(QFileInfo(m_folder).absolutePath())
        .filePath(QStringLiteral("rescued/") + id + suffix());
}

QString MatchLibrary::entryPath(const QString &id) const
{
    const auto found = m_fileOfId.find(id);
    return QDir(m_folder).filePath(found != m_fileOfId.end() ? found->second : id + suffix());
}

// ---- the state file

QString MatchLibrary::stateText(const std::optional<std::pair<MatchInfo, QString>> &switching) const
{
    Json recent = Json::array();
    for (const QString &id : m_recent)
        recent.push_back(id.toStdString());
    Json state = {{"version", 1},
                  {"open", matchInfoToJson(m_open)},
                  {"recent", recent},
                  {"lastVideoFolder", m_lastVideoFolder.toStdString()}};
    if (switching)
        state["switching"] = {{"to", matchInfoToJson(switching->first)},
                              {"digest", switching->second.toStdString()}};
    return QString::fromStdString(dumpCompact(state));
}

Written MatchLibrary::writeState(const std::optional<std::pair<MatchInfo, QString>> &switching)
{
    return m_state.writeImmediately(stateText(switching).toStdString());
}

void MatchLibrary::noteVideo(const VideoFacts &facts, const QString &folder)
{
    if (m_open.video == facts && m_lastVideoFolder == folder)
        return;
    m_open.video = facts;
    m_lastVideoFolder = folder;
    writeState();
}

void MatchLibrary::noteOpened(const QString &id)
{
    std::erase(m_recent, id);
    m_recent.insert(m_recent.begin(), id);
    if (m_recent.size() > kRecentKept)
        m_recent.resize(kRecentKept);
}

void MatchLibrary::settle(const QDateTime &now, Language language)
{
    m_settleNotices.clear();
    const StoredText stored = m_state.read();
    const auto state
        = stored.status == StoredText::Status::read ? parseJsonText(stored.text) : std::nullopt;
    const auto open = state && state->is_object() && state->contains("open")
                          ? matchInfoFromJson((*state)["open"])
                          : std::nullopt;
    bool firstStart = false;
    if (!open) {
        firstStart
            = rebuildState(now,
                           language,
                           stored.status == StoredText::Status::missing ? StateTrouble::missing
                                                                        : StateTrouble::unreadable);
    } else {
        m_open = *open;
        m_lastVideoFolder = stringMember(*state, "lastVideoFolder");
        m_recent.clear();
        if (const auto recent = state->find("recent"); recent != state->end() && recent->is_array())
            for (const Json &id : *recent)
                if (id.is_string() && isMatchId(QString::fromStdString(id.get<std::string>())))
                    m_recent.push_back(QString::fromStdString(id.get<std::string>()));
        if (const auto switching = state->find("switching");
            switching != state->end() && switching->is_object()) {
            // Killed mid-switch: match.json holds the target exactly when its digest says so.
            const auto to = switching->find("to");
            const auto target = to != switching->end() ? matchInfoFromJson(*to) : std::nullopt;
            const QString digest = stringMember(*switching, "digest");
            const auto openText = m_openMatch.readText();
            if (target && openText && textDigest(*openText) == digest) {
                m_open = *target;
                noteOpened(target->id);
            }
            writeState();
        }
    }
    // On the first start match.json is where the match came from: there is nothing to reconcile.
    if (!firstStart)
        settleOpenMatchFile(now, language);
    purgeTrash(now);
}

QString MatchLibrary::idOf(std::string_view text, const EntryFile::Reading &reading)
{
    const QString id = matchIdInside(text);
    if (!id.isEmpty())
        return id;
    // Right after a switch by an earlier Kavrin, match.json held only the library member.
    return reading.facts.info ? reading.facts.info->id : QString();
}

bool MatchLibrary::rebuildState(const QDateTime &now, Language language, StateTrouble trouble)
{
    if (trouble == StateTrouble::unreadable) {
        const auto kept = m_state.keepAside(now);
        if (const auto *name = std::get_if<QString>(&kept))
            m_settleNotices.push_back(localText(LibraryTexts::listKeptAside, {{"file", *name}}));
    }
    LibraryScan listed = scan(now);
    if (!listed.rows.empty() && trouble == StateTrouble::missing)
        m_settleNotices.push_back(localText(LibraryTexts::listMissing));
    // The recently opened come back in the order of their last change.
    std::sort(listed.rows.begin(), listed.rows.end(), [](const LibraryRow &a, const LibraryRow &b) {
        return a.changed < b.changed;
    });
    m_recent.clear();
    for (const LibraryRow &row : listed.rows)
        noteOpened(row.info.id);
    m_lastVideoFolder.clear();

    // match.json says itself which match it holds; a start killed while an earlier Kavrin moved it
    // in finds that match's file holding exactly its text.
    // Read once here for all that follows: a match can be tens of megabytes.
    const auto text = m_openMatch.readText();
    const EntryFile::Reading reading
        = text ? EntryFile::read(*text) : EntryFile::Reading{EntryFile::Trouble::unreadable, {}};
    const QString id = text ? idOf(*text, reading) : QString();
    for (const LibraryRow &row : listed.rows) {
        const bool named = !id.isEmpty() && row.info.id == id;
        if (named || (id.isEmpty() && text && row.info.migrated && holdsExactly(row.info, *text))) {
            m_open = row.info;
            noteOpened(m_open.id);
            writeState();
            return false;
        }
    }
    const bool firstStart = listed.rows.empty();
    const bool readable = text && reading.trouble == EntryFile::Trouble::none;
    moveOpenMatchIn(now,
                    language,
                    firstStart,
                    isMatchId(id) ? id : newMatchId(),
                    readable ? *text : std::string_view(),
                    reading.facts);
    return firstStart;
}

bool MatchLibrary::holdsExactly(const MatchInfo &info, std::string_view matchText) const
{
    const auto entry = MatchStore(entryPath(info.id)).readText();
    return entry && EntryFile::holdsOnly(*entry, matchText);
}

void MatchLibrary::moveOpenMatchIn(const QDateTime &now,
                                   Language language,
                                   bool firstStart,
                                   const QString &id,
                                   std::string_view matchText,
                                   const EntryFile::Facts &facts)
{
    MatchInfo info;
    info.id = id;
    info.created = now;
    info.migrated = firstStart;
    info.date
        = matchText.empty() ? now.date() : QFileInfo(m_openMatch.path()).lastModified().date();
    const std::string fresh
        = matchText.empty()
              ? MatchFile::encode({defaultBoard(), {}, Micros{0}, Micros{0}, std::nullopt})
              : std::string();
    const std::string_view content = matchText.empty() ? std::string_view(fresh) : matchText;
    const QString video = QFileInfo(fileNameOfAnyPath(facts.videoPath)).completeBaseName();
    info.name = !video.isEmpty() ? video : defaultMatchName(info.date, language);
    if (!firstStart)
        info.name = freeName(info.name, now);
    // Should the disk refuse, the open match still gets this name, and its file is written when the
    // match is left or the program closes.
    writeEntry(info, {content, facts.tags, facts.videoPath});
    m_open = info;
    noteOpened(info.id);
    writeState();
}

namespace {
// Our own writers put the id among the last members, so a file cut short has lost it: a text that
// names the id and ends its object is whole, told without parsing tens of megabytes at start.
bool endsItsObject(std::string_view text)
{
    const auto last = text.find_last_not_of(" \t\r\n");
    return last != std::string_view::npos && text[last] == '}';
}

bool intactWithId(std::string_view text, const QString &id)
{
    return endsItsObject(text) && matchIdInside(text) == id;
}
} // namespace

void MatchLibrary::settleOpenMatchFile(const QDateTime &now, Language language)
{
    const StoredText stored = m_openMatch.read();
    const QString copyPath = entryPath(m_open.id);
    const auto readCopy = [this, &copyPath] {
        StoredText copy = MatchStore(copyPath).read();
        const bool intact
            = copy.status == StoredText::Status::read && intactWithId(copy.text, m_open.id);
        return intact ? std::optional(std::move(copy.text)) : std::nullopt;
    };

    if (stored.status == StoredText::Status::missing) {
        // match.json was deleted behind the program's back: the library still has the match.
        if (const auto copy = readCopy())
            m_openMatch.writeImmediately(*copy);
        return;
    }
    QString id = stored.status == StoredText::Status::read ? matchIdInside(stored.text) : QString();
    const bool intact = !id.isEmpty() && endsItsObject(stored.text);
    if (!intact) {
        // Cut short, not ours, or written before matches carried their id: read it properly.
        const EntryFile::Reading reading
            = stored.status == StoredText::Status::read
                  ? EntryFile::read(stored.text)
                  : EntryFile::Reading{EntryFile::Trouble::unreadable, {}};
        const bool readable = reading.trouble == EntryFile::Trouble::none;
        if (!readable) {
            // Nothing of match.json can be read; the match's own copy is the best there is. The
            // file goes aside first, so its bytes are never lost.
            const auto copy = readCopy();
            if (!copy)
                return;
            const auto kept = m_openMatch.keepAside(now);
            const auto *name = std::get_if<QString>(&kept);
            if (name && m_openMatch.writeImmediately(*copy))
                m_settleNotices.push_back(localText(LibraryTexts::openFromCopy,
                                                    {{"file", *name}, {"name", m_open.name}}));
            return;
        }
        id = idOf(stored.text, reading);
        if (id.isEmpty()) {
            // Written before matches carried their id: it gets the open match's now.
            if (const auto stamped = EntryFile::withInfo(stored.text, m_open))
                m_openMatch.writeImmediately(*stamped);
            return;
        }
    }
    if (id != m_open.id) {
        // library.json is older than match.json (a copy put back by hand, say): the file itself
        // says which match it holds.
        rebuildState(now, language, StateTrouble::stale);
        return;
    }
    // A close whose save failed left the last changes in the match's copy or in the rescue
    // folder: newer than match.json, and another text. Only a newer file is read at all.
    const QDateTime storedAt = QFileInfo(m_openMatch.path()).lastModified();
    for (const QString &path : {copyPath, rescuePath(m_open.id)}) {
        if (QFileInfo(path).lastModified() <= storedAt)
            continue;
        const StoredText later = MatchStore(path).read();
        if (later.status != StoredText::Status::read || !intactWithId(later.text, m_open.id)
            || EntryFile::holdsOnly(later.text, stored.text))
            continue;
        if (m_openMatch.writeImmediately(later.text)) {
            m_settleNotices.push_back(
                localText(LibraryTexts::openFromLaterCopy, {{"name", m_open.name}}));
            if (path != copyPath)
                QFile::remove(path);
        }
        return;
    }
}

// ---- the list

LibraryScan MatchLibrary::scan(const QDateTime &now)
{
    LibraryScan found = m_index.scan(now);
    m_fileOfId.clear();
    for (const LibraryRow &row : found.rows)
        m_fileOfId[row.info.id] = row.fileName;
    return found;
}

QString MatchLibrary::freeName(const QString &base, const QDateTime &now)
{
    const LibraryScan listed = scan(now);
    const auto taken = [&listed, this](const QString &name) {
        if (name.compare(m_open.name, Qt::CaseInsensitive) == 0)
            return true;
        return std::any_of(listed.rows.begin(), listed.rows.end(), [&name](const LibraryRow &row) {
            return row.info.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    QString name = base;
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return name;
}

Result<std::string> MatchLibrary::readEntry(const QString &id) const
{
    const StoredText stored = MatchStore(entryPath(id)).read();
    if (stored.status != StoredText::Status::read)
        return Result<std::string>::failure(QFileInfo(entryPath(id)).fileName());
    return stored.text;
}

// ---- writing matches

Written MatchLibrary::writeEntry(const MatchInfo &info, const OpenMatchText &match)
{
    const QString path = entryPath(info.id);
    const auto text = EntryFile::withInfo(match.text, info);
    if (!text)
        return problemAt(path);
    Written written = MatchStore(path).writeImmediately(*text);
    if (written)
        m_index.remember(QFileInfo(path).fileName(), {info, match.tags, match.videoPath});
    return written;
}

Written MatchLibrary::add(MatchInfo &info, const OpenMatchText &match, const QDateTime &now)
{
    info.id = newMatchId();
    info.created = now;
    info.migrated = false;
    Written written = writeEntry(info, match);
    if (written)
        m_fileOfId[info.id] = info.id + suffix();
    return written;
}

Written MatchLibrary::keepOpenMatch(const OpenMatchText &open)
{
    // Only the open match's own text ever goes into its file: a window that holds another match
    // (or one whose file could not be read) must not replace it.
    if (matchIdInside(open.text) != m_open.id)
        return problemAt(entryPath(m_open.id));
    return writeEntry(m_open, open);
}

Written MatchLibrary::rescueOpenMatch(const OpenMatchText &open)
{
    Written kept = keepOpenMatch(open);
    if (kept || matchIdInside(open.text) != m_open.id)
        return kept;
    const auto text = EntryFile::withInfo(open.text, m_open);
    if (!text)
        return kept;
    return MatchStore(rescuePath(m_open.id)).writeImmediately(*text);
}

Written MatchLibrary::switchTo(const MatchInfo &target,
                               std::string_view targetText,
                               const OpenMatchText &open)
{
    if (Written kept = keepOpenMatch(open); !kept)
        return kept;
    if (Written noted = writeState(std::pair{target, textDigest(targetText)}); !noted)
        return noted;
    if (Written replaced = m_openMatch.writeImmediately(targetText); !replaced) {
        writeState();
        return replaced;
    }
    const MatchInfo left = m_open;
    const std::vector<QString> recentBefore = m_recent;
    m_open = target;
    noteOpened(target.id);
    if (Written done = writeState(); !done) {
        // library.json still names the switch; once the new match changed, a start could no
        // longer tell which match match.json holds. The match left goes back.
        m_open = left;
        m_recent = recentBefore;
        m_openMatch.writeImmediately(open.text);
        writeState();
        return done;
    }
    return {};
}

Written MatchLibrary::setInfo(const MatchInfo &info, const OpenMatchText &open)
{
    if (info.id == m_open.id) {
        const MatchInfo before = m_open;
        m_open = info;
        Written written = writeEntry(m_open, open);
        if (written)
            written = writeState();
        if (!written)
            m_open = before;
        return written;
    }
    const QString path = entryPath(info.id);
    if (!m_index.rewriteInfo(QFileInfo(path).fileName(), info))
        return problemAt(path);
    return {};
}

// ---- the trash

Written MatchLibrary::moveToTrash(const QString &id, const QDateTime &now)
{
    if (id == m_open.id)
        return problemAt(entryPath(id));
    const QString path = entryPath(id);
    if (!QDir().mkpath(trashFolder()))
        return problemAt(trashFolder());
    const QString fileName = QFileInfo(path).fileName();
    const QString target
        = QDir(trashFolder()).filePath(now.toString(kTrashStamp) + QLatin1Char('-') + fileName);
    if (QFileInfo::exists(target) || !QDir().rename(path, target))
        return problemAt(path);
    m_index.forget(fileName);
    m_fileOfId.erase(id);
    std::erase(m_recent, id);
    writeState();
    return {};
}

std::vector<TrashedMatch> MatchLibrary::trash()
{
    std::vector<TrashedMatch> found;
    for (LibraryRow &row : m_trashIndex.scan(QDateTime::currentDateTime()).rows) {
        const QDateTime deleted
            = QDateTime::fromString(row.fileName.left(kTrashStampLength), kTrashStamp);
        if (!deleted.isValid())
            continue;
        QString trashFile = row.fileName;
        found.push_back({std::move(row), deleted, std::move(trashFile)});
    }
    // The latest deletion first.
    std::sort(found.begin(), found.end(), [](const TrashedMatch &a, const TrashedMatch &b) {
        return a.deleted > b.deleted;
    });
    return found;
}

Written MatchLibrary::restoreFromTrash(const QString &trashFile, const QDateTime &now)
{
    const QString from = QDir(trashFolder()).filePath(trashFile);
    const StoredText stored = MatchStore(from).read();
    if (stored.status != StoredText::Status::read)
        return problemAt(from);
    EntryFile::Reading reading = EntryFile::read(stored.text);
    if (reading.trouble != EntryFile::Trouble::none || !reading.facts.info)
        return problemAt(from);
    MatchInfo info = *reading.facts.info;
    const LibraryScan listed = scan(now);
    const bool idTaken
        = info.id == m_open.id
          || std::any_of(listed.rows.begin(), listed.rows.end(), [&info](const LibraryRow &row) {
                 return row.info.id == info.id;
             });
    if (idTaken || QFileInfo::exists(entryPath(info.id)))
        info.id = newMatchId();
    info.migrated = false;
    Written written = writeEntry(info, {stored.text, reading.facts.tags, reading.facts.videoPath});
    if (!written)
        return written;
    m_fileOfId[info.id] = info.id + suffix();
    QFile::remove(from);
    return {};
}

void MatchLibrary::purgeTrash(const QDateTime &now)
{
    const QDateTime limit = now.addDays(-kTrashDays);
    const QDir folder(trashFolder());
    for (const QString &name : folder.entryList({QStringLiteral("*") + suffix()}, QDir::Files)) {
        const QDateTime deleted = QDateTime::fromString(name.left(kTrashStampLength), kTrashStamp);
        if (!deleted.isValid() || deleted >= limit)
            continue;
        // Its earlier versions go with it, unless its id is back in the library meanwhile.
        const StoredText stored = MatchStore(folder.filePath(name)).read();
        const auto facts = stored.status == StoredText::Status::read ? EntryFile::read(stored.text)
                                                                     : EntryFile::Reading{};
        if (QFile::remove(folder.filePath(name)) && facts.facts.info
            && !QFileInfo::exists(entryPath(facts.facts.info->id)))
            QDir(QDir(versionsFolder()).filePath(facts.facts.info->id)).removeRecursively();
    }
}
