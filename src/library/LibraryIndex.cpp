/*
 * Caches what each match file of a folder holds, so that a scan parses just the files whose size
 * or time has changed. The public operations first call load(), which fills m_files once from the
 * index file, and then work on that map. scan() runs in passes whose order matters: drop the rows
 * of vanished files, read changed files and give an id to those without one, settle duplicate ids,
 * then build the rows from what is left. rewriteInfo() writes the match file before touching its
 * row, so a failed write leaves the row as it was.
 */
#include "library/LibraryIndex.h"

#include "core/MatchStore.h"
#include "library/JsonMembers.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <set>

namespace {
const QString kIndexFile = QStringLiteral("index.json");
// A row of the index is a few hundred bytes; this leaves room for long names and notes.
constexpr qint64 kMaxBytesPerFile = 8 * 1024;
// Added to the number of files found, so a small or just emptied folder still gets its index read:
// with no files the limit is 16 x 8 KiB = 128 KiB, with ten files 26 x 8 KiB = 208 KiB.
constexpr qint64 kSpareRows = 16;

// Written to the index as text and read back by troubleFromName(), so the two must agree on the
// spelling of each name.
const char *troubleName(EntryFile::Trouble trouble)
{
    switch (trouble) {
    case EntryFile::Trouble::none:
        return "none";
    case EntryFile::Trouble::unreadable:
        return "unreadable";
    case EntryFile::Trouble::newerVersion:
        return "newerVersion";
    }
    return "unreadable";
}

EntryFile::Trouble troubleFromName(const std::string &name)
{
    if (name == "none")
        return EntryFile::Trouble::none;
    if (name == "newerVersion")
        return EntryFile::Trouble::newerVersion;
    // An unknown or missing name counts as a file that cannot be read, which keeps the file out of
    // the list.
    return EntryFile::Trouble::unreadable;
}
} // namespace

