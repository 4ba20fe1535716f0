/*
 * Builds the two callbacks through which relinking a video talks to the user. One offers to look
 * for a missing file and returns the picked path; the other asks whether a file of a different
 * length may be linked anyway. Both read the language when they are called, so a dialog follows a
 * language change made after the callbacks were built.
 */
#include "library/ui/RelinkPrompts.h"

#include "app/Settings.h"
#include "app/ui/Question.h"
#include "core/TimeText.h"
#include "library/LibraryTexts.h"
#include "video/ui/PickVideoFile.h"

#include <QPointer>
#include <QWidget>

RelinkPrompts relinkPromptsOver(QWidget *parent, Settings &settings)
{
    // The callbacks can outlive the widget, so they hold a pointer that turns null when it is
    // destroyed. `settings` is captured by plain reference and has to live as long as they do.
    QPointer<QWidget> over(parent);
    RelinkPrompts prompts;
    prompts.pickVideo = [over, &settings](const QString &name) -> QString {
        const Language language = settings.locale();
        if (!askQuestion(
                over,
                "relink-ask",
                fillPlaceholders(LibraryTexts::videoNotFound.in(language), {{"name", name}}),
                LibraryTexts::findVideo,
                LibraryTexts::later,
                language,
                true))
            return {};
        return pickVideoFile(over, {}, language);
    };
    // Linking a video of another length would put every clip at the wrong place: No is the
    // default.
    prompts.acceptLength = [over, &settings](const QString &file, Micros found, Micros stored) {
        const Language language = settings.locale();
        return askQuestion(over,
                           "relink-length",
                           fillPlaceholders(LibraryTexts::lengthDiffers.in(language),
                                            {{"file", file},
                                             {"found", clockTimeText(found)},
                                             {"stored", clockTimeText(stored)}}),
                           LibraryTexts::linkAnyway,
                           LibraryTexts::cancel,
                           language,
                           false);
    };
    return prompts;
}
