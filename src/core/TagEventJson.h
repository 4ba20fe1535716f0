#pragma once

#include "app/JsonText.h"
#include "app/Result.h"
#include "core/TagEvent.h"

#include <optional>
#include <string>

// The match file form of an event, as compact JSON text. For a running clip the caller may give the
// current match time, which then stands for the end if it is later than the stored one. Written
// directly rather than through a JSON value: the autosave encodes every event each second.
std::string tagEventJsonText(const TagEvent &event,
                             std::optional<Micros> runningUntil = std::nullopt);
void appendTagEventJson(std::string &out,
                        const TagEvent &event,
                        std::optional<Micros> runningUntil);
// Parts of the clip's stills that could not be read are left out and counted in
// `stillPartsLeftOut` when given; they never refuse the clip.
Result<TagEventPtr> tagEventFromJson(const Json &object, int *stillPartsLeftOut = nullptr);

// "TagEvent#3(ATT 1:02-1:15 OPEN [H1,SB])", for diagnostics.
QString tagEventText(const TagEvent &event);
