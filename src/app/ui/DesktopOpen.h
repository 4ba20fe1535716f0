#pragma once

#include <QString>

// Opens a folder or a file with what the desktop uses for it (Explorer, or the file manager
// xdg-open names). False when nothing could: the caller says so, naming the path.
bool openInDesktop(const QString &localPath);
