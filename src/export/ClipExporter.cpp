/*
 * Takes a list of items through waiting, drawing stills and cutting, then writes the files that
 * describe the result. Each item reached adds exactly one CutResult, so items, names and results
 * share an index, and all later steps rely on that. Stopping early only shortens the results; the
 * manifest and workbook are still written for the items reached. A missing ffmpeg or folder ends
 * the run before any cut, while later failures let it go on.
 */
#include "export/ClipExporter.h"

#include "app/FileWriter.h"
#include "export/ExportFolder.h"
#include "export/RecordedEnd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

namespace {

qint64 wholeMillis(Micros t)
{
    return t.count() / 1000;
}

// Written whole or not at all; `diskFull` says when the disk had no room for it.
bool writeFile(const QString &path, const QByteArray &bytes, bool &diskFull)
{
    const Written written = FileWriter::write(path, bytes);
    // Only ever turned on, so a full disk met earlier stays noted after later writes succeed.
    diskFull
        = diskFull || (written.problem && written.problem->kind == SaveProblem::Kind::diskFull);
    return static_cast<bool>(written);
}

// The stills of a clip inside its cut, their pictures written into `folder` at the video's size;
// none when the video's size is unknown or a picture cannot be written (the cut goes without).
CutStills
cutStillsFor(const ExportItem &item, const FfmpegCutter::Description &video, const QString &folder)
{
    CutStills cut;
    // Set before the early return, because the cutter gets this value even when there are no
    // stills.
    cut.audio = video.audio;
    if (!video.pictureSize)
        return cut;
    for (const Still *still : stillsInCut(item.event, item.fileStart, item.fileEnd)) {
        // Item number and a count from 1 keep the names apart in the folder shared by the whole
        // run: the second still of item 3 is still-3-2.png.
        const QString picture = QDir(folder).filePath(
            QStringLiteral("still-%1-%2.png").arg(item.number).arg(cut.stills.size() + 1));
        if (!writeDrawingPicture(still->drawings, *video.pictureSize, picture)) {
            // Stills already drawn are dropped too, so a cut has either all of its stills or none.
            cut.stills.clear();
            return cut;
        }
        // The time is counted from the start of the cut: a still at 65 s in a cut that begins at
        // 60 s sits at 5 s.
        cut.stills.push_back(BurnedStill{still->videoAt - item.fileStart, still->hold, picture});
    }
    return cut;
}

bool anyStillInCut(const std::vector<ExportItem> &items)
{
    return std::any_of(items.begin(), items.end(), [](const ExportItem &item) {
        return !stillsInCut(item.event, item.fileStart, item.fileEnd).empty();
    });
}

} // namespace

QString manifestMode(bool streamCopy, int crf)
{
    return streamCopy ? QStringLiteral("stream copy") : QStringLiteral("x264 crf %1").arg(crf);
}

// Pairs items and results by index and stops at the shorter list, so items that were never reached
// do not appear. Failed cuts do, with "ok" false.
Json clipsManifest(const QString &videoPath,
                   const QString &mode,
                   const std::vector<ExportItem> &items,
                   const std::vector<CutResult> &results)
{
    Json clips = Json::array();
    for (std::size_t i = 0; i < results.size() && i < items.size(); ++i) {
        const ExportItem &item = items[i];
        const CutResult &result = results[i];
        const TagEvent &event = item.event;
        Json clip = Json::object();
        clip["file"] = QFileInfo(result.outputPath).fileName().toStdString();
        clip["ok"] = result.ok;
        clip["bytes"] = result.bytes;
        clip["category"] = item.tagName.toStdString();
        Json descriptors = Json::array();
        for (const QString &name : item.labelNames)
            descriptors.push_back(name.toStdString());
        clip["descriptors"] = descriptors;
        if (event.rating != 0)
            clip["rating"] = event.rating;
        if (event.starred)
            clip["starred"] = true;
        if (!event.note.isEmpty())
            clip["note"] = event.note.toStdString();
        // Two pairs of times: the bounds of the cut in the video, then the event's own start and
        // end.
        clip["fileStartMs"] = wholeMillis(item.fileStart);
        clip["fileEndMs"] = wholeMillis(item.fileEnd);
        clip["matchStartMs"] = wholeMillis(event.start);
        clip["matchEndMs"] = wholeMillis(event.end);
        clips.push_back(std::move(clip));
    }
    Json manifest = Json::object();
    manifest["video"] = videoPath.toStdString();
    manifest["mode"] = mode.toStdString();
    manifest["clips"] = std::move(clips);
    return manifest;
}

