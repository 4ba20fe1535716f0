#pragma once

#include "library/MatchInfo.h"

#include <QDateTime>
#include <QString>

#include <vector>

// One match as the library's list shows it.
struct LibraryRow
{
    MatchInfo info;
    QString fileName;
    long long tags = 0;
    // The file name part of the stored video's path, whichever system wrote it.
    QString videoName;
    QDateTime changed;
};

// A file of the library folder that is not listed, and why; it is left exactly as it is.
struct SkippedFile
{
    enum class Why { unreadable, newerVersion };
    QString fileName;
    Why why = Why::unreadable;
};

struct LibraryScan
{
    std::vector<LibraryRow> rows;
    std::vector<SkippedFile> skipped;
    // Files that claimed an id another file holds: each got an id of its own.
    std::vector<QString> reassigned;
};

// The file name part of a path written on any system: a match made on Windows names its video
// with backslashes.
QString fileNameOfAnyPath(const QString &path);
