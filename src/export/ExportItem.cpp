/*
 * Turns tagged events into the numbered list of clips to cut. Each event is filtered by the picked
 * set, shifted from match time to file time, clamped to the video and then copied with its display
 * names, so later changes to the event do not reach the item.
 */
#include "export/ExportItem.h"

#include <algorithm>

std::vector<ExportItem> buildExportItems(const std::vector<TagEventPtr> &events,
                                         const std::optional<std::set<TagEventPtr>> &picked,
                                         Micros syncOffset,
                                         Micros now,
                                         std::optional<Micros> videoDuration,
                                         const NameLookup &name)
{
    std::vector<ExportItem> items;
    for (const TagEventPtr &event : events) {
        if (picked && !picked->count(event))
            continue;
        // An event at 10 s with an offset of -12 s would start at -2 s and is held at 0.
        const Micros fileStart = std::max(Micros{0}, event->start + syncOffset);
        Micros fileEnd = (event->open ? now : event->end) + syncOffset;
        if (videoDuration && *videoDuration < fileEnd)
            fileEnd = *videoDuration;
        // Catches events wholly before the file's start or after its end, as well as empty ones.
        if (fileStart >= fileEnd)
            continue;
        ExportItem item;
        // Counts the items kept so far, not the events visited.
        item.number = static_cast<int>(items.size()) + 1;
        item.event = *event;
        item.tagName = name(event->category);
        for (const Descriptor &descriptor : event->descriptors) {
            item.labelIds << descriptor.id;
            item.labelNames << name(descriptor.id);
        }
        item.fileStart = fileStart;
        item.fileEnd = fileEnd;
        items.push_back(std::move(item));
    }
    return items;
}
