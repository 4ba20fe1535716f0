#pragma once

#include "app/JsonText.h"
#include "app/Result.h"

#include <QString>

#include <vector>

// One file of a release: where it goes below the install folder, what it must hash to, and how
// large it is unpacked and as the gzip-packed object on the server.
struct UpdateFile
{
    QString path;
    QString sha256;
    qint64 size = 0;
    qint64 packed = 0;
    // Carried and written back; no effect on the platforms that need no execute flag.
    bool exec = false;

    bool operator==(const UpdateFile &) const = default;
};

struct UpdateLink
{
    QString path;
    QString target;

    bool operator==(const UpdateLink &) const = default;
};

// A release as its signed manifest describes it.
struct UpdateManifest
{
    QString platform;
    QString version;
    QString date;
    QString notes;
    std::vector<UpdateFile> files;
    std::vector<UpdateLink> links;

    bool operator==(const UpdateManifest &) const = default;
};

namespace UpdateManifests {

// Reads a manifest object with every check: the app name, the members and their types, safe
// paths, lowercase SHA-256 digests. The error is the text the update log shows.
Result<UpdateManifest> fromJson(const Json &object);
Json toJson(const UpdateManifest &manifest);

// The error for an unsafe path, or nothing for a safe one: not empty, no backslash, not absolute,
// no drive letter, and not leaving the install folder once normalised.
std::optional<QString> unsafePathError(const QString &path);

// Negative, 0 or positive as `version` is older than, the same as or newer than `current`; only
// the first three dotted numbers count.
int compareVersions(const QString &version, const QString &current);

} // namespace UpdateManifests
