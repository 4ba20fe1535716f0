#pragma once

#include "app/JsonText.h"
#include "app/Result.h"
#include "core/TagEvent.h"

#include <optional>

// The match file form of an event. For a running clip the caller may give the current match time,
// which then stands for the end if it is later than the stored one.
Json tagEventToJson(const TagEvent &event, std::optional<Micros> runningUntil = std::nullopt);
Result<TagEventPtr> tagEventFromJson(const Json &object);

// "TagEvent#3(ATT 1:02-1:15 OPEN [H1,SB])", for diagnostics.
QString tagEventText(const TagEvent &event);
