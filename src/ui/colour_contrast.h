// Whether a fixed text colour can be read on the background it is drawn on: in a dark or
// high-contrast colour scheme the system's face colour may be as dark as the fixed text.
#pragma once

#include <cstdint>

namespace varobel {

// The contrast ratio of two 0xRRGGBB colours by their relative luminance: from 1 (the same
// luminance) to 21 (black on white).
double contrastRatio(std::uint32_t first, std::uint32_t second);

// The ratio under which text no longer stands out from its background.
inline constexpr double minimumTextContrast = 3.0;

// True when text in `text` can be read on `background`: their contrast ratio is at least the
// minimum.
bool standsOut(std::uint32_t text, std::uint32_t background);

}  // namespace varobel
