// randomInRange: the unseeded per-thread sequence and the rules for its bounds.
#include "support/random.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace varobel {
namespace {

// The game's draws with bounds 0 and 100 from a fresh generator.
constexpr int32_t gameSequence[] = {41, 85, 72, 38, 80, 69, 65, 68, 96, 22,
                                    49, 67, 51, 61, 63, 87, 66, 24, 80, 83};

// Runs body on a new thread, whose generator starts at state 1.
template <typename Body>
void onFreshThread(Body body) {
  // The thread is joined before this returns, so a body may capture the caller's locals by
  // reference.
  std::thread thread(body);
  thread.join();
}

// A missing bound is handed on as nullopt, so that randomInRange applies its own default for it.
std::vector<int32_t> drawMany(std::optional<int32_t> min, std::optional<int32_t> max,
                              size_t count) {
  std::vector<int32_t> draws;
  for (size_t i = 0; i < count; ++i) draws.push_back(randomInRange(min, max));
  return draws;
}

std::vector<int32_t> drawGameSequence() { return drawMany(0, 100, std::size(gameSequence)); }

// Two threads that may overlap must not take outputs from each other, and a third, started after
// both have ended, must not carry on where they stopped. Each thread fills its own vector, which
// is read after the join.
TEST(RandomInRange, EveryThreadDrawsTheSameSequenceIndependently) {
  const std::vector<int32_t> expected(std::begin(gameSequence), std::end(gameSequence));
  std::vector<int32_t> first, second;
  std::thread a([&] { first = drawGameSequence(); });
  std::thread b([&] { second = drawGameSequence(); });
  a.join();
  b.join();
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);
  onFreshThread([&] { EXPECT_EQ(drawGameSequence(), expected); });
}

// A fresh thread per case keeps the first output at 41. The result is the low bound plus 41 modulo
// the number of values in the range: for 10 to 2147483647 that is 10 + 41 = 51. A negative low
// bound is raised to 0 first, so -7 to 3 has four values.
TEST(RandomInRange, FirstDrawFollowsTheBoundsRules) {
  const struct {
    std::optional<int32_t> min, max;
    int32_t expected;
  } cases[] = {
      {0, 100, 41},
      {100, 0, 41},  // swapped
      {-7, 3, 1},    // 41 modulo 4
      {std::nullopt, 100, 41},
      {10, 2147483647, 51},
      {1000, 1002, 1002},  // 41 modulo 3 is 2
  };
  for (const auto& c : cases)
    onFreshThread([&] {
      EXPECT_EQ(randomInRange(c.min, c.max), c.expected)
          << c.min.value_or(-1) << ", " << c.max.value_or(-1);
    });
}

// An output below the number of values in the range passes the modulo unchanged. With bounds 0 and
// 100 the second output, 18467, is cut to 85 instead.
TEST(RandomInRange, RangesWiderThanTheOutputsGiveThemUncut) {
  // The generator's own 15-bit outputs from state 1.
  const std::vector<int32_t> outputs{41, 18467, 6334, 26500, 19169};
  const struct {
    std::optional<int32_t> min, max;
  } cases[] = {
      {std::nullopt, std::nullopt},   // 0 to 2147483647
      {0, std::nullopt},              // up to 2147483647
      {-2147483647 - 1, 2147483647},  // the low bound raised to 0
  };
  for (const auto& c : cases)
    onFreshThread([&] {
      EXPECT_EQ(drawMany(c.min, c.max, outputs.size()), outputs)
          << c.min.value_or(-1) << ", " << c.max.value_or(-1);
    });
}

TEST(RandomInRange, EqualBoundsGiveTheirValueWithoutADraw) {
  const struct {
    std::optional<int32_t> min, max;
    int32_t expected;
  } cases[] = {
      {5, 5, 5},
      {-5, -1, 0},  // both raised to 0
      {2147483647, 2147483647, 2147483647},
      {std::nullopt, 0, 0},
      {2147483647, std::nullopt, 2147483647},
  };
  for (const auto& c : cases)
    onFreshThread([&] {
      EXPECT_EQ(randomInRange(c.min, c.max), c.expected);
      // Had the call with equal bounds used up an output, this draw would give 85, the second of
      // the sequence.
      EXPECT_EQ(randomInRange(0, 100), 41) << "the generator moved";
    });
}

// The low bound of -100 is raised to 0, and no output exceeds 32767, so the upper part of the
// range is not reached.
TEST(RandomInRange, WideRangesYieldOnlyTheirFirst32768Values) {
  onFreshThread([] {
    for (int i = 0; i < 2000; ++i) {
      const int32_t draw = randomInRange(-100, 1 << 30);
      EXPECT_GE(draw, 0);
      EXPECT_LE(draw, 32767);
    }
  });
}

}  // namespace
}  // namespace varobel
