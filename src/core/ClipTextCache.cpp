/*
 * Builds the comma-separated JSON of a clip list, encoding again only the finished clips that need
 * it. appendAll first calls alignWith, so that entry i belongs to clip i, then refreshes and
 * appends the entries in one pass. A running clip is written straight to the output with the
 * current time.
 */
#include "core/ClipTextCache.h"

#include "core/TagEventJson.h"

#include <unordered_map>

ClipTextCache::Entry ClipTextCache::encoded(const TagEventPtr &clip)
{
    Entry entry{clip, clip->revision, {}};
    if (!clip->open)
        appendTagEventJson(entry.text, *clip, std::nullopt);
    return entry;
}

void ClipTextCache::remember(const std::vector<TagEventPtr> &clips)
{
    m_entries.clear();
    m_entries.reserve(clips.size());
    for (const TagEventPtr &clip : clips)
        m_entries.push_back(encoded(clip));
}

void ClipTextCache::alignWith(const std::vector<TagEventPtr> &clips)
{
    std::size_t same = 0;
    while (same < m_entries.size() && same < clips.size() && m_entries[same].clip == clips[same])
        ++same;
    // The old entries all still stand, so only clips added at the end need encoding.
    if (same == m_entries.size()) {
        for (std::size_t i = same; i < clips.size(); ++i)
            m_entries.push_back(encoded(clips[i]));
        return;
    }
    if (same == clips.size()) {
        m_entries.resize(same);
        return;
    }
    // A clip was deleted, restored or moved: find each clip's old entry by identity.
    std::unordered_map<const TagEvent *, std::size_t> oldIndex;
    oldIndex.reserve(m_entries.size() - same);
    for (std::size_t i = same; i < m_entries.size(); ++i)
        oldIndex.emplace(m_entries[i].clip.get(), i);
    std::vector<Entry> aligned;
    aligned.reserve(clips.size());
    for (std::size_t i = 0; i < same; ++i)
        aligned.push_back(std::move(m_entries[i]));
    for (std::size_t i = same; i < clips.size(); ++i) {
        const auto found = oldIndex.find(clips[i].get());
        // An entry is moved out when found, so this relies on a clip appearing only once in the
        // list.
        aligned.push_back(found != oldIndex.end() ? std::move(m_entries[found->second])
                                                  : encoded(clips[i]));
    }
    m_entries = std::move(aligned);
}

void ClipTextCache::appendAll(std::string &out, const std::vector<TagEventPtr> &clips, Micros now)
{
    alignWith(clips);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        Entry &entry = m_entries[i];
        if (entry.clip->open) {
            appendTagEventJson(out, *entry.clip, now);
            continue;
        }
        // The text is empty if the clip was still running when its entry was made, so it is
        // encoded once the clip has closed, even at the same revision.
        if (entry.revision != entry.clip->revision || entry.text.empty()) {
            entry = encoded(entry.clip);
        }
        out += entry.text;
    }
}
