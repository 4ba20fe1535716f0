#pragma once

#include <QString>

class QFileDevice;
class QProcess;

// The one place that knows which operating system we run on. Everything else asks it.
namespace Platform {

// Folder under which the per-user "Kavrin" folder lives, before the product name is appended.
QString userDataBase();

// File name of the ffmpeg executable we look for beside the program.
QString ffmpegExecutableName();

// ffmpeg's input format for cameras and capture cards here: DirectShow on Windows, V4L2 on Linux.
QString captureDeviceFormat();

// Platform name used by the update server.
QString updatePlatform();

// Pushes a written file's data to the disk, so that a rename after it cannot expose an empty file
// after a power loss or a kill.
bool flushToDisk(QFileDevice &file);

// Renames a file over an existing one in one step.
bool replaceFile(const QString &from, const QString &to);

// Makes `process`, not yet started, end when this program ends, however it ends: a recorder or an
// encoder left running by a crash would go on writing a file the next start reads.
void endWithThisProgram(QProcess &process);

// A plain file (or a link to one), not a pipe, a device or a folder: reading it ends.
bool isRegularFile(const QString &path);

} // namespace Platform
