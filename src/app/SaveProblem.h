#pragma once

#include <QString>

class QFileDevice;

// Why a file did not reach the disk, in terms the analyst can act on.
struct SaveProblem
{
    enum class Kind { diskFull, readOnly, cannotWrite };
    Kind kind = Kind::cannotWrite;
    // The file that could not be written or moved, for cannotWrite.
    QString fileName;

    bool operator==(const SaveProblem &) const = default;

    // A write to `file` failed: a full disk is told by the file's own error, a read-only folder by
    // the folder; anything else names the file.
    static SaveProblem ofWrite(const QFileDevice &file, const QString &folder);
    // Creating, renaming or replacing `path` inside `folder` failed.
    static SaveProblem ofPath(const QString &path, const QString &folder);
};
