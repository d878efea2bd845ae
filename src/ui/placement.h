// Where the main window goes on the screen (centred on the primary screen), and where an answer
// box goes on the monitor of the window that waits for it.
#pragma once

#include <cstdint>

namespace varobel {

struct ScreenPoint {
  std::int32_t left, top;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Top-left corner of a width x height rectangle centred on a screenWidth x screenHeight screen,
// halves truncated toward zero (so it goes negative on a screen smaller than the rectangle).
ScreenPoint centredPlacement(std::int32_t screenWidth, std::int32_t screenHeight,
                             std::int32_t width, std::int32_t height);

// A rectangle of the screen: a monitor's work area, right and bottom exclusive.
struct ScreenRect {
  std::int32_t left, top, right, bottom;
};

// Top-left corner of a width x height rectangle centred in `area`: at the same place within it
// as centredPlacement puts it on a screen of the area's size. The corner is held within 32 bits
// (an absurd area gives the nearest corner that fits).
ScreenPoint centredIn(const ScreenRect& area, std::int32_t width, std::int32_t height);

}  // namespace varobel
