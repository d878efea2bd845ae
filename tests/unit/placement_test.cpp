#include "ui/placement.h"

#include <gtest/gtest.h>

#include <limits>

namespace varobel {
namespace {

TEST(Placement, CentresTheWindowOnThePrimaryScreen) {
  struct Case {
    std::int32_t screenWidth, screenHeight;
    ScreenPoint expected;
  };
  constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t minInt = std::numeric_limits<std::int32_t>::min();
  const Case cases[] = {
      {1920, 1080, {785, 471}},
      {1366, 768, {508, 315}},
      {800, 600, {225, 231}},
      {351, 138, {0, 0}},         // odd halves truncate
      {349, 136, {0, 0}},         // toward zero, also below zero
      {0, 0, {-175, -68}},        // a screen smaller than the window
      {maxInt, maxInt, {1073741648, 1073741755}},
      {minInt, minInt, {-1073741999, -1073741892}},  // no overflow on absurd sizes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centredPlacement(c.screenWidth, c.screenHeight, 350, 137), c.expected)
        << c.screenWidth << "x" << c.screenHeight;
  }
}

}  // namespace
}  // namespace varobel
