#pragma once

#include "app/SaveProblem.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

// Whether a write reached the disk, and if not, why.
struct Written
{
    std::optional<SaveProblem> problem;
    explicit operator bool() const { return !problem; }
};

// The one way the program writes a file of its own. The bytes go to a temporary file in the same
// folder, are flushed to the disk and renamed over the file, so a crash at any moment leaves the
// old file or the new one, whole, and never a file cut short; a failure says why. The folder is
// made when it is missing.
namespace FileWriter {

// "{path}.tmp" unless `temporary` names another: two writers of one file that may run at once
// (the match's background and immediate saves) each take their own.
Written write(const QString &path, std::string_view bytes, const QString &temporary = {});
Written write(const QString &path, const QByteArray &bytes, const QString &temporary = {});

} // namespace FileWriter
