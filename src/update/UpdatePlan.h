#pragma once

#include "update/UpdateManifest.h"

#include <QString>

// The files of a release that the install folder does not already hold byte for byte. Reads and
// hashes every file it names: run it off the user-interface thread.
std::vector<UpdateFile> planUpdate(const UpdateManifest &manifest, const QString &installFolder);

// The file at the path has exactly the release file's size and digest. Reads the whole file.
bool holdsFile(const QString &path, const UpdateFile &file);

// Lowercase hexadecimal SHA-256 of a file's content, or nothing when it cannot be read.
std::optional<QString> fileSha256(const QString &path);
