/*
 * Converts playlists to JSON and back, and pairs their entries with the clips of a match. Reading
 * is forgiving: a bad value falls back to its default, and an entry or playlist is dropped only
 * when it lacks what identifies it. Entries carry a clip's id and never the clip itself, so
 * resolve has to be called again to see later changes to the events.
 */
#include "reel/Playlist.h"

#include "app/JsonNumbers.h"

#include <algorithm>
#include <unordered_map>

namespace Playlists {

namespace {

// The pointer leads into `object` and is good only as long as that value lives unchanged. Null
// means that the key is absent.
const Json *memberOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A missing member and one that is not a string both give an empty text. For a title that means
// the default title; for a playlist's name it means that the playlist is left out.
QString textOf(const Json &object, const char *key)
{
    const Json *value = memberOf(object, key);
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>())
                                       : QString();
}

// A lead that is missing or unreadable counts as zero. The limit is applied on reading too, so
// 60000 in the file becomes 10 s.
Micros leadOf(const Json &object, const char *key)
{
    const Json *value = memberOf(object, key);
    const auto lead = value ? millisecondsFromJson(*value) : std::nullopt;
    return boundedLead(lead.value_or(Micros{0}));
}

// Only the id is required. The fade counts only as a JSON true: a 1 or a "true" in quotes leaves
// it off.
std::optional<PlaylistEntry> entryFromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const Json *id = memberOf(json, "id");
    const auto clipId = id ? truncatedInteger(*id) : std::nullopt;
    if (!clipId)
        return std::nullopt;
    PlaylistEntry entry;
    entry.clipId = *clipId;
    entry.title = textOf(json, "title");
    entry.leadIn = leadOf(json, "leadInMs");
    entry.leadOut = leadOf(json, "leadOutMs");
    const Json *fade = memberOf(json, "fade");
    entry.fadeAfter = fade && fade->is_boolean() && fade->get<bool>();
    return entry;
}

} // namespace

Micros boundedLead(Micros lead)
{
    return std::clamp(lead, -kLeadLimit, kLeadLimit);
}

Playlist of(QString name, const std::vector<TagEventPtr> &clips)
{
    Playlist playlist{std::move(name), {}};
    for (const TagEventPtr &clip : clips)
        playlist.entries.push_back({clip->id, {}, Micros{0}, Micros{0}, false});
    return playlist;
}

Json toJson(const std::vector<Playlist> &playlists)
{
    Json list = Json::array();
    for (const Playlist &playlist : playlists) {
        Json entries = Json::array();
        for (const PlaylistEntry &entry : playlist.entries) {
            // Leads are stored in whole milliseconds, so anything finer is not kept through a
            // save.
            entries.push_back({{"id", entry.clipId},
                               {"title", entry.title.toStdString()},
                               {"leadInMs", toWholeMs(entry.leadIn)},
                               {"leadOutMs", toWholeMs(entry.leadOut)},
                               {"fade", entry.fadeAfter}});
        }
        list.push_back({{"name", playlist.name.toStdString()}, {"clips", std::move(entries)}});
    }
    return {{"version", 1}, {"playlists", std::move(list)}};
}

bool hasShelfShape(const Json &json)
{
    const Json *list = json.is_object() ? memberOf(json, "playlists") : nullptr;
    return list && list->is_array();
}

std::vector<Playlist> fromJson(const Json &json)
{
    std::vector<Playlist> playlists;
    const Json *list = json.is_object() ? memberOf(json, "playlists") : nullptr;
    if (!list || !list->is_array())
        return playlists;
    for (const Json &item : *list) {
        if (!item.is_object())
            continue;
        Playlist playlist{textOf(item, "name"), {}};
        // A blank name drops the playlist with its clips, whereas a missing or malformed clip list
        // leaves a named playlist that is empty.
        if (playlist.name.trimmed().isEmpty())
            continue;
        const Json *clips = memberOf(item, "clips");
        if (clips && clips->is_array()) {
            for (const Json &clip : *clips) {
                if (auto entry = entryFromJson(clip))
                    playlist.entries.push_back(std::move(*entry));
            }
        }
        playlists.push_back(std::move(playlist));
    }
    return playlists;
}

// The playlist's order is kept, and a clip listed twice gives two items. `missing` counts entries,
// not clips: five entries, two of them naming the same deleted clip, give three items and
// `missing` 2.
Resolved resolve(const Playlist &playlist, const std::vector<TagEventPtr> &events)
{
    std::unordered_map<std::int64_t, TagEventPtr> byId;
    for (const TagEventPtr &event : events)
        byId.emplace(event->id, event);
    Resolved resolved;
    for (const PlaylistEntry &entry : playlist.entries) {
        const auto it = byId.find(entry.clipId);
        if (it == byId.end())
            ++resolved.missing;
        else
            resolved.items.push_back({entry, it->second});
    }
    return resolved;
}

} // namespace Playlists
