/*
 * Makes a reel by cutting each clip to a part of its own with ffmpeg, joining the parts and moving
 * the result to its final name. Everything is prepared in a temporary folder that is deleted when
 * make ends, so only what is moved out of it remains. Steps run one after another, and the first
 * that fails or is stopped ends the job with its reason in the result.
 */
#include "reel/ReelMaker.h"

#include "app/FileWriter.h"

#include "export/ChildProcess.h"
#include "reel/TitleBand.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

bool writeText(const QString &path, const QString &text)
{
    return static_cast<bool>(FileWriter::write(path, text.toUtf8()));
}

// Runs one step of the reel; false when the reel ends there, with `result` saying how: stopped,
// or ffmpeg's last lines.
QCoro::Task<bool> runStep(
    QString program, QStringList arguments, QString folder, const CutStop *stop, ReelResult &result)
{
    // Named, never a temporary inside co_await (GCC 12 destroys such temporaries twice).
    FfmpegJob job;
    job.program = std::move(program);
    job.arguments = std::move(arguments);
    job.workingFolder = std::move(folder);
    job.stop = stop;
    const FfmpegOutcome outcome = co_await job.run();
    // Success leaves `result` untouched, so the caller can go on to the next step with it.
    switch (outcome.end) {
    case FfmpegOutcome::End::done:
        co_return true;
    case FfmpegOutcome::End::stopped:
        result.end = ReelResult::End::stopped;
        co_return false;
    case FfmpegOutcome::End::notStarted:
    case FfmpegOutcome::End::failed:
        break;
    }
    // `end` is not set for a failure; it keeps the value it had, and the log and problem tell what
    // happened.
    result.log = outcome.log;
    if (outcome.diskFull)
        result.problem = ReelResult::Problem::diskFull;
    co_return false;
}

} // namespace

// Counted from 1 and padded to three digits, so that names sort in the reel's order: index 0 is
// "001.mp4", index 11 is "012.mp4".
QString ReelMaker::keptPartName(int index)
{
    return QStringLiteral("%1.mp4").arg(index + 1, 3, 10, QLatin1Char('0'));
}

// Keeps the order of the clips that fit. `leftOut` is set afresh, not added to.
std::vector<ReelClip>
ReelMaker::fitToVideo(std::vector<ReelClip> clips, Micros videoLength, int &leftOut)
{
    leftOut = 0;
    std::vector<ReelClip> fitted;
    for (ReelClip &clip : clips) {
        if (auto inside = ReelPlan::fitted(std::move(clip), videoLength))
            fitted.push_back(std::move(*inside));
        else
            ++leftOut;
    }
    return fitted;
}

