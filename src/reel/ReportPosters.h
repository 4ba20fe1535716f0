#pragma once

#include "app/TaskDeclaration.h"
#include "reel/ReportPage.h"

class CutStop;

// How a report's posters are taken: one still of each clip's video, by ffmpeg.
struct ReportPosters
{
    QString ffmpeg;
    const CutStop *stop = nullptr;
};

// The clips with a poster each in the report folder's "posters" folder, taken from their video at
// `Report::Clip::posterAt`. A clip whose still could not be taken keeps none; the page then shows
// its player alone.
QCoro::Task<std::vector<Report::Clip>>
withPosters(QString folder, std::vector<Report::Clip> clips, ReportPosters posters);
