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

// An answer box on the monitor of its window: at the place within that monitor's work area where
// it stands within the primary's, whichever side of the primary the monitor lies on.
TEST(Placement, CentresTheBoxInTheWorkAreaOfAMonitor) {
  struct Case {
    const char* name;
    ScreenRect area;
    std::int32_t width, height;
    ScreenPoint expected;
  };
  constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t minInt = std::numeric_limits<std::int32_t>::min();
  const Case cases[] = {
      {"the primary monitor", {0, 0, 1280, 720}, 178, 92, {551, 314}},
      {"a second monitor right of it", {1280, 0, 2560, 720}, 178, 92, {1831, 314}},
      {"one left of it", {-1280, 0, 0, 720}, 178, 92, {-729, 314}},
      {"one above it", {0, -720, 1280, 0}, 178, 92, {551, -406}},
      {"a work area less a taskbar", {0, 0, 1366, 728}, 200, 100, {583, 314}},
      {"an area at odd coordinates", {1281, 7, 2561, 727}, 178, 92, {1832, 321}},
      {"a box larger than the area", {1280, 0, 2560, 720}, 1500, 800, {1170, -40}},
      {"odd halves truncate toward zero", {0, 0, 100, 100}, 101, 103, {0, -1}},
      {"an area turned inside out", {100, 100, 0, 0}, 20, 20, {40, 40}},
      {"the widest area there is", {minInt, minInt, maxInt, maxInt}, 0, 0, {-1, -1}},
      {"a corner below 32 bits", {minInt, minInt, minInt, minInt}, maxInt, maxInt,
       {minInt, minInt}},
      {"a corner above 32 bits", {maxInt, maxInt, maxInt, maxInt}, minInt, minInt,
       {maxInt, maxInt}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centredIn(c.area, c.width, c.height), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace varobel
