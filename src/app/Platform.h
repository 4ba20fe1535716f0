#pragma once

#include <QString>

class QFileDevice;

// The one place that knows which operating system we run on. Everything else asks it.
namespace Platform {

// Folder under which the per-user "Kavrin" folder lives, before the product name is appended.
QString userDataBase();

// File name of the ffmpeg executable we look for beside the program.
QString ffmpegExecutableName();

// Platform name used by the update server.
QString updatePlatform();

// Pushes a written file's data to the disk, so that a rename after it cannot expose an empty file
// after a power loss or a kill.
bool flushToDisk(QFileDevice &file);

// Renames a file over an existing one in one step.
bool replaceFile(const QString &from, const QString &to);

// A plain file (or a link to one), not a pipe, a device or a folder: reading it ends.
bool isRegularFile(const QString &path);

} // namespace Platform
