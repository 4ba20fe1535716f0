#pragma once

#include "core/TagEvent.h"

#include <QString>

#include <vector>

// A clip of the register as the tests lay them out: its id, tag, times and labels, and what the
// analyst marked on it.
inline TagEventPtr clip(std::int64_t id,
                        const char *category,
                        Micros start,
                        Micros end,
                        std::vector<const char *> labels = {},
                        QString note = {},
                        int rating = 0,
                        bool starred = false)
{
    auto event = std::make_shared<TagEvent>();
    event->id = id;
    event->category = QString::fromLatin1(category);
    event->start = start;
    event->end = end;
    for (const char *label : labels)
        event->descriptors.push_back({QString::fromLatin1(label), start});
    event->note = std::move(note);
    event->rating = rating;
    event->starred = starred;
    return event;
}
