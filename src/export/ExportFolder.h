#pragma once

#include <QDateTime>
#include <QString>

// Beside the video: "kavrin_clips", then the video's name and the time the dialog opened,
// "final_20261214-1705".
QString defaultExportFolder(const QString &videoPath, const QDateTime &now);

// Where a run writes when `wanted` was asked for: `wanted` itself while it is missing or empty,
// so that a run never writes over a file it did not write; else, for a default name, the same
// with the seconds of `now` ("final_20261214-170532"), then " (2)", " (3)" after it.
QString unusedExportFolder(const QString &wanted, const QDateTime &now);
