#include "support/random.h"

#include <algorithm>

#include "support/random_state.h"

namespace varobel {
namespace {

constexpr int32_t widestUpperBound = 2147483647;

// Linear congruential step on the calling thread's state (never seeded: every thread, and so
// every run, draws the same sequence); the output is bits 16 to 30 of the new state.
uint32_t nextOutput() {
  const uint32_t state = generatorState() * 214013u + 2531011u;
  setGeneratorState(state);
  return (state >> 16) & 0x7FFFu;
}

}  // namespace

int32_t randomInRange(std::optional<int32_t> min, std::optional<int32_t> max) {
  const int32_t a = std::max(min.value_or(0), 0);
  const int32_t b = std::max(max.value_or(widestUpperBound), 0);
  const int32_t low = std::min(a, b);
  const int32_t high = std::max(a, b);
  if (low == high) return low;
  auto span = static_cast<uint32_t>(high - low);
  if (span == static_cast<uint32_t>(widestUpperBound))
    span = widestUpperBound - 1;  // keeps span + 1 in range
  return low + static_cast<int32_t>(nextOutput() % (span + 1));
}

}  // namespace varobel
