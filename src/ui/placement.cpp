#include "ui/placement.h"

namespace varobel {
namespace {

// In 64 bits the difference cannot overflow, and its half always fits 32 bits again.
std::int32_t centredStart(std::int32_t screen, std::int32_t size) {
  return static_cast<std::int32_t>((std::int64_t{screen} - std::int64_t{size}) / 2);
}

}  // namespace

ScreenPoint centredPlacement(std::int32_t screenWidth, std::int32_t screenHeight,
                             std::int32_t width, std::int32_t height) {
  return {centredStart(screenWidth, width), centredStart(screenHeight, height)};
}

}  // namespace varobel
