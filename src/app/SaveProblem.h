#pragma once

#include "app/Tr.h"

#include <QString>

class QFileDevice;

// Why the match did not reach the disk, in words the analyst can act on.
struct SaveProblem
{
    enum class Kind { diskFull, readOnly, cannotWrite };
    Kind kind = Kind::cannotWrite;
    // The file that could not be written or moved, for cannotWrite.
    QString fileName;

    // The lasting warning: "Not saved: …".
    LocalText text() const;
    bool operator==(const SaveProblem &) const = default;

    // A write to `file` failed: a full disk is told by the file's own error, a read-only folder by
    // the folder; anything else names the file.
    static SaveProblem ofWrite(const QFileDevice &file, const QString &folder);
    // Creating, renaming or replacing `path` inside `folder` failed.
    static SaveProblem ofPath(const QString &path, const QString &folder);
};
