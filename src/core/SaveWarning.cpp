/*
 * Turns the kind of a save problem into the warning text; only the last text, for kinds without
 * one of their own, names the file.
 */
#include "core/SaveWarning.h"

#include "core/CoreTexts.h"

LocalText saveWarning(const SaveProblem &problem)
{
    switch (problem.kind) {
    case SaveProblem::Kind::diskFull:
        return localText(CoreTexts::notSavedDiskFull);
    case SaveProblem::Kind::readOnly:
        return localText(CoreTexts::notSavedReadOnly);
    case SaveProblem::Kind::cannotWrite:
        break;
    }
    return localText(CoreTexts::notSavedCannotWrite, {{"file", problem.fileName}});
}
