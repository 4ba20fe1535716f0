#pragma once

#include <QString>

#include <optional>
#include <string>

// "match.json" in the application folder. Every write goes to a temporary file that is flushed to
// disk and then renamed over the match, so a crash leaves either the old or the new file whole.
// Background and immediate writes use different temporary files, so neither can rename the
// other's half-written file.
class MatchStore
{
public:
    explicit MatchStore(QString path);

    const QString &path() const { return m_path; }
    QString backgroundTempPath() const { return m_path + QStringLiteral(".tmp"); }
    QString immediateTempPath() const { return m_path + QStringLiteral(".now.tmp"); }

    // Nothing when the file is missing, unreadable or implausibly large.
    std::optional<std::string> readText() const;

    // Safe to call from a worker thread: touches only the file system.
    bool writeInBackgroundThread(const std::string &text) const;
    bool writeImmediately(const std::string &text) const;

private:
    bool writeThrough(const QString &tempPath, const std::string &text) const;

    QString m_path;
};
