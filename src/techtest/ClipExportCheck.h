#pragma once

#include "export/FfmpegCutter.h"
#include "techtest/Verdict.h"

#include <vector>

// The clip export test's arithmetic: the size of a cut per minute of footage, the names of the
// cut files, the log line, and the verdict on the newest exact cut.
namespace ClipExportCheck {

inline constexpr double kAllowedMbPerMinute = 40;

struct CutFigures
{
    double megabytes = 0;
    double mbPerMinute = 0;
    double realTimeFactor = 0;
};
CutFigures figures(const CutResult &cut);

// "copy_600s_20s.mp4" or "crf21_veryfast_600s_20s.mp4".
QString
fileName(int startSeconds, int lengthSeconds, int crf, const QString &preset, bool streamCopy);
// "OK  crf21_veryfast_600s_20s.mp4  10.42MB  31.3MB/min  5120ms  rtf 0.26"
QString logLine(const CutResult &cut, const QString &fileName);

// Results newest first; `ffmpegFound` once the version answered. The message names the CRF the
// measured cut was made at.
Verdict verdict(const std::vector<CutResult> &results, bool ffmpegFound);
// Why a cut from `start` lasting `length` cannot measure anything on a video of that length
// (unknown when nothing); nothing when it can.
std::optional<LocalText> refusal(Micros start, Micros length, std::optional<Micros> videoLength);

} // namespace ClipExportCheck
