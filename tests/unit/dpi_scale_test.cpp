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

TEST(DpiSource, TheWindowsOwnDpiWhereThePlatformTellsItElseTheSystemDpiElse96) {
  struct Case {
    const char* what;
    DpiReadings readings;
    std::int32_t expected;
  };
  const Case cases[] = {
      // Windows 10 1607 and later, Wine: the window's own DPI, whatever the system DPI.
      {"a window at the system DPI", {true, 96, 96}, 96},
      {"a window on a monitor of 150 %", {true, 144, 96}, 144},
      {"a window on a monitor of 100 % beside a system of 200 %", {true, 96, 192}, 96},
      {"the largest DPI a message can name", {true, 65535, 96}, 65535},
      // Windows 7, 8 and 8.1 have no GetDpiForWindow: the system DPI, whatever was read.
      {"no function, the system at 144", {false, 0, 144}, 144},
      {"no function, an answer left over", {false, 192, 120}, 120},
      {"no function, the system at 96", {false, 0, 96}, 96},
      // An answer that is no DPI counts as none.
      {"the function could not tell", {true, 0, 120}, 120},
      {"an answer beyond any DPI", {true, 65536, 144}, 144},
      {"an answer beyond 32 signed bits", {true, 0x80000000u, 144}, 144},
      // Nothing to go by: the description's own DPI.
      {"no function, no screen", {false, 0, 0}, 96},
      {"nothing told at all", {true, 0, 0}, 96},
      {"a screen below zero", {false, 0, -144}, 96},
      {"a screen beyond any DPI", {false, 0, 70000}, 96},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowDpi(c.readings), c.expected) << c.what;
  }
}

TEST(DpiChange, TheNewDpiIsTheMessagesVerticalWord) {
  struct Case {
    std::uint64_t wParam;
    std::int32_t expected;
  };
  const Case cases[] = {
      {0x00900090, 144}, {0x00C000C0, 192}, {0x00600060, 96}, {0x00780078, 120},
      {0xFFFFFFFF, 65535},
      // Words that differ: the vertical (high) one, by which fonts are measured.
      {0x00C00090, 192}, {0x009000C0, 144},
      // No DPI in the high word: none, whatever the low one says.
      {0x00000090, 0}, {0, 0},
      // Bits above the low 32 are no part of the message.
      {0x1234567800900090ull, 144}, {0xFFFFFFFF00000000ull, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dpiOfChange(c.wParam), c.expected) << std::hex << c.wParam;
  }
}

TEST(DpiFont, TheStockFontAtTheSystemDpiElseAFontOfItsHeightScaled) {
  struct Case {
    std::int32_t height, fontDpi, dpi, expected;
    bool own;
  };
  constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t minInt = std::numeric_limits<std::int32_t>::min();
  const Case cases[] = {
      // At the system DPI: the stock font itself.
      {-11, 96, 96, -11, false}, {-17, 144, 144, -17, false}, {-22, 192, 192, -22, false},
      // A system of 96: the GUI font's 11 pixels at 144 (16.5) and 192, and at 120 (13.75).
      {-11, 96, 144, -17, true}, {-11, 96, 192, -22, true}, {-11, 96, 120, -14, true},
      {11, 96, 144, 17, true},  // a cell height scales alike
      // A system of 144 (the stock font of 17 pixels) on monitors of 100 % and 200 %.
      {-17, 144, 96, -11, true},  // 11.33
      {-17, 144, 192, -23, true},  // 22.67
      {-16, 144, 120, -13, true},  // 13.33
      {0, 96, 144, 0, true},        // the font mapper's own height stays its own
      // A DPI that is none: the height as it is, and no font of its own.
      {-11, 0, 144, -11, false}, {-11, 96, 0, -11, false}, {-11, -96, 144, -11, false},
      {-11, 96, -144, -11, false},
      // Far outside any font: kept within 32 bits.
      {maxInt, 96, 192, maxInt, true}, {minInt, 96, 192, minInt, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fontHeightAt(c.height, c.fontDpi, c.dpi), c.expected)
        << c.height << " made for " << c.fontDpi << " at " << c.dpi;
    EXPECT_EQ(needsOwnFont(c.fontDpi, c.dpi), c.own) << c.fontDpi << " at " << c.dpi;
  }
}

}  // namespace
}  // namespace varobel
