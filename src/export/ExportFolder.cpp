#include "export/ExportFolder.h"

#include <QDir>
#include <QFileInfo>

QString defaultExportFolder(const QString &videoPath, const QDateTime &now)
{
    const QFileInfo video(videoPath);
    const QString name = video.completeBaseName() + QLatin1Char('_')
                         + now.toString(QStringLiteral("yyyyMMdd-HHmm"));
    return QDir::cleanPath(video.absoluteDir().filePath(QStringLiteral("kavrin_clips/") + name));
}
