#pragma once

#include "app/Micros.h"
#include "app/TaskDeclaration.h"

#include <QString>

#include <optional>

// The frame rate ffprobe reads from a file's first video stream, and the file's length.
namespace FrameRateProbe {

// "30000/1001" gives 29.97; anything but two numbers with a second that is not 0 gives nothing.
std::optional<double> parse(const QString &text);
// Runs "ffprobe" from the search path; nothing when it is missing or fails.
QCoro::Task<std::optional<double>> ffprobe(QString videoPath);
// The file's length as ffprobe reads it; nothing when it cannot.
QCoro::Task<std::optional<Micros>> duration(QString videoPath);

} // namespace FrameRateProbe
