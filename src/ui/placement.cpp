#include "ui/placement.h"

#include <algorithm>
#include <limits>

namespace varobel {
namespace {

// In 64 bits the difference cannot overflow, and its half always fits 32 bits again.
std::int32_t centredStart(std::int32_t screen, std::int32_t size) {
  return static_cast<std::int32_t>((std::int64_t{screen} - std::int64_t{size}) / 2);
}

// From `start` to `end` and `size` long: the start of the centred stretch, within 32 bits.
std::int32_t centredBetween(std::int32_t start, std::int32_t end, std::int32_t size) {
  const std::int64_t length = std::int64_t{end} - std::int64_t{start};
  const std::int64_t at = std::int64_t{start} + (length - std::int64_t{size}) / 2;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(at, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

ScreenPoint centredPlacement(std::int32_t screenWidth, std::int32_t screenHeight,
                             std::int32_t width, std::int32_t height) {
  return {centredStart(screenWidth, width), centredStart(screenHeight, height)};
}

ScreenPoint centredIn(const ScreenRect& area, std::int32_t width, std::int32_t height) {
  return {centredBetween(area.left, area.right, width),
          centredBetween(area.top, area.bottom, height)};
}

}  // namespace varobel
