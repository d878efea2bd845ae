// truncateToInt32 on the values whose wrap-around the guess depends on.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "support/number.h"

namespace varobel {
namespace {

// The fraction is dropped first, then the low 32 bits of the 64-bit integer are kept: 2^63 - 1024
// ends in 0xFFFFFC00, which reads as -1024. A value beyond 64 bits gives 0 and is not reduced
// modulo 2^32, as 1e19 shows, whose low 32 bits would be 0x89E80000.
TEST(NumberTruncate, TruncatesTowardZeroAndWrapsToTheLow32Bits) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int32_t expected;
  } cases[] = {
      {50.9, 50},
      {100.99, 100},
      {-0.5, 0},
      {-0.99, 0},
      {-1.5, -1},
      {-0.0, 0},
      {0x1p31, INT32_MIN},
      {0x1p31 - 1, INT32_MAX},
      {-0x1p31, INT32_MIN},
      {4294967295.0, -1},
      {0x1p32 + 50, 50},
      {0x1p32 + 100, 100},
      {-0x1p32 + 42, 42},
      {-0x1p31 - 1, INT32_MAX},
      {0x1p63 - 1024, -1024},      // the largest double below 2^63
      {-0x1p63, 0},                // -2^63 is in range; its low bits are zero
      {-0x1p63 + 1024 + 7, 1024},  // rounds to -2^63 + 1024
      {0x1p63, 0},
      {1e19, 0},
      {1e20, 0},
      {-0x1.0000000000001p63, 0},
      {DBL_MAX, 0},
      {-DBL_MAX, 0},
      {DBL_MIN, 0},
      {0x0.0000000000001p-1022, 0},
      {inf, 0},
      {-inf, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {-std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(truncateToInt32(c.value), c.expected) << std::hexfloat << c.value;
}

// Each text passes through textToNumber first, so its rounding shows in the result.
// 9007199254740995 is 2^53 + 3, halfway between two doubles, and the lower one is expected, hence
// 2. 18014398509481987 is 2^54 + 3, nearest to 2^54 + 4, hence 4.
TEST(NumberTruncate, GuessHandlerTextsReachTheExpectedGuesses) {
  const struct {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"-0.5", 0},
      {"-1.5", -1},
      {"100.9", 100},
      {"4294967346", 50},  // 2^32 + 50
      {"1e20", 0},
      {"-1e400", 0},
      {"abc", 0},
      {"9007199254740995", 2},
      {"18014398509481987", 4},
      {"\xA3\xB5\xA3\xB0", 50},  // full-width 50
  };
  for (const auto& c : cases)
    EXPECT_EQ(truncateToInt32(textToNumber(c.text)), c.expected) << c.text;
}

}  // namespace
}  // namespace varobel
