#pragma once

#include "app/TaskDeclaration.h"

#include <QString>
#include <QStringList>

#include <optional>

// Asks "ffprobe" from the search path for one value of a video file.
namespace Ffprobe {

// The value `entry` ("stream=r_frame_rate", "format=duration") names, of the stream `streams`
// selects ("v:0") or of the file when that is empty; nothing when ffprobe is missing or fails.
QCoro::Task<std::optional<QString>> value(QString videoPath, QString streams, QString entry);

} // namespace Ffprobe
