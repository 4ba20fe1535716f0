/*
 * Turns a tag event into its match file text and back, and into a short line for diagnostics. The
 * writer appends JSON piece by piece and omits flags, rating and note when they are unset, so the
 * reader treats those members as optional; the two must stay in step. Times are microseconds in
 * memory and whole milliseconds in the file. The reader refuses an event whose basic members have
 * the wrong kind, but is lenient with flags and stills.
 */
#include "core/TagEventJson.h"

#include "app/JsonNumbers.h"
#include "core/StillJson.h"
#include "core/TimeText.h"

#include <QStringList>

#include <algorithm>

// Text is added behind whatever `out` already holds, which is never cleared, so a caller can join
// many events in one string. Separators between events are the caller's task.
void appendTagEventJson(std::string &out, const TagEvent &event, std::optional<Micros> runningUntil)
{
    // Taking the larger value keeps a running clip from shrinking: a stored end of 70 s with a
    // match time of 75 s is written as 75000, with 65 s it stays 70000. The event itself is not
    // changed.
    Micros end = event.end;
    if (event.open && runningUntil)
        end = std::max(end, *runningUntil);

    out += "{\"id\":";
    out += std::to_string(event.id);
    out += ",\"category\":";
    // Category, note and label ids can hold quotes or line breaks, so they go through
    // appendJsonString, which also supplies the surrounding quotes.
    appendJsonString(out, event.category.toStdString());
    out += ",\"startMs\":";
    out += std::to_string(toWholeMs(event.start));
    out += ",\"endMs\":";
    out += std::to_string(toWholeMs(end));
    if (event.open)
        out += ",\"open\":true";
    if (event.rating != 0) {
        out += ",\"rating\":";
        out += std::to_string(event.rating);
    }
    if (event.starred)
        out += ",\"starred\":true";
    if (!event.note.isEmpty()) {
        out += ",\"note\":";
        appendJsonString(out, event.note.toStdString());
    }
    out += ",\"descriptors\":[";
    for (std::size_t i = 0; i < event.descriptors.size(); ++i) {
        // The comma precedes every entry but the first. Without labels the list is still written,
        // as [].
        if (i > 0)
            out.push_back(',');
        out += "{\"id\":";
        appendJsonString(out, event.descriptors[i].id.toStdString());
        out += ",\"atMs\":";
        out += std::to_string(toWholeMs(event.descriptors[i].at));
        out.push_back('}');
    }
    out.push_back(']');
    // No comma is put before this call, so appendStillsJson has to bring its own when it writes a
    // member.
    appendStillsJson(out, event.stills);
    out.push_back('}');
}

std::string tagEventJsonText(const TagEvent &event, std::optional<Micros> runningUntil)
{
    std::string out;
    appendTagEventJson(out, event, runningUntil);
    return out;
}

Result<TagEventPtr> tagEventFromJson(const Json &object, int *stillPartsLeftOut)
{
    using Failure = Result<TagEventPtr>;
    if (!object.is_object())
        return Failure::failure(QStringLiteral("An event is not an object"));
    // Gives null for an absent key only. A key that holds a JSON null is found, so "rating":null
    // fails the number test below instead of counting as absent.
    auto member = [&object](const char *key) -> const Json * {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    };

    auto event = std::make_shared<TagEvent>();
    const Json *id = member("id");
    const Json *category = member("category");
    const Json *start = member("startMs");
    const Json *end = member("endMs");
    // These kind tests must stay ahead of the conversions below, whose results are dereferenced
    // directly.
    if (!id || !id->is_number() || !category || !category->is_string() || !start
        || !start->is_number() || !end || !end->is_number())
        return Failure::failure(QStringLiteral("An event lacks its id, category or times"));
    event->id = *truncatedInteger(*id);
    event->category = QString::fromStdString(category->get<std::string>());
    event->start = *millisecondsFromJson(*start);
    event->end = *millisecondsFromJson(*end);

    const Json *open = member("open");
    // A flag of another kind, such as "open":1, reads as false and does not refuse the event.
    event->open = open && open->is_boolean() && open->get<bool>();
    const Json *starred = member("starred");
    event->starred = starred && starred->is_boolean() && starred->get<bool>();

    if (const Json *rating = member("rating")) {
        if (!rating->is_number())
            return Failure::failure(QStringLiteral("An event's rating is not a number"));
        // Clamped while still 64 bits wide, so that a huge number cannot wrap in the cast to int:
        // 5 becomes 1 and -7 becomes -1.
        event->rating
            = static_cast<int>(std::clamp<std::int64_t>(*truncatedInteger(*rating), -1, 1));
    }
    if (const Json *note = member("note")) {
        if (!note->is_string())
            return Failure::failure(QStringLiteral("An event's note is not a text"));
        event->note = QString::fromStdString(note->get<std::string>());
    }
    if (const Json *descriptors = member("descriptors")) {
        if (!descriptors->is_array())
            return Failure::failure(QStringLiteral("An event's labels are not a list"));
        for (const Json &entry : *descriptors) {
            // For an entry that is no object these are default iterators, which must not be
            // compared or dereferenced; the condition below therefore tests is_object() first.
            const auto labelId = entry.is_object() ? entry.find("id") : Json::const_iterator();
            const auto at = entry.is_object() ? entry.find("atMs") : Json::const_iterator();
            if (!entry.is_object() || labelId == entry.end() || !labelId->is_string()
                || at == entry.end() || !at->is_number())
                return Failure::failure(QStringLiteral("An event's label is malformed"));
            event->descriptors.push_back(
                {QString::fromStdString(labelId->get<std::string>()), *millisecondsFromJson(*at)});
        }
    }
    if (const Json *stills = member("stills")) {
        StillsReading reading = stillsFromJson(*stills);
        event->stills = std::move(reading.stills);
        // Added to, not set, so one counter can run over many events; the caller starts it at
        // zero.
        if (stillPartsLeftOut)
            *stillPartsLeftOut += reading.leftOut;
    }
    return TagEventPtr(std::move(event));
}

QString tagEventText(const TagEvent &event)
{
    QStringList labels;
    for (const auto &descriptor : event.descriptors)
        labels << descriptor.id;
    // The id is filled in first and the five texts in one call, so a category that contains "%3"
    // is not taken for a placeholder.
    return QStringLiteral("TagEvent#%1(%2 %3-%4%5 [%6])")
        .arg(event.id)
        .arg(event.category,
             shortTimeText(event.start),
             shortTimeText(event.end),
             event.open ? QStringLiteral(" OPEN") : QString(),
             labels.join(QLatin1Char(',')));
}
