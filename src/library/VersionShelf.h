#pragma once

#include "app/Result.h"
#include "core/MatchStore.h"

#include <QDateTime>
#include <QString>

#include <string_view>
#include <vector>

// One kept state of a match: when it was taken and how many tags it held.
struct MatchVersion
{
    QDateTime at;
    long long tags = 0;
    QString fileName;
};

// Earlier versions of each match, in "versions/<id>/" of the library folder. A version is taken
// once the match has changed and five minutes passed since the last one; the last twelve are kept,
// and of the week before, the last of each day. The time and tag count are in the file's name, so
// the list never needs to open a file.
class VersionShelf
{
public:
    static constexpr int kIntervalMinutes = 5;
    static constexpr std::size_t kRecentKept = 12;
    static constexpr int kDailyKeptDays = 7;

    explicit VersionShelf(QString folder);

    // Newest first.
    std::vector<MatchVersion> list(const QString &id) const;
    // Whether a changed match is due a version now.
    bool isDue(const QString &id, const QDateTime &now) const;
    // Keeps `text` as a version taken at `now`, then lets the oldest go as above.
    Written keep(const QString &id, std::string_view text, long long tags, const QDateTime &now);
    Result<std::string> read(const QString &id, const QString &fileName) const;

private:
    QString folderOf(const QString &id) const;
    void prune(const QString &id, const QDateTime &now);

    QString m_folder;
};
