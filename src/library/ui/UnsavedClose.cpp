/*
 * Decides whether the window can close by looping until the open match is saved, a copy is
 * written, or the user chooses to close anyway or to stay. Each round tries the normal save again
 * before asking, so a cause that has gone away in the meantime ends the loop without another
 * question.
 */
#include "library/ui/UnsavedClose.h"

#include "app/Settings.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/Question.h"
#include "library/LibraryReasons.h"
#include "library/LibraryTexts.h"
#include "library/MatchDesk.h"

bool mayCloseWithOpenMatch(QWidget *window, MatchDesk &desk, Settings &settings)
{
    // The order has to match the list of choices given to askChoice, because its result is
    // compared with these values as an index.
    enum Answer { closeAnyway, saveCopy, cancel };
    while (!desk.keepOpenMatch()) {
        const Language language = settings.locale();
        const auto problem = desk.saveProblem();
        const QString reason = problem ? libraryReason(*problem)(language) : QString();
        const std::size_t answer = askChoice(
            window,
            "unsaved-close",
            fillPlaceholders(LibraryTexts::unsavedClose.in(language), {{"reason", reason}}),
            {{LibraryTexts::closeAnyway, "close"},
             {LibraryTexts::saveCopy, "copy"},
             {LibraryTexts::cancel, "cancel"}},
            language,
            cancel);
        if (answer == closeAnyway)
            return true;
        if (answer == cancel)
            return false;
        const QString path
            = FileDialogs::saveFile(window,
                                    {.title = LibraryTexts::saveCopy.in(language),
                                     .start = desk.library().inLastVideoFolder(
                                         desk.openInfo().name + QStringLiteral(".kavrin-match")),
                                     .filter = LibraryTexts::shareFilter.in(language)},
                                    language);
        // A dismissed file dialog or a failed copy goes back to the top of the loop, not out of
        // it.
        if (!path.isEmpty() && desk.saveCopyOfOpenMatch(path))
            return true;
    }
    return true;
}
