#pragma once

#include "app/Micros.h"

#include <QString>

#include <vector>

// A stretch of a video in which its source sent no pictures, as when a recording's camera
// dropped: the time stays in the file, so what comes after lies at its own time, but nothing new
// shows there. Times are the video's.
struct VideoGap
{
    Micros at{0};
    Micros length{0};

    Micros end() const { return at + length; }
    bool operator==(const VideoGap &) const = default;
};

// The gaps of a video are kept beside it, in "{name}.gaps.json" ({"gaps": [{"atMs", "lengthMs"},
// ...]}), named without the video's own suffix: a recording's MPEG-TS and the MP4 it becomes
// share theirs.
namespace VideoGaps {

QString fileFor(const QString &videoPath);
// In order of time; none for a video without the file, or any fault in it.
std::vector<VideoGap> read(const QString &videoPath);
// False when the disk refused.
bool write(const QString &videoPath, const std::vector<VideoGap> &gaps);

} // namespace VideoGaps
