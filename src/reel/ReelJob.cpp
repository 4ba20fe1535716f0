/*
 * Carries a playlist through to a finished reel and, when asked, its report page. Entries are
 * resolved to clips, clips become cuts, and the cuts go to ReelMaker. The output name is settled
 * before the maker starts, because the report folder that keeps the parts is named after it. The
 * report comes last, as it needs to know how many parts were kept.
 */
#include "reel/ReelJob.h"

#include "core/MatchRegister.h"
#include "reel/PlaylistCuts.h"
#include "reel/ReelTexts.h"

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>

// Only the last suffix is dropped: "cup.final.mp4" gives the name "cup.final".
QString reelReportFolder(const QString &reelPath, Language language)
{
    const QFileInfo reel(reelPath);
    return reel.absoluteDir().filePath(fillPlaceholders(ReelTexts::reportFolder.in(language),
                                                        {{"name", reel.completeBaseName()}}));
}

QString unusedReelPath(const QString &wanted, Language language)
{
    const auto free = [language](const QString &path) {
        return !QFileInfo::exists(path) && !QFileInfo::exists(reelReportFolder(path, language));
    };
    if (free(wanted))
        return wanted;
    const QFileInfo reel(wanted);
    // Counting goes on until both names are free: if "a.mp4" exists and "a (2).mp4" already has a
    // report folder, the reel becomes "a (3).mp4".
    for (int copy = 2;; ++copy) {
        const QString candidate = reel.absoluteDir().filePath(
            QStringLiteral("%1 (%2).%3").arg(reel.completeBaseName()).arg(copy).arg(reel.suffix()));
        if (free(candidate))
            return candidate;
    }
}

// The request is held by value, but the register and `stop` are only referred to and must outlive
// the task.
QCoro::Task<ReelJobOutcome> runReelJob(const MatchRegister &matchRegister,
                                       ReelJobRequest request,
                                       std::function<void(const ReelProgress &)> progress,
                                       const CutStop *stop)
{
    const NameLookup name = [&matchRegister](const QString &id) {
        return matchRegister.buttonName(id);
    };
    // Resolved now: clips deleted since the playlist was made are left out and counted.
    const Playlists::Resolved resolved
        = Playlists::resolve(request.playlist, matchRegister.events());
    const PlaylistCuts cuts = playlistCuts(
        resolved.items, {request.syncOffset, request.now, request.videoLength, name});
    std::vector<ReelClip> clips;
    for (const PlaylistCut &cut : cuts.cuts)
        clips.push_back(cut.reel);
    // Without a report nothing is written beside the reel; its language names no folder then.
    const Language language = request.report ? request.report->language : Language::en;
    const QString output = unusedReelPath(request.output, language);
    const QString folder = reelReportFolder(output, language);
    ReelMaker maker(request.ffmpeg);
    maker.waitForRecording(request.recordedUpTo);
    if (request.report)
        maker.keepPartsIn(QDir(folder).filePath(ReportPage::kClipsFolder));

    ReelJobOutcome outcome;
    // Every argument named: GCC 12 destroys temporaries inside a co_await twice.
    outcome.reel = co_await maker.make(
        request.videoPath, clips, output, request.videoLength, progress, stop);
    // The three counts never overlap, as each step sees only what the one before let through: 2
    // deleted, 1 outside and 1 past the end make 4.
    outcome.leftOut = resolved.missing + cuts.outsideTheVideo + outcome.reel.clipsPastTheEnd;
    if (outcome.reel.end != ReelResult::End::made || !request.report)
        co_return outcome;
    // The paths are relative to the page's folder, with the first clip as "001.mp4" inside
    // kClipsFolder.
    const int kept = outcome.reel.partsKept;
    std::vector<Report::Clip> reportList = reportClips(cuts.cuts, [kept](int index) {
        return index < kept
                   ? ReportPage::kClipsFolder + QLatin1Char('/') + ReelMaker::keptPartName(index)
                   : QString();
    });
    const ReportPosters posters{request.ffmpeg, stop};
    const std::optional<QString> page = co_await writeMatchReport(
        folder, matchRegister, *request.report, std::move(reportList), posters);
    // A page that could not be written does not undo the reel: `outcome.reel` still says made.
    if (page)
        outcome.reportPage = *page;
    else
        outcome.reportFailed = true;
    co_return outcome;
}
