// The exact decimal value read from a text, as handed from scanning to rounding.
#pragma once

#include <cstdint>

namespace varobel::detail {

using Uint128 = __uint128_t;

// value = mantissa * 10^exponent, with the sign applied afterwards.
struct DecimalNumber {
  bool negative = false;
  Uint128 mantissa = 0;  // at most 24 significant digits: below 10^24
  int64_t exponent = 0;
};

// The common case: a mantissa of at most 19 digits, so one word holds it.
struct ShortDecimal {
  bool negative = false;
  uint64_t mantissa = 0;  // below 10^19
  int64_t exponent = 0;
};

inline Uint128 wideMultiply(uint64_t a, uint64_t b) { return static_cast<Uint128>(a) * b; }

constexpr int leadingZeros128(Uint128 x) {  // x must not be 0
  const auto high = static_cast<uint64_t>(x >> 64);
  return high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(static_cast<uint64_t>(x));
}

}  // namespace varobel::detail
