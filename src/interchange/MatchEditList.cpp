/*
 * Converts a tagged match into an edit list and an edit list back into clips on a board. Going
 * out, match times gain the kick-off offset and ratings and stars become labels of reserved
 * groups; coming in, the offset is taken off again and those groups are read back instead of
 * becoming buttons. The import passes over the instances once, counting each one it leaves out
 * under a single reason, while ImportedButtons finds or adds the buttons. Only when all clips are
 * made are the new buttons laid out, the clips sorted and their ids given.
 */
#include "interchange/MatchEditList.h"

#include "interchange/ImportedButtons.h"

#include <cmath>
#include <map>

namespace MatchEditList {

QString sessionStartText(const QDateTime &at)
{
    // "+0700": the offset from UTC, as the suites write it.
    const int offsetMinutes = at.offsetFromUtc() / 60;
    // The sign is written on its own and the digits come from the absolute value, as division
    // would otherwise put a minus into both parts: -210 minutes gives "-0330", 420 gives "+0700".
    // The zeros after zzz stretch milliseconds to six digits.
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz000"))
           + (offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
           + QStringLiteral("%1%2")
                 .arg(std::abs(offsetMinutes) / 60, 2, 10, QLatin1Char('0'))
                 .arg(std::abs(offsetMinutes) % 60, 2, 10, QLatin1Char('0'));
}

EditList fromMatch(const Board &board,
                   const std::vector<TagEventPtr> &events,
                   Micros syncOffset,
                   Micros now,
                   const QString &sessionStart)
{
    EditList list;
    list.startTime = sessionStart;
    const auto seconds = [syncOffset](Micros matchTime) {
        return toSeconds(matchTime + syncOffset);
    };
    for (const TagEventPtr &event : events) {
        EditInstance instance;
        instance.start = seconds(event->start);
        // A clip still running has no final end, so it is cut at `now`, but never before the end
        // it already holds.
        instance.end = seconds(event->open ? std::max(event->end, now) : event->end);
        instance.code = displayName(board, event->category);
        for (const Descriptor &descriptor : event->descriptors) {
            const ButtonDef *button = findButton(board, descriptor.id);
            // A descriptor whose button is no longer on the board keeps its id as the label's
            // text, without a group, so it is not lost from the file.
            const EditLabel label
                = button ? EditLabel{button->group, button->name} : EditLabel{{}, descriptor.id};
            // Compares group and text, not ids, so two buttons of the same group and name give one
            // label.
            if (std::find(instance.labels.begin(), instance.labels.end(), label)
                == instance.labels.end())
                instance.labels.push_back(label);
        }
        // Zero means unrated and writes no label. Only the sign of other values survives the trip,
        // as toMatch reads back 1 or -1.
        if (event->rating != 0)
            instance.labels.push_back({kRatingGroup, event->rating > 0 ? kGood : kNeedsWork});
        if (event->starred)
            instance.labels.push_back({kStarGroup, kStarred});
        instance.freeText = event->note;
        list.instances.push_back(std::move(instance));
    }
    for (const ButtonDef &button : board.buttons)
        if (button.kind == ButtonKind::category)
            list.rows.push_back({button.name, button.color});
    return list;
}

Imported toMatch(const EditList &list, Board board, Micros syncOffset)
{
    Imported imported;
    imported.board = std::move(board);
    imported.sessionStart = list.startTime;
    // Holds a reference to imported.board and remembers how many buttons it had, so the board has
    // to be moved in before this line and not replaced after it.
    ImportedButtons buttons(imported.board, list.rows);
    for (const EditInstance &instance : list.instances) {
        // Inside the switch, `continue` goes on to the next instance while `break` only leaves the
        // switch for the checks below.
        switch (instance.timeProblem) {
        case EditInstance::TimeProblem::unreadable:
            ++imported.unreadableTime;
            continue;
        case EditInstance::TimeProblem::beyondADay:
            ++imported.beyondADay;
            continue;
        case EditInstance::TimeProblem::missing:
            ++imported.incomplete;
            continue;
        case EditInstance::TimeProblem::none:
            break;
        }
        if (instance.code.isEmpty() || !std::isfinite(instance.start)
            || !std::isfinite(instance.end)) {
            ++imported.incomplete;
            continue;
        }
        // With the kick-off at 60 s, a file time of 75 s becomes match time 15 s.
        const Micros start = wholeMsFromSeconds(instance.start) - syncOffset;
        const Micros end = wholeMsFromSeconds(instance.end) - syncOffset;
        // Tested before the order of the two times, so an instance that is both negative and
        // reversed counts once, as negative. A clip whose end equals its start passes both tests.
        if (start < Micros{0} || end < Micros{0}) {
            ++imported.negative;
            continue;
        }
        if (end < start) {
            ++imported.endBeforeStart;
            continue;
        }
        auto event = std::make_shared<TagEvent>();
        // Asked for only after all the checks, so a skipped instance adds no button to the board.
        event->category = buttons.tagFor(instance.code);
        event->start = start;
        event->end = end;
        event->note = instance.freeText;
        for (const EditLabel &label : instance.labels) {
            if (label.group.compare(kRatingGroup, Qt::CaseInsensitive) == 0) {
                if (label.text.compare(kGood, Qt::CaseInsensitive) == 0)
                    event->rating = 1;
                else if (label.text.compare(kNeedsWork, Qt::CaseInsensitive) == 0)
                    event->rating = -1;
                // Any other text in the rating group is dropped without making a button. Of
                // several known ratings the last one holds.
                continue;
            }
            if (label.group.compare(kStarGroup, Qt::CaseInsensitive) == 0) {
                event->starred = label.text.compare(kStarred, Qt::CaseInsensitive) == 0;
                continue;
            }
            const QString labelId = buttons.labelFor(label);
            // Ids are compared because labelFor ignores case: "Press" and "press" of one group are
            // the same button and are kept once.
            const bool already
                = std::any_of(event->descriptors.begin(),
                              event->descriptors.end(),
                              [&labelId](const Descriptor &d) { return d.id == labelId; });
            if (!already)
                event->descriptors.push_back({labelId, start});
        }
        imported.events.push_back(std::move(event));
    }
    // Needs the final number of new buttons, as they all share one size chosen to fit that many.
    buttons.layOutAdded();
    imported.buttonsAdded = buttons.added();
    // The register keeps clips in the order they were tagged: by their start, ties as the file
    // has them. Ids follow that order.
    std::stable_sort(
        imported.events.begin(),
        imported.events.end(),
        [](const TagEventPtr &a, const TagEventPtr &b) { return a->start < b->start; });
    std::int64_t id = 0;
    // The events were created above as non-const objects, so writing the id through the cast is
    // allowed.
    for (TagEventPtr &event : imported.events)
        std::const_pointer_cast<TagEvent>(event)->id = ++id;
    return imported;
}

} // namespace MatchEditList
