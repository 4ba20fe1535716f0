#pragma once

#include "app/TaskDeclaration.h"

#include <QStringList>

#include <cstdio>

// "kavrin --bench <video> [--control]": the video pipeline measured without a window. The report
// goes to standard output, the figures to a JSON file beside the video.
namespace CommandLineBench {

inline constexpr int kUsageError = 2;

// Any argument that is exactly "--bench" asks for the benchmark instead of the window.
bool requested(const QStringList &arguments);

// The exit code: 0 after a run, 2 when the video is missing, 1 when the result file could not be
// written.
QCoro::Task<int> run(QStringList arguments, std::FILE *out, std::FILE *err);

} // namespace CommandLineBench
