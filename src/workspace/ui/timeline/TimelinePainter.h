#pragma once

#include "video/VideoGaps.h"
#include "workspace/timeline/TimelineFrame.h"
#include "workspace/timeline/TimelineNavigation.h"

#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

// Everything one paint of the timeline below its header draws: the ruler, the lanes and the
// overview bar. Painted directly from the frame; nothing per clip is kept between paints.
struct TimelinePicture
{
    const Timeline::Frame *frame = nullptr;
    const Board *board = nullptr; // for the names of labels on clips
    QSizeF size{};
    double laneScroll = 0;
    TagEventPtr selected{};
    // Stills lie at video times: their marks are placed in match time by the kick-off.
    Micros syncOffset{0};
    // Where the video's source sent no pictures, in video time, and what the ruler calls them.
    const std::vector<VideoGap> *gaps = nullptr;
    QString gapLabel;
    // During a vertical drag: the lane it points at, when it is not the clip's own.
    int dropLane = -1;
    Timeline::Overview overview{};
    bool overviewHovered = false;
};

namespace TimelineLayout {
// The lane list lies between the ruler and the overview bar.
double lanesTop();
double lanesBottom(QSizeF size);
double laneWidth(QSizeF size);
double overviewTop(QSizeF size);
double overviewBarWidth(QSizeF size);
} // namespace TimelineLayout

void paintTimeline(QPainter &painter, const TimelinePicture &picture);
