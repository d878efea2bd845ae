// Where the main window goes on the screen: centred on the primary screen.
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

}  // namespace varobel
