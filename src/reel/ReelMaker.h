#pragma once

#include "export/FfmpegCutter.h"
#include "export/RecordedEnd.h"
#include "reel/ReelPlan.h"

#include <chrono>
#include <functional>
#include <optional>

// How far a reel has come: clips cut of all, and the time left as the clips so far suggest.
struct ReelProgress
{
    int cut = 0;
    int total = 0;
    std::optional<std::chrono::seconds> left;
};

struct ReelResult
{
    enum class End { made, failed, stopped };
    End end = End::failed;
    // Why a reel failed before ffmpeg cut anything; `other` is told by the log.
    enum class Problem { none, ffmpeg, nothingInside, diskFull, other };
    Problem problem = Problem::none;
    QString output;
    int clipsCut = 0;
    // Clips left out because the video ends before them.
    int clipsPastTheEnd = 0;
    // Titled clips moved into the parts folder after the reel was made.
    int partsKept = 0;
    // What went wrong: the last lines ffmpeg wrote, or why it could not run.
    QString log;
};

// Makes one MP4 of a playlist: each clip cut exactly as the export cuts, its title drawn for its
// first seconds and faded where asked, then all joined without a second encode, with a chapter per
// clip named by its title. Everything between is written to a work folder beside the reel and
// removed; a reel that was not made whole leaves no file.
class ReelMaker
{
public:
    explicit ReelMaker(QString ffmpeg)
        : m_ffmpeg(std::move(ffmpeg))
    {}

    // Once the reel is made, its titled clips are moved into `folder` as 001.mp4, 002.mp4 and on,
    // rather than removed: a page can play them one by one.
    void keepPartsIn(QString folder) { m_partsFolder = std::move(folder); }
    static QString keptPartName(int index);
    // For a video still being recorded: each clip is cut once its end is written.
    void waitForRecording(RecordedUpTo recordedUpTo) { m_recordedUpTo = std::move(recordedUpTo); }

    // The clips that lie in a video of that length (unknown when zero): a clip that runs past the
    // end is cut at the end, one that starts after it is left out and counted.
    static std::vector<ReelClip>
    fitToVideo(std::vector<ReelClip> clips, Micros videoLength, int &leftOut);

    QCoro::Task<ReelResult> make(QString video,
                                 std::vector<ReelClip> clips,
                                 QString output,
                                 Micros videoLength,
                                 std::function<void(const ReelProgress &)> progress = {},
                                 const CutStop *stop = nullptr) const;

private:
    QString m_ffmpeg;
    QString m_partsFolder;
    RecordedUpTo m_recordedUpTo;
};
