/*
 * Sorts a failed save into full disk, read-only folder or unwritable file, in that order; only the
 * last carries a file name.
 */
#include "app/SaveProblem.h"

#include <QFileDevice>
#include <QFileInfo>

SaveProblem SaveProblem::ofWrite(const QFileDevice &file, const QString &folder)
{
    if (file.error() == QFileDevice::ResourceError)
        return {Kind::diskFull, {}};
    return ofPath(file.fileName(), folder);
}

SaveProblem SaveProblem::ofPath(const QString &path, const QString &folder)
{
    const QFileInfo folderInfo(folder);
    // A missing folder fails isDir() and so is reported as cannotWrite.
    if (folderInfo.isDir() && !folderInfo.isWritable())
        return {Kind::readOnly, {}};
    return {Kind::cannotWrite, QFileInfo(path).fileName()};
}
