/*
 * Sweeps one folder level by name pattern, then skips the links and special files that the filter
 * lets through, and ignores a removal that fails.
 */
#include "update/LeftoverFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void removeLeftoverOldFiles(const QString &installFolder)
{
    const QFileInfoList entries = QDir(installFolder)
                                      .entryInfoList({QStringLiteral("*.kavrin-old")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.isFile() && !entry.isSymLink())
            QFile::remove(entry.filePath());
    }
}
