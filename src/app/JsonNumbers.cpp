/*
 * Brings a JSON number of any kind into a bounded integer, while a value that is not a number
 * gives nullopt. Reading milliseconds truncates first, then clamps, then converts.
 */
#include "app/JsonNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// At this limit the microsecond count is 10^15, far below the 9.2 * 10^18 an int64 holds.
constexpr std::int64_t kMsLimit = 1'000'000'000'000;
} // namespace

std::optional<std::int64_t> truncatedInteger(const Json &value)
{
    // is_number_integer() is also true for unsigned numbers, which need their own range check
    // below.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::numeric_limits<std::int64_t>::max();
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_float()) {
        const double d = std::trunc(value.get<double>());
        // NaN fails both range comparisons below and would reach the cast, which is undefined for
        // it.
        if (std::isnan(d))
            return 0;
        constexpr double top = 9.2233720368547748e18; // 2^63, the first double past int64
        if (d >= top)
            return std::numeric_limits<std::int64_t>::max();
        // Strictly less, since -2^63 itself fits an int64.
        if (d < -top)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::int64_t limitedMilliseconds(std::int64_t ms)
{
    return std::clamp(ms, -kMsLimit, kMsLimit);
}

std::optional<Micros> millisecondsFromJson(const Json &value)
{
    const auto ms = truncatedInteger(value);
    if (!ms)
        return std::nullopt;
    return fromMs(limitedMilliseconds(*ms));
}
