#pragma once

#include "app/Micros.h"

#include <QString>

// What the match clock and the clip operations need of an open video. The video layer implements
// it over the player; without a video the workspace has none and the clock is a stopwatch.
class MatchVideo
{
public:
    virtual ~MatchVideo() = default;

    virtual QString filePath() const = 0;
    virtual Micros position() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void seekTo(Micros videoPosition) = 0;
    virtual void pause() = 0;
    virtual void togglePlayPause() = 0;
};
