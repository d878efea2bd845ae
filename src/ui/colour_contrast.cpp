#include "ui/colour_contrast.h"

#include <algorithm>

namespace varobel {
namespace {

// The fifth root of a in (0, 1] by Newton's method from above, which converges for every such
// a well within the steps taken; no maths library is needed for a handful of colours.
double fifthRoot(double a) {
  double y = 1.0;
  for (int step = 0; step < 40; ++step) {
    const double y4 = y * y * y * y;
    y -= (y4 * y - a) / (5.0 * y4);
  }
  return y;
}

// One sRGB channel (0..255) as linear light: ((c + 0.055) / 1.055) to the power 2.4, taken as
// b squared times the fifth root of b squared.
double linearChannel(std::uint32_t channel) {
  const double c = channel / 255.0;
  if (c <= 0.04045) return c / 12.92;
  const double b2 = ((c + 0.055) / 1.055) * ((c + 0.055) / 1.055);
  return b2 * fifthRoot(b2);
}

double relativeLuminance(std::uint32_t rgb) {
  return 0.2126 * linearChannel((rgb >> 16) & 0xFF) + 0.7152 * linearChannel((rgb >> 8) & 0xFF) +
         0.0722 * linearChannel(rgb & 0xFF);
}

}  // namespace

double contrastRatio(std::uint32_t first, std::uint32_t second) {
  const double a = relativeLuminance(first), b = relativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool standsOut(std::uint32_t text, std::uint32_t background) {
  return contrastRatio(text, background) >= minimumTextContrast;
}

}  // namespace varobel
