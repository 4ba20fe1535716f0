#pragma once

#include "app/JsonText.h"
#include "app/Micros.h"

#include <chrono>

// How review plays back, from "playback.json" in the application folder. A value missing or out
// of range keeps its default; nothing here is ever written by the program.
struct ReviewOptions
{
    // How long around the frame on screen the pictures of frames shown are kept.
    static constexpr Micros kDefaultKeptSpan = std::chrono::seconds(3);
    static constexpr Micros kLeastKeptSpan = std::chrono::milliseconds(500);
    static constexpr Micros kMostKeptSpan = std::chrono::seconds(10);

    Micros keptSpan = kDefaultKeptSpan;
    // Playback stops at a still's frame for its hold time; otherwise its drawings only show
    // that long while the video plays on.
    bool stopAtStills = true;

    static ReviewOptions fromJson(const Json &object);
};
