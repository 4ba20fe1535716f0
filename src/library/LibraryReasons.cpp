/*
 * Turns a save problem into a clause and sets such clauses into whole sentences. Both results are
 * functions of the language, so a notice can be worded again when the language changes.
 */
#include "library/LibraryReasons.h"

#include "app/SaveProblem.h"

namespace {
constexpr Tr kDiskFull{"the disk is full", "disk penuh"};
constexpr Tr kReadOnly{"the folder is read-only", "foldernya hanya-baca"};
constexpr Tr kCannotWrite{"{file} cannot be written", "{file} tidak dapat ditulis"};
} // namespace

LocalText withReason(Tr text, QString name, LocalText reason)
{
    // Owns its name and reason, since it may run long after the call; the reason is asked in the
    // same language as the sentence around it.
    return [text, name = std::move(name), reason = std::move(reason)](Language language) {
        return fillPlaceholders(text.in(language), {{"name", name}, {"reason", reason(language)}});
    };
}

LocalText libraryReason(const SaveProblem &problem)
{
    switch (problem.kind) {
    case SaveProblem::Kind::diskFull:
        return localText(kDiskFull);
    case SaveProblem::Kind::readOnly:
        return localText(kReadOnly);
    case SaveProblem::Kind::cannotWrite:
        break;
    }
    return localText(kCannotWrite, {{"file", problem.fileName}});
}
