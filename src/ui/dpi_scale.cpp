#include "ui/dpi_scale.h"

#include <limits>

namespace varobel {
namespace {

// value * numerator / denominator (denominator > 0), a half rounded away from zero as MulDiv
// rounds, kept within 32 bits. In 64 bits the product of two 32-bit values cannot overflow;
// C++ division truncates toward zero, so adding (or, below zero, subtracting) half the divisor
// first rounds a half away from zero.
std::int32_t mulDiv(std::int32_t value, std::int32_t numerator, std::int32_t denominator) {
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t half = denominator / 2;
  const std::int64_t scaled = (product >= 0 ? product + half : product - half) / denominator;
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(scaled > highest ? highest : scaled < lowest ? lowest : scaled);
}

bool isDpi(std::int64_t dpi) { return dpi > 0 && dpi <= highestDpi; }

}  // namespace

std::int32_t scaledLength(std::int32_t dpi, std::int32_t length) {
  if (dpi <= baseDpi) return length;
  return mulDiv(length, dpi, baseDpi);
}

Geometry scaledGeometry(std::int32_t dpi, const Geometry& geometry) {
  return {scaledLength(dpi, geometry.left), scaledLength(dpi, geometry.top),
          scaledLength(dpi, geometry.width), scaledLength(dpi, geometry.height)};
}

std::int32_t windowDpi(const DpiReadings& readings) {
  if (readings.windowFunction && isDpi(readings.window)) {
    return static_cast<std::int32_t>(readings.window);
  }
  return isDpi(readings.screen) ? readings.screen : baseDpi;
}

std::int32_t dpiOfChange(std::uint64_t wParam) {
  return static_cast<std::int32_t>((wParam >> 16) & 0xFFFF);
}

std::int32_t fontHeightAt(std::int32_t height, std::int32_t fontDpi, std::int32_t dpi) {
  if (fontDpi <= 0 || dpi <= 0) return height;
  return mulDiv(height, dpi, fontDpi);
}

bool needsOwnFont(std::int32_t fontDpi, std::int32_t dpi) {
  return fontDpi > 0 && dpi > 0 && fontDpi != dpi;
}

}  // namespace varobel
