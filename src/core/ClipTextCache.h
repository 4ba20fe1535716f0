#pragma once

#include "core/TagEvent.h"

#include <cstdint>
#include <string>
#include <vector>

// The JSON text of each clip as last written, so that saving a large match every second encodes
// only the clips that changed since. Entries follow the register's order, so the usual change (a
// press adds a clip at the end) costs one comparison per clip; a clip is known by its identity and
// checked by its revision, and holding it keeps its address from going to another clip.
class ClipTextCache
{
public:
    // Appends the clips' texts separated by commas. A running clip's end depends on `now`, so its
    // text is always made afresh.
    void appendAll(std::string &out, const std::vector<TagEventPtr> &clips, Micros now);
    // Fills the cache for clips that nobody else holds yet, e.g. on the thread that read them.
    void remember(const std::vector<TagEventPtr> &clips);

private:
    struct Entry
    {
        TagEventPtr clip;
        std::uint64_t revision = 0;
        std::string text;
    };
    static Entry encoded(const TagEventPtr &clip);
    // Lines the entries up with `clips`: kept where they still stand, moved where the order
    // changed, new for clips not seen before.
    void alignWith(const std::vector<TagEventPtr> &clips);

    std::vector<Entry> m_entries;
};
