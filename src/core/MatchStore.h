#pragma once

#include "app/FileWriter.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

class QDateTime;

// What stands at the match's path.
struct StoredText
{
    enum class Status { missing, cannotOpen, tooLarge, read };
    Status status = Status::missing;
    std::string text;
};

// "match.json" in the application folder. Every write goes to a temporary file that is flushed to
// disk and then renamed over the match, so a crash leaves either the old or the new file whole.
// Background and immediate writes use different temporary files, so neither can rename the
// other's half-written file.
class MatchStore
{
public:
    // A real match is well below a megabyte; a file far larger is not one of ours.
    static constexpr qint64 kMaxBytes = 256LL * 1024 * 1024;

    explicit MatchStore(QString path);

    const QString &path() const { return m_path; }
    QString backgroundTempPath() const { return m_path + QStringLiteral(".tmp"); }
    QString immediateTempPath() const { return m_path + QStringLiteral(".now.tmp"); }

    StoredText read() const;
    // The text when the file could be read, else nothing.
    std::optional<std::string> readText() const;

    // Safe to call from a worker thread: touches only the file system.
    Written writeInBackgroundThread(std::string_view text) const;
    Written writeImmediately(std::string_view text) const;

    // Moves whatever stands at the path (a file or a folder) to
    // "<name>.unreadable-<yyyyMMdd-HHmmss>" of `at`, a number added when that name is taken; never
    // over another file. The name it now has, or why it stayed.
    std::variant<QString, SaveProblem> keepAside(const QDateTime &at) const;

private:
    QString folder() const;

    QString m_path;
};