QString fileNameOfAnyPath(const QString &path)
{
    // lastIndexOf() gives -1 when the character is absent, so the larger index is the last
    // separator of either kind. In C:\clips\a.mp4 that is 8, and the name starts at 9; with no
    // separator, -1 + 1 = 0 returns the whole text.
    const auto cut
        = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

LibraryIndex::LibraryIndex(QString folder)
    : m_folder(std::move(folder))
{}

void LibraryIndex::load()
{
    if (m_loaded)
        return;
    // Set before the index is looked at, so one that is missing, too large or damaged is given up
    // once; m_files then starts empty and scan() reads the files themselves.
    m_loaded = true;
    const QString indexPath = QDir(m_folder).filePath(kIndexFile);
    // A cache far larger than its folder's files could need is not worth reading: parsing it
    // would cost the window more than reading the files themselves. The scan builds it anew.
    const qsizetype files
        = QDir(m_folder).entryList({QStringLiteral("*") + kEntrySuffix}, QDir::Files).size();
    if (QFileInfo(indexPath).size() > kMaxBytesPerFile * (files + kSpareRows))
        return;
    const auto text = MatchStore(indexPath).readText();
    const auto json = text ? parseJsonText(*text) : std::nullopt;
    if (!json || !json->is_object() || !json->contains("files") || !(*json)["files"].is_object())
        return;
    for (const auto &[name, value] : (*json)["files"].items()) {
        if (!value.is_object())
            continue;
        Noted noted;
        // No file has the size -1, so a row without a size fails stillMatches() and its file is
        // read again.
        noted.size = integerMember(value, "size", -1);
        noted.modifiedMs = integerMember(value, "modifiedMs", 0);
        noted.trouble = troubleFromName(stringMember(value, "trouble").toStdString());
        noted.facts.tags = integerMember(value, "tags", 0);
        noted.facts.videoPath = stringMember(value, "videoPath");
        if (const auto info = value.find("info"); info != value.end())
            noted.facts.info = matchInfoFromJson(*info);
        m_files[QString::fromStdString(name)] = std::move(noted);
    }
}

void LibraryIndex::save() const
{
    Json files = Json::object();
    for (const auto &[name, noted] : m_files) {
        Json value = {{"size", noted.size},
                      {"modifiedMs", noted.modifiedMs},
                      {"trouble", troubleName(noted.trouble)},
                      {"tags", noted.facts.tags},
                      {"videoPath", noted.facts.videoPath.toStdString()}};
        if (noted.facts.info)
            value["info"] = matchInfoToJson(*noted.facts.info);
        files[name.toStdString()] = std::move(value);
    }
    // Only a cache: a failed write costs the next scan a few reads.
    MatchStore(QDir(m_folder).filePath(kIndexFile))
        .writeImmediately(dumpCompact(Json{{"version", 1}, {"files", std::move(files)}}));
}

bool LibraryIndex::stillMatches(const Noted &noted, const QString &fileName) const
{
    const QFileInfo file(QDir(m_folder).filePath(fileName));
    // Compared for equality, not for being newer: an older file copied back over this one counts
    // as changed too.
    return noted.size == file.size() && noted.modifiedMs == file.lastModified().toMSecsSinceEpoch();
}

LibraryIndex::Noted LibraryIndex::readFile(const QString &fileName) const
{
    const QString path = QDir(m_folder).filePath(fileName);
    const QFileInfo before(path);
    Noted noted;
    // Taken before the read: if the file is written meanwhile, the row keeps the older size and
    // time, and the next scan sees the difference and reads it again.
    noted.size = before.size();
    noted.modifiedMs = before.lastModified().toMSecsSinceEpoch();
    const StoredText stored = MatchStore(path).read();
    if (stored.status != StoredText::Status::read) {
        noted.trouble = EntryFile::Trouble::unreadable;
        return noted;
    }
    EntryFile::Reading reading = EntryFile::read(stored.text);
    noted.trouble = reading.trouble;
    noted.facts = std::move(reading.facts);
    return noted;
}

void LibraryIndex::remember(const QString &fileName, const EntryFile::Facts &facts)
{
    load();
    const QFileInfo file(QDir(m_folder).filePath(fileName));
    m_files[fileName]
        = {file.size(), file.lastModified().toMSecsSinceEpoch(), EntryFile::Trouble::none, facts};
    save();
}

void LibraryIndex::forget(const QString &fileName)
{
    load();
    if (m_files.erase(fileName) > 0)
        save();
}

bool LibraryIndex::rewriteInfo(const QString &fileName, const MatchInfo &info)
{
    load();
    const QString path = QDir(m_folder).filePath(fileName);
    const MatchStore store(path);
    const auto text = store.readText();
    const auto rewritten = text ? EntryFile::withInfo(*text, info) : std::nullopt;
    if (!rewritten || !store.writeImmediately(*rewritten))
        return false;
    Noted &noted = m_files[fileName];
    // Changed now that the file holds the info; the tags and the video path stay as noted, since
    // withInfo() leaves the match itself alone.
    noted.facts.info = info;
    const QFileInfo file(path);
    // Taken after the write, so the next scan finds the file unchanged.
    noted.size = file.size();
    noted.modifiedMs = file.lastModified().toMSecsSinceEpoch();
    save();
    return true;
}

LibraryScan LibraryIndex::scan(const QDateTime &now)
{
    load();
    LibraryScan scan;
    const QStringList names
        = QDir(m_folder).entryList({QStringLiteral("*") + kEntrySuffix}, QDir::Files, QDir::Name);
    // Files that went away leave the index.
    const QSet<QString> present(names.begin(), names.end());
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (present.contains(it->first)) {
            ++it;
        } else {
            it = m_files.erase(it);
            m_dirty = true;
        }
    }
    std::map<QString, std::vector<QString>> filesById;
    // A file that kept another's id because it could not be rewritten is not listed: opening it
    // by that id would open the other.
    std::set<QString> unlisted;
    for (const QString &name : names) {
        auto found = m_files.find(name);
        if (found == m_files.end() || !stillMatches(found->second, name)) {
            m_files[name] = readFile(name);
            m_dirty = true;
            found = m_files.find(name);
        }
        Noted &noted = found->second;
        if (noted.trouble != EntryFile::Trouble::none) {
            scan.skipped.push_back({name,
                                    noted.trouble == EntryFile::Trouble::newerVersion
                                        ? SkippedFile::Why::newerVersion
                                        : SkippedFile::Why::unreadable});
            continue;
        }
        if (!noted.facts.info) {
            // A match file put here by hand: it joins the library under its own name.
            MatchInfo adopted;
            adopted.id = newMatchId();
            adopted.name = name.chopped(static_cast<int>(qstrlen(kEntrySuffix)));
            adopted.date = QFileInfo(QDir(m_folder).filePath(name)).lastModified().date();
            adopted.created = now;
            // Also fills noted.facts.info, since noted refers to the same map element and std::map
            // keeps references valid when others are added. On failure the info stays empty, and
            // the last loop passes over the file.
            if (!rewriteInfo(name, adopted)) {
                scan.skipped.push_back({name, SkippedFile::Why::unreadable});
                continue;
            }
            m_dirty = true;
        }
        filesById[noted.facts.info->id].push_back(name);
    }
    for (auto &[id, files] : filesById) {
        // The file named after the id keeps it; so does the first by name when none is.
        const QString own = id + QLatin1String(kEntrySuffix);
        // The names come sorted, and the partition keeps that order apart from moving the own file
        // to the front. With id k7 in copy.match.json and k7.match.json, the second moves to index
        // 0 and keeps k7, while copy.match.json gets a new id below.
        std::stable_partition(
            files.begin(), files.end(), [&own](const QString &name) { return name == own; });
        for (std::size_t i = 1; i < files.size(); ++i) {
            MatchInfo info = *m_files[files[i]].facts.info;
            info.id = newMatchId();
            if (rewriteInfo(files[i], info)) {
                scan.reassigned.push_back(files[i]);
            } else {
                unlisted.insert(files[i]);
                scan.skipped.push_back({files[i], SkippedFile::Why::unreadable});
            }
            m_dirty = true;
        }
    }
    for (const QString &name : names) {
        const Noted &noted = m_files[name];
        if (noted.trouble != EntryFile::Trouble::none || !noted.facts.info
            || unlisted.contains(name))
            continue;
        scan.rows.push_back({*noted.facts.info,
                             name,
                             noted.facts.tags,
                             fileNameOfAnyPath(noted.facts.videoPath),
                             QDateTime::fromMSecsSinceEpoch(noted.modifiedMs)});
    }
    if (m_dirty) {
        save();
        m_dirty = false;
    }
    return scan;
}
