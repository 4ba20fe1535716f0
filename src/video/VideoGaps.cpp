/*
 * Turns a video's gaps into a JSON file and back, with both directions taking the path from one
 * function. Reading checks and sorts what it finds, so writing keeps the caller's order.
 */
#include "video/VideoGaps.h"

#include "app/JsonNumbers.h"
#include "app/JsonStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace VideoGaps {

namespace {
// More than any match's drops; a file with more is not one of ours.
constexpr std::size_t kMostGaps = 10'000;
} // namespace

// Only the last suffix goes: "cup.final.ts" and "cup.final.mp4" both give "cup.final.gaps.json".
QString fileFor(const QString &videoPath)
{
    const QFileInfo video(videoPath);
    return video.dir().filePath(video.completeBaseName() + QStringLiteral(".gaps.json"));
}

std::vector<VideoGap> read(const QString &videoPath)
{
    const Json stored = JsonStore(fileFor(videoPath)).read();
    const auto list = stored.find("gaps");
    if (list == stored.end() || !list->is_array() || list->size() > kMostGaps)
        return {};
    std::vector<VideoGap> gaps;
    for (const Json &entry : *list) {
        // A malformed entry is skipped alone; the others still count.
        if (!entry.is_object() || !entry.contains("atMs") || !entry.contains("lengthMs"))
            continue;
        const std::optional<Micros> at = millisecondsFromJson(entry["atMs"]);
        const std::optional<Micros> length = millisecondsFromJson(entry["lengthMs"]);
        // A gap may start at 0, but one of no length is dropped.
        if (at && length && *at >= Micros{0} && *length > Micros{0})
            gaps.push_back({*at, *length});
    }
    std::sort(
        gaps.begin(), gaps.end(), [](const VideoGap &a, const VideoGap &b) { return a.at < b.at; });
    return gaps;
}

// An empty list is written as an empty array, which reads back as no gaps.
bool write(const QString &videoPath, const std::vector<VideoGap> &gaps)
{
    Json list = Json::array();
    for (const VideoGap &gap : gaps)
        list.push_back({{"atMs", toWholeMs(gap.at)}, {"lengthMs", toWholeMs(gap.length)}});
    return JsonStore(fileFor(videoPath)).write(Json{{"gaps", std::move(list)}});
}

} // namespace VideoGaps
