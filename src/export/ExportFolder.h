#pragma once

#include <QDateTime>
#include <QString>

// Beside the video: "kavrin_clips", then the video's name and the time the dialog opened,
// "final_20261214-1705".
QString defaultExportFolder(const QString &videoPath, const QDateTime &now);
