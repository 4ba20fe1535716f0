/*
 * Keeps dated copies of a match, one file each, in a folder per match id. `keep` writes a copy and
 * then has `prune` thin the folder; it does not check the interval itself, so the caller asks
 * `isDue` first. Nothing is cached: `isDue` and `prune` read the folder again through `list` and
 * rely on its newest-first order.
 */
#include "library/VersionShelf.h"

#include <QDir>
#include <QRegularExpression>

#include <set>

namespace {
// Both writes and parses the name, so it must agree with the pattern in `versionOf`; a file that
// fails either is neither listed nor pruned.
const QString kStamp = QStringLiteral("yyyyMMdd-HHmmss-zzz");

// "<yyyyMMdd-HHmmss-zzz>-<tags>.json"
std::optional<MatchVersion> versionOf(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{8}-\\d{6}-\\d{3})-(\\d+)\\.json$"));
    const auto match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    // Digits can fit the pattern and still be no date, such as month 13.
    const QDateTime at = QDateTime::fromString(match.captured(1), kStamp);
    if (!at.isValid())
        return std::nullopt;
    return MatchVersion{at, match.captured(2).toLongLong(), fileName};
}
} // namespace

VersionShelf::VersionShelf(QString folder)
    : m_folder(std::move(folder))
{}

QString VersionShelf::folderOf(const QString &id) const
{
    return QDir(m_folder).filePath(id);
}

std::vector<MatchVersion> VersionShelf::list(const QString &id) const
{
    std::vector<MatchVersion> versions;
    for (const QString &name :
         QDir(folderOf(id)).entryList({QStringLiteral("*.json")}, QDir::Files))
        if (const auto version = versionOf(name))
            versions.push_back(*version);
    std::sort(versions.begin(), versions.end(), [](const MatchVersion &a, const MatchVersion &b) {
        return a.at > b.at;
    });
    return versions;
}

bool VersionShelf::isDue(const QString &id, const QDateTime &now) const
{
    const auto versions = list(id);
    // With the newest at 18:00:00 the next is due from 18:05:00 on; with none, at once.
    return versions.empty() || versions.front().at.addSecs(kIntervalMinutes * 60) <= now;
}

Written
VersionShelf::keep(const QString &id, std::string_view text, long long tags, const QDateTime &now)
{
    const QString name = now.toString(kStamp) + QStringLiteral("-%1.json").arg(tags);
    Written written = MatchStore(QDir(folderOf(id)).filePath(name)).writeImmediately(text);
    // A failed write prunes nothing, so it costs no older version.
    if (written)
        prune(id, now);
    return written;
}

void VersionShelf::prune(const QString &id, const QDateTime &now)
{
    const auto versions = list(id);
    std::set<QString> kept;
    for (std::size_t i = 0; i < versions.size() && i < kRecentKept; ++i)
        kept.insert(versions[i].fileName);
    // Today counts as one of the seven: on 10 May the oldest day is 4 May.
    const QDate oldestDay = now.date().addDays(-(kDailyKeptDays - 1));
    std::set<QDate> daysSeen;
    for (const MatchVersion &version : versions) {
        const QDate day = version.at.date();
        // Newest first, so the first of each day is the day's last.
        if (day >= oldestDay && daysSeen.insert(day).second)
            kept.insert(version.fileName);
    }
    for (const MatchVersion &version : versions)
        if (!kept.contains(version.fileName))
            QFile::remove(QDir(folderOf(id)).filePath(version.fileName));
}

Result<std::string> VersionShelf::read(const QString &id, const QString &fileName) const
{
    // Only a name of the shape `keep` gives becomes a path; one with a folder part is refused.
    if (!versionOf(fileName))
        return Result<std::string>::failure(fileName);
    const StoredText stored = MatchStore(QDir(folderOf(id)).filePath(fileName)).read();
    if (stored.status != StoredText::Status::read)
        return Result<std::string>::failure(fileName);
    return stored.text;
}
