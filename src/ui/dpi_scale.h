// The window description's lengths at the DPI the program sees. Windows scales a program that
// declares no DPI awareness as a whole and reports 96 to it; where the platform reports more,
// it has not scaled the program, and the program scales its lengths itself.
#pragma once

#include <cstdint>

#include "ui/window_description.h"

namespace varobel {

// The DPI at which the description's lengths are the pixels drawn.
inline constexpr std::int32_t baseDpi = 96;

// `length` at `dpi`: length * dpi / 96, a half rounded away from zero as MulDiv rounds, kept
// within 32 bits. At 96 and below (and for a DPI the platform could not tell, 0) the length is
// returned as it is: below 96 the fonts shrink too, and the described size still holds them.
std::int32_t scaledLength(std::int32_t dpi, std::int32_t length);

// Position and size, each scaled on its own by scaledLength.
Geometry scaledGeometry(std::int32_t dpi, const Geometry& geometry);

}  // namespace varobel
