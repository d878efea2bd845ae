#include "ui/dpi_scale.h"

#include <limits>

namespace varobel {

std::int32_t scaledLength(std::int32_t dpi, std::int32_t length) {
  if (dpi <= baseDpi) return length;
  // In 64 bits the product cannot overflow; C++ division truncates toward zero, so adding
  // (or, below zero, subtracting) half the divisor first rounds a half away from zero.
  const std::int64_t product = std::int64_t{length} * dpi;
  const std::int64_t half = baseDpi / 2;
  const std::int64_t scaled = (product >= 0 ? product + half : product - half) / baseDpi;
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(scaled > highest ? highest : scaled < lowest ? lowest : scaled);
}

Geometry scaledGeometry(std::int32_t dpi, const Geometry& geometry) {
  return {scaledLength(dpi, geometry.left), scaledLength(dpi, geometry.top),
          scaledLength(dpi, geometry.width), scaledLength(dpi, geometry.height)};
}

}  // namespace varobel
