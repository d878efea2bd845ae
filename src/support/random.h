// Pseudo-random draws from an inclusive range, one unseeded generator per thread.
#pragma once

#include <cstdint>
#include <optional>

namespace varobel {

// A draw from [min, max]: a missing min is 0, a missing max 2147483647,
// negative bounds count as 0 and swapped bounds are put in order. Equal bounds
// give that value without advancing the generator; otherwise the calling
// thread's generator (starting at state 1) advances by exactly one step.
int32_t randomInRange(std::optional<int32_t> min, std::optional<int32_t> max);

}  // namespace varobel
