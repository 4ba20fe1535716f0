/*
 * Opens and closes the file for each message, creates its folder if missing, and returns silently
 * when it cannot be opened.
 */
#include "update/UpdateLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>

void UpdateLog::append(const QString &message) const
{
    const QFileInfo info(m_path);
    QDir().mkpath(info.absolutePath());
    // Checked before writing, so a message may take the log past the limit until the next call.
    if (info.exists() && info.size() > kLongest)
        QFile::remove(m_path);
    QFile file(m_path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    // Local time to the microsecond: 2026-12-14T17:05:09.123456.
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Padding keeps the fraction six digits wide: a remainder of 42 becomes "000042".
    const QString stamp = QDateTime::fromMSecsSinceEpoch(now / 1000)
                              .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss."))
                          + QStringLiteral("%1").arg(now % 1'000'000, 6, 10, QLatin1Char('0'));
    file.write((stamp + QLatin1Char(' ') + message + QLatin1Char('\n')).toUtf8());
}
