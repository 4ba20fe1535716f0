/*
 * Reads each playback setting on its own, so one bad value leaves the other as it was read.
 */
#include "video/ReviewOptions.h"

#include <cmath>

ReviewOptions ReviewOptions::fromJson(const Json &object)
{
    ReviewOptions options;
    if (!object.is_object())
        return options;
    if (const auto kept = object.find("keptSeconds");
        kept != object.end() && kept->is_number() && std::isfinite(kept->get<double>())) {
        const Micros span = fromSeconds(kept->get<double>());
        // Out of range is dropped, not clamped: 12 seconds gives the default 3, not 10.
        if (span >= kLeastKeptSpan && span <= kMostKeptSpan)
            options.keptSpan = span;
    }
    if (const auto stop = object.find("stopAtStills"); stop != object.end() && stop->is_boolean())
        options.stopAtStills = stop->get<bool>();
    return options;
}