// The coroutine keeps its own copies of the arguments, but `stop` and the maker itself are only
// pointed to and must last until the task ends.
QCoro::Task<ReelResult> ReelMaker::make(QString video,
                                        std::vector<ReelClip> clips,
                                        QString output,
                                        Micros videoLength,
                                        std::function<void(const ReelProgress &)> progress,
                                        const CutStop *stop) const
{
    ReelResult result;
    result.output = output;
    // From here on indexes, part names and `total` count only the clips that fit.
    clips = fitToVideo(std::move(clips), videoLength, result.clipsPastTheEnd);
    if (clips.empty()) {
        result.problem = ReelResult::Problem::nothingInside;
        result.log = QStringLiteral("No clip lies inside the video.");
        co_return result;
    }
    // Named, never a temporary inside co_await (GCC 12 destroys such temporaries twice).
    const FfmpegCutter cutter(m_ffmpeg);
    // Asked before the video is looked at, so that an ffmpeg that does not start is told apart
    // from a video it finds no picture in.
    const std::optional<QString> version = co_await cutter.version();
    if (!version) {
        result.problem = ReelResult::Problem::ffmpeg;
        result.log = QStringLiteral("Could not launch ffmpeg (%1).").arg(m_ffmpeg);
        co_return result;
    }
    // The title bands and the stills' drawings are drawn at the size of the video's pictures.
    const FfmpegCutter::Description described = co_await cutter.describe(video);
    const std::optional<QSize> picture = described.pictureSize;
    if (!picture) {
        result.log = QStringLiteral("ffmpeg does not find a picture in %1.")
                         .arg(QFileInfo(video).fileName());
        co_return result;
    }
    // Beside the reel, so that the join is a rename-free copy on the same disk.
    QTemporaryDir work(
        QFileInfo(output).absoluteDir().filePath(QStringLiteral(".kavrin-reel-XXXXXX")));
    if (!work.isValid()) {
        result.log = QStringLiteral("The reel's work folder could not be made beside %1.")
                         .arg(QFileInfo(output).fileName());
        co_return result;
    }
    const QString videoPath = QFileInfo(video).absoluteFilePath();
    QElapsedTimer clock;
    clock.start();
    const int total = static_cast<int>(clips.size());
    for (int i = 0; i < total; ++i) {
        if (progress) {
            std::optional<std::chrono::seconds> left;
            // The average time of the finished clips, times the clips still to do: 2 of 6 done in
            // 30 s gives 30000 * 4 / 2 / 1000 = 60 s. The first clip has no average yet, and
            // dividing by `i` would fail.
            if (i > 0)
                left = std::chrono::seconds(clock.elapsed() * (total - i) / i / 1000);
            progress({i, total, left});
        }
        const ReelClip &clip = clips[static_cast<std::size_t>(i)];
        const std::function<bool()> stopped = [stop] {
            return stop && stop->requested();
        };
        // Waits only for this clip's end, so the early clips of a video still being recorded can
        // be cut while the later ones are not there yet. Giving up the wait counts as a stop, not
        // as a failure.
        const bool recorded = co_await waitUntilRecorded(m_recordedUpTo, clip.end, stopped);
        if (!recorded) {
            result.end = ReelResult::End::stopped;
            co_return result;
        }
        // The band and the drawings have to be in the work folder before ffmpeg starts on this
        // clip. An empty band means that it could not be drawn.
        const QByteArray band = TitleBand::png(clip.title, *picture);
        if (band.isEmpty() || !FileWriter::write(work.filePath(ReelPlan::titleImage(i)), band)) {
            result.log = QStringLiteral("A title could not be written.");
            co_return result;
        }
        for (std::size_t s = 0; s < clip.stills.size(); ++s) {
            if (!writeDrawingPicture(clip.stills[s].drawings,
                                     *picture,
                                     work.filePath(ReelPlan::stillImage(i, static_cast<int>(s))))) {
                result.log = QStringLiteral("A drawing could not be written.");
                co_return result;
            }
        }
        const QStringList cut = ReelPlan::cutArguments(clips,
                                                       i,
                                                       videoPath,
                                                       work.path(),
                                                       FfmpegCutter::kDefaultCrf,
                                                       described.audio,
                                                       described.seekLead);
        const QString folder = work.path();
        const bool cutDone = co_await runStep(m_ffmpeg, cut, folder, stop, result);
        if (!cutDone)
            co_return result;
        // Raised only after a finished cut: if the third clip fails, this stays at 2.
        result.clipsCut = i + 1;
    }
    // Every clip is cut at this point, but the join is still to come, so a full count does not yet
    // mean that the reel exists.
    if (progress)
        progress({total, total, std::chrono::seconds(0)});
    if (!writeText(work.filePath(ReelPlan::kConcatList), ReelPlan::concatList(total))
        || !writeText(work.filePath(ReelPlan::kChapters), ReelPlan::chapters(clips))) {
        result.log = QStringLiteral("The list of parts could not be written.");
        co_return result;
    }
    // Written beside the reel first: a join that fails or is stopped leaves no reel behind.
    const QString joined = work.filePath(QStringLiteral("reel.mp4"));
    const QStringList join = ReelPlan::joinArguments(work.path(), joined);
    const QString folder = work.path();
    const bool joinDone = co_await runStep(m_ffmpeg, join, folder, stop, result);
    if (!joinDone)
        co_return result;
    // QFile::rename does not replace an existing file, so the old one has to go first. It goes
    // only after the join is done, so a failed join leaves it in place.
    QFile::remove(output);
    if (!QFile::rename(joined, output)) {
        result.log = QStringLiteral("%1 could not be written.").arg(QFileInfo(output).fileName());
        co_return result;
    }
    // Set before the parts are moved: keeping them is an extra, and a part that cannot be kept
    // does not turn a made reel into a failed one.
    result.end = ReelResult::End::made;
    if (!m_partsFolder.isEmpty() && QDir().mkpath(m_partsFolder)) {
        const QDir parts(m_partsFolder);
        for (int i = 0; i < total; ++i) {
            const QString kept = parts.filePath(keptPartName(i));
            QFile::remove(kept);
            // Moved out now, as the work folder takes any part still in it along when it is
            // deleted. Only moves that succeed are counted.
            if (QFile::rename(work.filePath(ReelPlan::partFile(i)), kept))
                ++result.partsKept;
        }
    }
    co_return result;
}
