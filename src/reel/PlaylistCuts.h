#pragma once

#include "export/ExportItem.h"
#include "reel/Playlist.h"
#include "reel/ReelPlan.h"

// One playlist item as it is cut: where in the video (its leads added, held inside the video),
// its title, and the names the report shows.
struct PlaylistCut
{
    ReelClip reel;
    TagEventPtr clip;
    QString tagName;
    QStringList labelNames;
};

struct PlaylistCuts
{
    std::vector<PlaylistCut> cuts;
    // Items with nothing inside the video.
    int outsideTheVideo = 0;
};

struct CutSource
{
    Micros syncOffset{0};
    Micros now{0};         // where a running clip ends
    Micros videoLength{0}; // zero when unknown
    NameLookup name;
};

PlaylistCuts playlistCuts(const std::vector<Playlists::Item> &items, const CutSource &source);
