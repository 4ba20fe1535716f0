#pragma once

#include "export/FfmpegCutter.h"
#include "reel/PlaylistCuts.h"
#include "reel/ReportPage.h"
#include "reel/ReportPosters.h"

#include <functional>
#include <optional>

class MatchRegister;

// What a report page names at its top, and the language it speaks.
struct ReportHeading
{
    QString matchName;
    QDate matchDate;
    QString opponent;
    Language language = Language::en;
};

// The report of a match: its matrix and counts over every clip, and the list `clips`.
Report matchReport(const MatchRegister &matchRegister,
                   const ReportHeading &heading,
                   std::vector<Report::Clip> clips);

// Writes the match's report page of `clips` into `folder`, with a poster of each clip; the page,
// or nothing when it could not be written. The match is read before anything else is done.
QCoro::Task<std::optional<QString>> writeMatchReport(QString folder,
                                                     const MatchRegister &matchRegister,
                                                     ReportHeading heading,
                                                     std::vector<Report::Clip> clips,
                                                     ReportPosters posters);

// A reel's clips, each with the video file `videoFileOf` gives for its place in the list.
std::vector<Report::Clip> reportClips(const std::vector<PlaylistCut> &cuts,
                                      const std::function<QString(int index)> &videoFileOf);
// An export's clips, each playing the file it was cut to (a clip that failed has none); the page
// lies in the export's folder.
std::vector<Report::Clip> reportClips(const std::vector<ExportItem> &items,
                                      const std::vector<CutResult> &results);
