#pragma once

#include <QString>

// "update.log": one timestamped line per check, download and install step. A log past 256 KiB is
// started afresh; a failure to log is never a failure of the update.
class UpdateLog
{
public:
    static constexpr qint64 kLongest = 262'144;

    explicit UpdateLog(QString path)
        : m_path(std::move(path))
    {}

    void append(const QString &message) const;
    const QString &path() const { return m_path; }

private:
    QString m_path;
};
