#pragma once

#include "reel/MatchReport.h"
#include "reel/Playlist.h"
#include "reel/ReelMaker.h"

#include <functional>
#include <optional>

class MatchRegister;

// One reel of a playlist: resolved against the match's clips when it starts, cut, joined and, when
// asked, its report page written beside it.
struct ReelJobRequest
{
    Playlist playlist;
    QString videoPath;
    Micros videoLength{0}; // zero when unknown
    // For a video still being recorded: how much of it is written. Each clip waits for its end.
    RecordedUpTo recordedUpTo;
    Micros syncOffset{0};
    Micros now{0}; // where a running clip ends
    QString ffmpeg = QStringLiteral("ffmpeg");
    // The reel asked for; the reel made is `ReelResult::output`, beside it when that was taken.
    QString output;
    // The report page in `reelReportFolder(output, language)`, playing the reel's titled clips.
    std::optional<ReportHeading> report;
};

struct ReelJobOutcome
{
    ReelResult reel;
    // Items the reel could not hold: deleted since the playlist was made, outside the video, or
    // after its end.
    int leftOut = 0;
    // The page written, empty when none was asked for or it could not be written.
    QString reportPage;
    bool reportFailed = false;
};

// The folder of a reel's report page: beside the reel, named after it in the page's language.
QString reelReportFolder(const QString &reelPath, Language language);
// `wanted`, or when it or its report folder is already there, the first "name (2).mp4",
// "name (3).mp4"… of which neither is: a reel never replaces a file, and its report folder holds
// only its own clips.
QString unusedReelPath(const QString &wanted, Language language);

// The match is read when the job starts and again for the report once the reel is made.
QCoro::Task<ReelJobOutcome> runReelJob(const MatchRegister &matchRegister,
                                       ReelJobRequest request,
                                       std::function<void(const ReelProgress &)> progress = {},
                                       const CutStop *stop = nullptr);
