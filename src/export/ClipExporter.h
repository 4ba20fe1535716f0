#pragma once

#include "export/ClipSheet.h"
#include "export/ExportItem.h"
#include "export/FfmpegCutter.h"
#include "export/NamePattern.h"
#include "export/RecordedEnd.h"

#include <functional>
#include <optional>
#include <vector>

// Writes a report page of an export's clips into its folder, its work ended early by `stop`; the
// page written, or nothing when it could not be.
using ExportReportWriter
    = std::function<QCoro::Task<std::optional<QString>>(const QString &folder,
                                                        const std::vector<ExportItem> &items,
                                                        const std::vector<CutResult> &results,
                                                        const CutStop *stop)>;

// One export run: every clip cut into the folder, one after another, then "clips.json" and
// "tags.xlsx" for the clips cut so far, and the report page when one is asked for and any clip was
// cut.
struct ClipExportRun
{
    FfmpegCutter cutter{QStringLiteral("ffmpeg")};
    // Read between clips: a clip being cut is finished, unless `stop` ends it at once.
    std::function<bool()> cancelled;
    const CutStop *stop = nullptr;
    int crf = FfmpegCutter::kDefaultCrf;
    QString videoPath;
    std::vector<ExportItem> items;
    std::function<void(int count, const CutResult &result)> onResult;
    QString folder;
    SheetTexts texts;
    bool streamCopy = false;
    NamePattern pattern;
    ExportReportWriter writeReport;
    // For a video still being recorded: how much of it is written. Each clip waits for its end.
    RecordedUpTo recordedUpTo;
};

struct ClipExportOutcome
{
    // What the run could not do, after which it wrote what it could. Without ffmpeg nothing is
    // begun.
    enum class Problem { none, ffmpeg, folder, manifest, sheet };

    std::vector<CutResult> results;
    Problem problem = Problem::none;
    // A clip or a file of the run found the disk full.
    bool diskFull = false;
    // Where the run wrote: the folder asked for, or a fresh one beside it when that held files.
    QString folder;
    // The report page written, empty when none was asked for or it could not be written.
    QString reportPage;
    bool reportFailed = false;
};

// Writes only files of its own: a folder that holds anything is left alone for a fresh one, and
// clips whose names repeat are numbered apart.
QCoro::Task<ClipExportOutcome> runClipExport(ClipExportRun run);

// "clips.json": the video, the mode and one object per result with its optional keys left out.
Json clipsManifest(const QString &videoPath,
                   const QString &mode,
                   const std::vector<ExportItem> &items,
                   const std::vector<CutResult> &results);
QString manifestMode(bool streamCopy, int crf);