// The run is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller goes on during a co_await.
QCoro::Task<ClipExportOutcome> runClipExport(ClipExportRun run)
{
    ClipExportOutcome outcome;
    // Asked first as a test that ffmpeg can be used, before a folder is created.
    const auto version = co_await run.cutter.version();
    if (!version) {
        outcome.problem = ClipExportOutcome::Problem::ffmpeg;
        co_return outcome;
    }
    outcome.folder = unusedExportFolder(run.folder, QDateTime::currentDateTime());
    if (!QDir().mkpath(outcome.folder)) {
        outcome.problem = ClipExportOutcome::Problem::folder;
        co_return outcome;
    }
    const QDir folder(outcome.folder);
    // Worked out once for the whole list, so a name does not depend on how many clips get cut.
    const QStringList names = clipFileNames(run.pattern, run.items);
    // Drawn stills are held in their clips with their pictures over them; the pictures are made
    // here and go with the run.
    const QTemporaryDir pictures;
    // A file is described for its seek; a pipe, read once from its start, only for its stills.
    FfmpegCutter::Description video;
    if (QFileInfo(run.videoPath).isFile() || anyStillInCut(run.items))
        video = co_await run.cutter.describe(run.videoPath);
    for (std::size_t i = 0; i < run.items.size(); ++i) {
        if (run.cancelled && run.cancelled())
            break;
        const ExportItem &item = run.items[i];
        const bool recorded
            = co_await waitUntilRecorded(run.recordedUpTo, item.fileEnd, run.cancelled);
        // Ends the loop instead of skipping the item: a skipped one would leave no result and
        // shift all later pairs of item and result.
        if (!recorded)
            break;
        // The temporary folder lasts until the coroutine ends, so the pictures are still there
        // while the cut reads them.
        CutStills stills = cutStillsFor(item, video, pictures.path());
        CutResult result
            = co_await run.cutter.cut(item.fileStart,
                                      item.fileEnd,
                                      run.videoPath,
                                      folder.filePath(names[static_cast<qsizetype>(i)]),
                                      run.crf,
                                      FfmpegCutter::defaultPreset(),
                                      run.streamCopy,
                                      run.stop,
                                      std::move(stills),
                                      video.seekLead);
        // Read before the result is moved into the list on the next line.
        outcome.diskFull = outcome.diskFull || result.diskFull;
        outcome.results.push_back(std::move(result));
        // The count already includes this clip, so the first call gets 1. The reference points
        // into the vector and may become invalid at the next push_back; a callback that needs the
        // result later must copy it.
        if (run.onResult)
            run.onResult(static_cast<int>(outcome.results.size()), outcome.results.back());
    }
    // Results exist for a prefix of the items: with ten items and a stop after four, `done` holds
    // the first four.
    const auto doneCount = static_cast<qsizetype>(outcome.results.size());
    const std::vector<ExportItem> done(run.items.begin(), run.items.begin() + doneCount);
    const Json manifest = clipsManifest(
        run.videoPath, manifestMode(run.streamCopy, run.crf), done, outcome.results);
    if (!writeFile(folder.filePath(QStringLiteral("clips.json")),
                   QByteArray::fromStdString(dumpIndented(manifest)),
                   outcome.diskFull))
        outcome.problem = ClipExportOutcome::Problem::manifest;
    // The sheet lists the files written; a clip that failed is in clips.json with its failure.
    std::vector<ExportItem> written;
    QStringList writtenNames;
    // Items and names are filtered together, because clipSheetRows matches them by index.
    for (qsizetype i = 0; i < doneCount; ++i) {
        if (outcome.results[static_cast<std::size_t>(i)].ok) {
            written.push_back(done[static_cast<std::size_t>(i)]);
            writtenNames << names[i];
        }
    }
    // The clips that failed have a sheet of their own, so that the first lists only files written.
    std::vector<XlsxWriter::Sheet> sheets{
        {QStringLiteral("Clips"), clipSheetRows(written, writtenNames, run.texts)}};
    // This sheet gets the unfiltered lists, since notCutSheetRows picks out the failures itself
    // and needs the original indices.
    if (written.size() < done.size())
        sheets.push_back(
            {run.texts.notCutSheet,
             notCutSheetRows(done, names.mid(0, doneCount), outcome.results, run.texts)});
    if (!writeFile(folder.filePath(QStringLiteral("tags.xlsx")),
                   XlsxWriter::xlsx(sheets),
                   outcome.diskFull))
        outcome.problem = ClipExportOutcome::Problem::sheet;
    const bool anyCut = std::any_of(outcome.results.begin(),
                                    outcome.results.end(),
                                    [](const CutResult &result) { return result.ok; });
    // The writer gets failed clips as well, with their results. An empty page with reportFailed
    // false means that no report was tried.
    if (run.writeReport && anyCut) {
        const std::optional<QString> page
            = co_await run.writeReport(outcome.folder, done, outcome.results, run.stop);
        outcome.reportPage = page.value_or(QString());
        outcome.reportFailed = !page;
    }
    co_return outcome;
}
