// Rounds an exact decimal value to the nearest double, exact ties to the smaller magnitude.
#pragma once

#include <bit>

#include "support/number_bigint.h"
#include "support/number_decimal.h"
#include "support/number_pow5_table.h"

namespace varobel::detail {
namespace rounding {

inline constexpr int mantissaBits = 53;  // including the hidden bit
inline constexpr int minNormalExponent = -1022;
inline constexpr int maxExponent = 1023;
inline constexpr int subnormalShift = 1075;  // kept bits of a subnormal = binary exponent + this
inline constexpr uint64_t infinityBits = 0x7FF0000000000000u;
inline constexpr int lastExactPow5 = 55;  // 5^55 < 2^128: the table entry is exact
inline constexpr int maxDigits = 24;      // the scan keeps at most this many significant digits

inline constexpr double pow10Double[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The largest mantissa m with m * 10^q <= 2^53, for q up to 15 (10^16 > 2^53).
inline constexpr int lastExactProductPower = 15;
struct ExactFactorTable {
  uint64_t value[lastExactProductPower + 1];
};

inline constexpr ExactFactorTable makeExactFactorTable() {
  ExactFactorTable table{};
  uint64_t power = 1;
  for (int q = 0; q <= lastExactProductPower; ++q, power *= 10)
    table.value[q] = (uint64_t{1} << mantissaBits) / power;
  return table;
}
inline constexpr ExactFactorTable largestExactFactor = makeExactFactorTable();

inline constexpr int bitLength(Uint128 x) { return x == 0 ? 0 : 128 - leadingZeros128(x); }

// Powers of ten that fit in 128 bits, with their bit lengths.
struct Pow10Table {
  Uint128 value[39];
  int bits[39];
};

inline constexpr Pow10Table makePow10Table() {
  Pow10Table table{};
  Uint128 p = 1;
  for (int n = 0; n <= 38; ++n, p *= 10) {
    table.value[n] = p;
    table.bits[n] = bitLength(p);
  }
  return table;
}
inline constexpr Pow10Table pow10Wide = makePow10Table();

inline int decimalDigits(Uint128 x) {
  int digits = 1;
  while (digits < 39 && x >= pow10Wide.value[digits]) ++digits;
  return digits;
}

// floor(log2(5^q)) over the table's range; the table generator checks it.
inline int floorLog2Pow5(int q) { return (q * 152170) >> 16; }

inline uint64_t normalBits(int exponent, uint64_t kept) {
  // The hidden bit of kept adds one to the exponent field; a carry out of
  // the mantissa moves on to the next exponent, up to infinity, by itself.
  return (static_cast<uint64_t>(exponent + maxExponent - 1) << (mantissaBits - 1)) + kept;
}

// Bits of the double nearest to x, ties to the smaller one.
inline uint64_t integerBits(Uint128 x) {
  const int lead = 127 - leadingZeros128(x);
  if (lead < mantissaBits)
    return std::bit_cast<uint64_t>(static_cast<double>(static_cast<uint64_t>(x)));
  const int shift = lead - (mantissaBits - 1);
  auto kept = static_cast<uint64_t>(x >> shift);
  const Uint128 rest = x & ((static_cast<Uint128>(1) << shift) - 1);
  if (rest > (static_cast<Uint128>(1) << (shift - 1))) ++kept;
  return normalBits(lead, kept);
}

// The high 128 bits of a 256-bit product as two words, and whether any
// lower bit is set.
struct WideProduct {
  uint64_t high;
  uint64_t middle;
  bool lowerNonZero;
};

inline uint64_t highWord(Uint128 x) { return static_cast<uint64_t>(x >> 64); }
inline uint64_t lowWord(Uint128 x) { return static_cast<uint64_t>(x); }

// a * b for a normalised 128-bit a; a's low word is 0 for mantissas below 2^64.
inline WideProduct multiply(Uint128 a, const Pow5Entry& b) {
  const uint64_t aHigh = highWord(a);
  const uint64_t aLow = lowWord(a);
  const Uint128 hh = wideMultiply(aHigh, b.high);
  const Uint128 hl = wideMultiply(aHigh, b.low);
  if (aLow == 0) {
    const Uint128 top = hh + highWord(hl);
    return {highWord(top), lowWord(top), lowWord(hl) != 0};
  }
  const Uint128 lh = wideMultiply(aLow, b.high);
  const Uint128 ll = wideMultiply(aLow, b.low);
  // Bits 64 to 191 of the product, and what they carry into bit 192.
  const Uint128 middle = hl + lh;
  const uint64_t carry1 = middle < hl ? 1 : 0;
  const Uint128 middle2 = middle + highWord(ll);
  const uint64_t carry2 = middle2 < middle ? 1 : 0;
  const Uint128 top = hh + highWord(middle2) + (static_cast<Uint128>(carry1 + carry2) << 64);
  return {highWord(top), lowWord(top), (lowWord(middle2) | lowWord(ll)) != 0};
}

// Bits of the double nearest to mantissa * 10^q (mantissa not 0, q within
// the table). The table entry T is below the true scaled power by less
// than one unit (or equal to it), so the true product X lies in
// [P, P + mantissa) with P = mantissa * T: the high 128 bits of X exceed
// those of P by at most one. That settles the rounding unless the bits
// below the rounding bit are all ones; then an exact comparison with the
// halfway point decides.
[[gnu::noinline]] inline uint64_t scaledBits(Uint128 mantissa, int q) {
  const int shift = leadingZeros128(mantissa);
  const WideProduct product = multiply(mantissa << shift, pow5Table[q - pow5MinExponent]);
  const int topLead = (product.high >> 63) != 0 ? 127 : 126;
  const int exponent = topLead + 1 + floorLog2Pow5(q) + q - shift;  // floor(log2(value))
  if (exponent > maxExponent) return infinityBits;
  const int keptBits = exponent >= minNormalExponent ? mantissaBits : exponent + subnormalShift;
  if (keptBits < 0) return 0;  // below half the smallest subnormal

  // The rounding bit lies in the high word: keptBits <= 53 puts it at bit 9 or above.
  const int roundBit = topLead - 64 - keptBits;
  const uint64_t kept = roundBit == 63 ? 0 : product.high >> (roundBit + 1);
  const bool roundBitSet = ((product.high >> roundBit) & 1) != 0;
  const uint64_t belowMask = (uint64_t{1} << roundBit) - 1;
  const uint64_t below = product.high & belowMask;
  const bool exact = q >= 0 && q <= lastExactPow5;

  // At or above the halfway point X rounds up, unless P is exact and on it.
  // Written without branches: the rounding bit is as good as random.
  bool roundUp =
      roundBitSet & ((below != 0) | (product.middle != 0) | product.lowerNonZero | !exact);
  if (!roundBitSet & (below == belowMask) & (product.middle == ~uint64_t{0}) & !exact)
      [[unlikely]] {
    // Just below the halfway point: X may reach or pass it.
    roundUp = compareDecimalToBinary(mantissa, q, 2 * kept + 1, exponent - keptBits) > 0;
  }
  const uint64_t rounded = kept + (roundUp ? 1 : 0);
  if (exponent < minNormalExponent) return rounded;  // may round up to the smallest normal
  return normalBits(exponent, rounded);
}

// Stands for "the quick step cannot tell": no double has these bits.
inline constexpr uint64_t unsettled = ~uint64_t{0};

// Bits of the double nearest to mantissa * 10^q * 2^binaryShift, from
// the mantissa times the high word of the table entry alone. The true
// product X exceeds that product by less than 2^64 + 1 units of its low
// word (the entry's low word adds less than 2^64, its truncation less than
// one), so X's high word is the computed one or one more. Unless the bits
// below the rounding bit are all ones, one more changes neither the kept
// bits nor the rounding bit, and the rounding bit decides: set, X is past
// the halfway point, since the entry is an under-estimate, or, for an
// exact entry, on it only if nothing is below. That case, all ones below,
// and subnormals are left unsettled.
inline uint64_t quickScaledBits(uint64_t mantissa, int q, int binaryShift) {
  const int shift = std::countl_zero(mantissa);
  const uint64_t high =
      highWord(wideMultiply(mantissa << shift, pow5Table[q - pow5MinExponent].high));
  const int lead = 62 + static_cast<int>(high >> 63);  // the product's leading bit
  const int exponent = lead + 1 + floorLog2Pow5(q) + q - shift + binaryShift;  // floor(log2(value))
  if (exponent > maxExponent) return infinityBits;  // X is at least the product
  const int roundBit = lead - mantissaBits;         // bit 9 or 10
  const uint64_t kept = high >> (roundBit + 1);
  const uint64_t roundBitSet = (high >> roundBit) & 1;
  const uint64_t belowMask = (uint64_t{1} << roundBit) - 1;
  const uint64_t below = high & belowMask;
  const bool mayTie = roundBitSet != 0 && below == 0 && q >= 0 && q <= lastExactPow5;
  if ((below == belowMask) | mayTie | (exponent < minNormalExponent)) [[unlikely]]
    return unsettled;
  return normalBits(exponent, kept + roundBitSet);
}

// Bits of the double nearest to mantissa * 10^exponent, for a mantissa
// that fits in one word: no 128-bit mantissa on the way, as a rule.
inline uint64_t shortMagnitudeBits(uint64_t mantissa, int64_t exponent) {
  if (mantissa == 0) return 0;
  // Outside the table the value is at least 10^309, or below 2^64 * 10^-349 < 10^-329.
  if (exponent < pow5MinExponent || exponent > pow5MaxExponent)
    return exponent > 0 ? infinityBits : 0;
  const int q = static_cast<int>(exponent);
  if (q < 0) {
    // Division by an exact power of ten rounds correctly, and with a
    // mantissa up to 2^53 the quotient is never a halfway point. Short
    // fractions that a double holds exactly ('0.5', '12.25') would leave
    // the quick step below unsettled.
    if (q >= -22 && mantissa <= uint64_t{1} << mantissaBits)
      return std::bit_cast<uint64_t>(static_cast<double>(mantissa) / pow10Double[-q]);
  } else if (q <= lastExactProductPower && mantissa <= largestExactFactor.value[q]) {
    // The product stays below 2^53: exact, nothing to round.
    return std::bit_cast<uint64_t>(static_cast<double>(mantissa) * pow10Double[q]);
  }
  const uint64_t bits = quickScaledBits(mantissa, q, 0);
  if (bits != unsettled) [[likely]] return bits;
  return scaledBits(mantissa, q);
}

// A mantissa of more than 64 bits lies in [w, w + 1) * 2^s for its top 64
// bits w. Rounding only ever moves up with the value, so when both ends
// round to the same double the mantissa does too.
inline uint64_t boundedBits(Uint128 mantissa, int q) {
  const int s = 64 - leadingZeros128(mantissa);
  const auto w = static_cast<uint64_t>(mantissa >> s);
  if (w != ~uint64_t{0}) {
    const uint64_t low = quickScaledBits(w, q, s);
    if (low != unsettled && low == quickScaledBits(w + 1, q, s)) return low;
  }
  return unsettled;
}

inline uint64_t magnitudeBits(Uint128 mantissa, int64_t exponent) {
  if (highWord(mantissa) == 0) return shortMagnitudeBits(lowWord(mantissa), exponent);
  // From here on the mantissa is 2^64 or more: no exact shortcut in doubles.
  if (exponent < -300 || exponent > 280) {
    // The value lies in [10^(exponent + digits - 1), 10^(exponent + digits)).
    const int digits = decimalDigits(mantissa);
    if (exponent + digits - 1 > 308) return infinityBits;
    if (exponent + digits <= -324) return 0;  // below 10^-324 < 2^-1075
  }
  const int q = static_cast<int>(exponent);  // now within [-347, 308]
  const uint64_t bits = boundedBits(mantissa, q);
  if (bits != unsettled) [[likely]] return bits;
  if (q >= 0 && q <= 38 && bitLength(mantissa) + pow10Wide.bits[q] <= 128)
    return integerBits(mantissa * pow10Wide.value[q]);
  return scaledBits(mantissa, q);
}

static_assert(pow5MinExponent <= -323 - maxDigits && pow5MaxExponent >= 308);

}  // namespace rounding

inline double withSign(bool negative, uint64_t magnitude) {
  return std::bit_cast<double>(magnitude | (negative ? uint64_t{1} << 63 : 0));
}

[[gnu::always_inline]] inline double decimalToDouble(const ShortDecimal& number) {
  return withSign(number.negative, rounding::shortMagnitudeBits(number.mantissa, number.exponent));
}

inline double decimalToDouble(const DecimalNumber& number) {
  return withSign(number.negative, rounding::magnitudeBits(number.mantissa, number.exponent));
}

}  // namespace varobel::detail
