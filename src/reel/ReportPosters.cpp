/*
 * Takes one still per clip video with ffmpeg, one clip after another, and notes its relative path
 * in the clip's posterFile. The clips come in by value and go back as the changed copy, so a
 * skipped or failed clip is still in the result, in its old place.
 */
#include "reel/ReportPosters.h"

#include "export/FfmpegCutter.h"
#include "export/FfmpegJob.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>

namespace {
// Wide enough for the page's player at its largest; a still of a few dozen kilobytes.
constexpr int kPosterWidth = 640;
} // namespace

// The parameters are values because the coroutine outlives the call that starts it; `posters.stop`
// stays a bare pointer and must live until the task ends.
QCoro::Task<std::vector<Report::Clip>>
withPosters(QString folder, std::vector<Report::Clip> clips, ReportPosters posters)
{
    const QDir report(folder);
    if (posters.ffmpeg.isEmpty() || !report.mkpath(ReportPage::kPostersFolder))
        co_return clips;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        Report::Clip &clip = clips[i];
        if (clip.videoFile.isEmpty())
            continue;
        // Stopping keeps the posters already taken and still returns the full list of clips.
        if (posters.stop && posters.stop->requested())
            break;
        // Numbered by the clip's position, not by posters taken: the third clip gets
        // "posters/003.jpg" even when the first two have no video.
        const QString name = ReportPage::kPostersFolder + QLatin1Char('/')
                             + QStringLiteral("%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0'));
        FfmpegJob job;
        job.program = posters.ffmpeg;
        job.output = report.absoluteFilePath(name);
        job.stop = posters.stop;
        // "-ss" stands before "-i" so that ffmpeg seeks in the input instead of decoding up to the
        // still. A height of -2 keeps the proportions and rounds to an even number.
        job.arguments = {QStringLiteral("-y"),
                         QStringLiteral("-hide_banner"),
                         QStringLiteral("-ss"),
                         formatCutTime(clip.posterAt),
                         QStringLiteral("-i"),
                         report.absoluteFilePath(clip.videoFile),
                         QStringLiteral("-frames:v"),
                         QStringLiteral("1"),
                         QStringLiteral("-vf"),
                         QStringLiteral("scale=%1:-2").arg(kPosterWidth),
                         QStringLiteral("-q:v"),
                         QStringLiteral("4"),
                         job.output};
        const FfmpegOutcome outcome = co_await job.run();
        // A seek past the video's end can finish without writing a picture, so the file is looked
        // for as well.
        if (outcome.end == FfmpegOutcome::End::done && QFileInfo::exists(job.output))
            clip.posterFile = name;
    }
    co_return clips;
}
