#include "core/SaveProblem.h"

#include "core/CoreTexts.h"

#include <QFileDevice>
#include <QFileInfo>

LocalText SaveProblem::text() const
{
    switch (kind) {
    case Kind::diskFull:
        return localText(CoreTexts::notSavedDiskFull);
    case Kind::readOnly:
        return localText(CoreTexts::notSavedReadOnly);
    case Kind::cannotWrite:
        break;
    }
    return localText(CoreTexts::notSavedCannotWrite, {{"file", fileName}});
}

SaveProblem SaveProblem::ofWrite(const QFileDevice &file, const QString &folder)
{
    if (file.error() == QFileDevice::ResourceError)
        return {Kind::diskFull, {}};
    return ofPath(file.fileName(), folder);
}

SaveProblem SaveProblem::ofPath(const QString &path, const QString &folder)
{
    const QFileInfo folderInfo(folder);
    if (folderInfo.isDir() && !folderInfo.isWritable())
        return {Kind::readOnly, {}};
    return {Kind::cannotWrite, QFileInfo(path).fileName()};
}
