/*
 * Turns playlist items into the stretches of video to cut, in the playlist's order. Each item ends
 * up either in `cuts` or in the `outsideTheVideo` count.
 */
#include "reel/PlaylistCuts.h"

PlaylistCuts playlistCuts(const std::vector<Playlists::Item> &items, const CutSource &source)
{
    PlaylistCuts result;
    for (const Playlists::Item &item : items) {
        // The export's own reckoning of a clip's file times, before this item's leads.
        const std::vector<ExportItem> exported = buildExportItems(
            {item.clip}, std::nullopt, source.syncOffset, source.now, std::nullopt, source.name);
        if (exported.empty()) {
            ++result.outsideTheVideo;
            continue;
        }
        const ExportItem &clip = exported.front();
        // A positive lead lengthens the clip at either end. A clip at 100 to 110 s with a lead-in
        // of 3 s and a lead-out of -2 s is cut from 97 to 108 s.
        ReelClip reel{clip.fileStart - item.entry.leadIn,
                      clip.fileEnd + item.entry.leadOut,
                      item.entry.title.trimmed().isEmpty()
                          ? ReelPlan::defaultTitle(clip.tagName, clip.labelNames, item.clip->start)
                          : item.entry.title,
                      item.entry.fadeAfter};
        auto inside = ReelPlan::fitted(std::move(reel), source.videoLength);
        if (!inside) {
            ++result.outsideTheVideo;
            continue;
        }
        // Looked up with the fitted bounds, so the leads and the video's limits are already
        // counted in.
        for (const Still *still : stillsInCut(*item.clip, inside->start, inside->end))
            inside->stills.push_back(*still);
        result.cuts.push_back({std::move(*inside), item.clip, clip.tagName, clip.labelNames});
    }
    return result;
}
