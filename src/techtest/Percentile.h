#pragma once

#include <vector>

// Percentiles as the test pages and the benchmark report them: sort a copy and take the element
// at floor(n x q), held within the list.
namespace Percentile {

// 0 when there are no values.
int of(std::vector<int> values, double q);
// -1 when there are no values, as the benchmark's result file writes it.
int orNone(const std::vector<int> &values, double q);
// The largest value, or -1 when there are none.
int maxOrNone(const std::vector<int> &values);

} // namespace Percentile
