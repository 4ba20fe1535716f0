#pragma once

#include "app/JsonText.h"
#include "app/Micros.h"

#include <cstdint>
#include <optional>

// Files may hold any JSON number where we expect an integer: fractions are truncated toward
// zero and values beyond the 64-bit range saturate instead of overflowing.
std::optional<std::int64_t> truncatedInteger(const Json &value);

// Milliseconds limited to a range in which adding any realistic running time cannot overflow a
// microsecond count (about 31 years either way).
std::int64_t limitedMilliseconds(std::int64_t ms);

// A millisecond count read from a file, limited to a range in which adding any realistic
// running time cannot overflow a microsecond count.
std::optional<Micros> millisecondsFromJson(const Json &value);
