#pragma once

#include "app/JsonText.h"
#include "core/Still.h"

#include <string>
#include <vector>

// The match file form of a clip's stills: an optional "stills" member, written only when a clip
// has any, so that readers which do not know it read the clip as before.
void appendStillsJson(std::string &out, const std::vector<Still> &stills);

// What could be read of a "stills" member, as far as it goes: a still without a readable frame
// time, a drawing of an unknown shape or without points, and a value of the wrong kind (left at
// its default) are each counted as left out, never a reason to refuse the clip.
struct StillsReading
{
    std::vector<Still> stills;
    int leftOut = 0;
};
StillsReading stillsFromJson(const Json &member);
