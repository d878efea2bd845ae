#include "ui/colour_contrast.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace varobel {
namespace {

TEST(ColourContrast, TextStandsOutFromABackgroundAtThreeToOneOrMore) {
  struct Case {
    std::uint32_t text, background;
    double ratio;  // by the sRGB relative luminance, worked out apart from the program
    bool standsOut;
  } const cases[] = {
      {0x000000, 0xFFFFFF, 21.0, true},
      {0xFFFFFF, 0x000000, 21.0, true},     // the order of the two does not matter
      {0x000000, 0xF0F0F0, 18.427, true},   // black on a light face colour
      {0x000000, 0xC0C0C0, 11.542, true},   // black on the classic grey face
      {0xFFFF00, 0x000000, 19.556, true},   // yellow on black
      {0x000000, 0x5A5A5A, 3.045, true},    // just above the line
      {0x000000, 0x595959, 2.998, false},   // just below it
      {0x000000, 0x0000FF, 2.444, false},   // black on pure blue: blue is dark
      {0x000000, 0x333333, 1.662, false},   // black on a dark scheme's face
      {0x000000, 0x000000, 1.0, false},     // black on black: invisible
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.text << " on " << c.background);
    EXPECT_NEAR(contrastRatio(c.text, c.background), c.ratio, 0.001);
    EXPECT_EQ(standsOut(c.text, c.background), c.standsOut);
  }
}

}  // namespace
}  // namespace varobel
