/*
 * Chooses the folder an export writes to, so that a run starts in a place that holds nothing yet.
 * defaultExportFolder builds a name ending in a minute stamp, and unusedExportFolder recognises
 * that ending and refines it when the folder is taken. Both depend on the stamp keeping its 13
 * characters.
 */
#include "export/ExportFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kMinuteStamp = QStringLiteral("yyyyMMdd-HHmm");

bool holdsNothing(const QString &folder)
{
    const QFileInfo info(folder);
    // exists() follows links, so a dangling link is asked for separately and counts as taken.
    if (!info.exists() && !info.isSymLink())
        return true;
    // Hidden and system entries count as content too; a plain file at this path is never free.
    return info.isDir()
           && QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                   | QDir::System);
}
} // namespace

QString defaultExportFolder(const QString &videoPath, const QDateTime &now)
{
    const QFileInfo video(videoPath);
    const QString name = video.completeBaseName() + QLatin1Char('_') + now.toString(kMinuteStamp);
    return QDir::cleanPath(video.absoluteDir().filePath(QStringLiteral("kavrin_clips/") + name));
}

QString unusedExportFolder(const QString &wanted, const QDateTime &now)
{
    const QString clean = QDir::cleanPath(wanted);
    if (holdsNothing(clean))
        return clean;
    // A default name's minute is made exact to the second first: two runs in one minute.
    static const QRegularExpression minuteStamp(QStringLiteral("\\d{8}-\\d{4}$"));
    QString base = clean;
    if (minuteStamp.match(clean).hasMatch()) {
        // Cuts off exactly the 13 characters the pattern matched, then appends the longer stamp.
        base = clean.chopped(kMinuteStamp.size()) + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (holdsNothing(base))
            return base;
    }
    for (int copy = 2;; ++copy) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(base).arg(copy);
        if (holdsNothing(candidate))
            return candidate;
    }
}
