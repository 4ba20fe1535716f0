#pragma once

#include "reel/PlaylistCuts.h"
#include "reel/ReportPage.h"

#include <functional>

class MatchRegister;

// The report of a match: its matrix and counts over every clip, and the list of `cuts`, each
// with the video file `videoFileOf` gives for its place in the list.
Report matchReport(const MatchRegister &matchRegister,
                   QString matchName,
                   QString matchDate,
                   const std::vector<PlaylistCut> &cuts,
                   const std::function<QString(int index)> &videoFileOf);
