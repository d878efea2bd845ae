#include "ui/dpi_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace varobel {
namespace {

TEST(DpiScale, ScalesALengthByDpiOver96RoundingHalvesAwayFromZero) {
  struct Case {
    std::int32_t dpi, length, expected;
  };
  constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t minInt = std::numeric_limits<std::int32_t>::min();
  const Case cases[] = {
      // 96: every length as it is.
      {96, 350, 350}, {96, 137, 137}, {96, 1, 1}, {96, 0, 0}, {96, -7, -7},
      {96, maxInt, maxInt}, {96, minInt, minInt},
      // 120 (x1.25)
      {120, 350, 438},  // 437.5
      {120, 137, 171},  // 171.25
      {120, 24, 30}, {120, 16, 20}, {120, 152, 190},
      {120, 2, 3},      // 2.5 rounds up
      {120, -2, -3},    // -2.5 rounds down: away from zero
      {120, 3, 4},      // 3.75
      {120, 1, 1},      // 1.25
      {120, -1, -1},
      // 144 (x1.5)
      {144, 350, 525}, {144, 137, 206},  // 205.5
      {144, 24, 36}, {144, 16, 24}, {144, 208, 312}, {144, 64, 96}, {144, 40, 60},
      {144, 56, 84}, {144, 144, 216},
      {144, 1, 2}, {144, 3, 5}, {144, -1, -2}, {144, -3, -5},  // halves
      // 192 (x2)
      {192, 350, 700}, {192, 137, 274}, {192, 24, 48}, {192, 152, 304}, {192, 208, 416},
      {192, -5, -10}, {192, 0, 0},
      // 131: no round factor
      {131, 350, 478},  // 477.60
      {131, 137, 187},  // 186.95
      {131, 24, 33},    // 32.75
      {131, 16, 22},    // 21.83
      {131, 152, 207},  // 207.42
      {131, 64, 87},    // 87.33
      {131, 144, 197},  // 196.5 exactly: a half, rounded up
      {131, -144, -197},
      // Below 96, and a DPI the platform could not tell: the described lengths.
      {72, 350, 350}, {0, 137, 137}, {-96, 24, 24},
      // Far outside any window: kept within 32 bits.
      {192, maxInt, maxInt}, {192, minInt, minInt},
      {144, 1431655764, 2147483646}, {144, -1431655764, -2147483646},  // the largest that fit
      {144, 1431655766, maxInt}, {144, -1431655766, minInt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scaledLength(c.dpi, c.length), c.expected) << c.length << " at " << c.dpi << " DPI";
  }
}

TEST(DpiScale, ScalesEachRectangleOfTheMainWindowPositionAndSize) {
  struct Case {
    std::int32_t dpi;
    ControlId entry;
    Geometry expected;
  };
  const Case cases[] = {
      {96, ids::mainWindowEntry, {50, 50, 350, 137}},
      {96, ids::label1, {24, 16, 152, 24}},
      {96, ids::nextNumberButton, {208, 64, 96, 24}},
      {96, ids::editBox1, {40, 56, 144, 24}},
      {96, ids::guessButton, {208, 24, 96, 24}},
      {144, ids::mainWindowEntry, {75, 75, 525, 206}},
      {144, ids::label1, {36, 24, 228, 36}},
      {144, ids::nextNumberButton, {312, 96, 144, 36}},
      {144, ids::editBox1, {60, 84, 216, 36}},
      {144, ids::guessButton, {312, 36, 144, 36}},
      {192, ids::mainWindowEntry, {100, 100, 700, 274}},
      {192, ids::label1, {48, 32, 304, 48}},
      {192, ids::nextNumberButton, {416, 128, 192, 48}},
      {192, ids::editBox1, {80, 112, 288, 48}},
      {192, ids::guessButton, {416, 48, 192, 48}},
      {131, ids::mainWindowEntry, {68, 68, 478, 187}},
      {131, ids::label1, {33, 22, 207, 33}},
  };
  for (const Case& c : cases) {
    const ControlDescription* entry = nullptr;
    for (const ControlDescription& d : mainWindowDescription().entries) {
      if (d.id == c.entry) entry = &d;
    }
    ASSERT_NE(entry, nullptr) << std::hex << c.entry;
    const Geometry g = scaledGeometry(c.dpi, entry->geometry);
    EXPECT_EQ(g.left, c.expected.left) << entry->name << " at " << c.dpi << " DPI";
    EXPECT_EQ(g.top, c.expected.top) << entry->name << " at " << c.dpi << " DPI";
    EXPECT_EQ(g.width, c.expected.width) << entry->name << " at " << c.dpi << " DPI";
    EXPECT_EQ(g.height, c.expected.height) << entry->name << " at " << c.dpi << " DPI";
  }
}

}  // namespace
}  // namespace varobel
