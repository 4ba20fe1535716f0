/*
 * Picks single elements out of a list of whole numbers, without interpolating between neighbours.
 */
#include "techtest/Percentile.h"

#include <algorithm>
#include <cmath>

namespace Percentile {

int of(std::vector<int> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto n = static_cast<long long>(values.size());
    // Ten values with q 0.95 give floor(9.5) = 9, the largest; q 1 would give 10, one past the
    // end, without the clamp.
    const long long index = std::clamp(static_cast<long long>(std::floor(n * q)), 0LL, n - 1);
    return values[static_cast<std::size_t>(index)];
}

int orNone(const std::vector<int> &values, double q)
{
    return values.empty() ? -1 : of(values, q);
}

int maxOrNone(const std::vector<int> &values)
{
    return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
}

} // namespace Percentile
