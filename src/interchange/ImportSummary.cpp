/*
 * Builds the message shown after an import: how many clips came in and, if some were skipped, how
 * many and why. The counts are copied out at once and the sentence is put together per language,
 * so the import result need not outlive the call.
 */
#include "interchange/ImportSummary.h"

#include "interchange/InterchangeTexts.h"

LocalText importSummary(const MatchEditList::Imported &imported, const QString &name)
{
    return [count = static_cast<long long>(imported.events.size()),
            endBeforeStart = imported.endBeforeStart,
            negative = imported.negative,
            incomplete = imported.incomplete,
            unreadableTime = imported.unreadableTime,
            beyondADay = imported.beyondADay,
            skipped = imported.skipped(),
            name](Language language) {
        if (skipped == 0)
            return fillPlaceholders(
                InterchangeTexts::imported.in(language),
                {{"clips", InterchangeTexts::clips.in(language, count)}, {"name", name}});
        QStringList reasons;
        // Inside this loop count is the number for one reason and hides the clip count of the same
        // name, which applies again after it.
        for (auto [count, reason] : {std::pair{endBeforeStart, InterchangeTexts::endBeforeStart},
                                     {negative, InterchangeTexts::beforeKickOff},
                                     {incomplete, InterchangeTexts::incomplete},
                                     {unreadableTime, InterchangeTexts::unreadableTime},
                                     {beyondADay, InterchangeTexts::beyondADay}})
            if (count > 0)
                reasons << (skipped == count
                                ? reason.in(language)
                                : QStringLiteral("%1 %2").arg(count).arg(reason.in(language)));
        return fillPlaceholders(InterchangeTexts::importedSkipped.in(language),
                                {{"clips", InterchangeTexts::clips.in(language, count)},
                                 {"name", name},
                                 {"skipped", QString::number(skipped)},
                                 {"reasons", reasons.join(QStringLiteral(", "))}});
    };
}
