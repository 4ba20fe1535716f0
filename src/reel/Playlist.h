#pragma once

#include "app/JsonText.h"
#include "core/TagEvent.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <vector>

// One clip of a playlist, named by the clip's id so that it follows the clip through edits, and
// what the analyst set for it.
struct PlaylistEntry
{
    std::int64_t clipId = 0;
    QString title; // empty: the default title
    // Added before the clip's start and after its end; negative values trim the clip.
    Micros leadIn{0};
    Micros leadOut{0};
    bool fadeAfter = false;

    bool operator==(const PlaylistEntry &) const = default;
};

// Chosen clips in the order they are shown, under a name the analyst gives.
struct Playlist
{
    QString name;
    std::vector<PlaylistEntry> entries;

    bool operator==(const Playlist &) const = default;
};

namespace Playlists {

constexpr Micros kLeadLimit = std::chrono::seconds(10);

// Within ±10 s.
Micros boundedLead(Micros lead);

// A playlist of `clips` in the given order, each with the defaults.
Playlist of(QString name, const std::vector<TagEventPtr> &clips);

Json toJson(const std::vector<Playlist> &playlists);
// The file's shape: an object whose "playlists" is a list. Anything else is not a playlists file.
bool hasShelfShape(const Json &json);
// What can be read of `json`: malformed playlists and entries are left out.
std::vector<Playlist> fromJson(const Json &json);

// A playlist's entry with the clip it names today.
struct Item
{
    PlaylistEntry entry;
    TagEventPtr clip;
};

struct Resolved
{
    std::vector<Item> items;
    // Entries whose clip is no longer in the match (deleted since).
    int missing = 0;
};

Resolved resolve(const Playlist &playlist, const std::vector<TagEventPtr> &events);

} // namespace Playlists
