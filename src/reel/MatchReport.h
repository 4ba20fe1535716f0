#pragma once

#include "export/FfmpegCutter.h"
#include "reel/PlaylistCuts.h"
#include "reel/ReportPage.h"

#include <functional>

class MatchRegister;

// The report of a match: its matrix and counts over every clip, and the list `clips`.
Report matchReport(const MatchRegister &matchRegister,
                   QString matchName,
                   QString matchDate,
                   std::vector<Report::Clip> clips);

// A reel's clips, each with the video file `videoFileOf` gives for its place in the list.
std::vector<Report::Clip> reportClips(const std::vector<PlaylistCut> &cuts,
                                      const std::function<QString(int index)> &videoFileOf);
// An export's clips, each playing the file it was cut to (a clip that failed has none); the page
// lies in the export's folder.
std::vector<Report::Clip> reportClips(const std::vector<ExportItem> &items,
                                      const std::vector<CutResult> &results);
