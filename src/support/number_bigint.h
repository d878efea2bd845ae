// Exact comparison of a decimal value with a binary one, for the rare inputs
// whose rounding the 128-bit approximation cannot settle.
#pragma once

#include "support/number_decimal.h"

namespace varobel::detail {

// Sign of (mantissa * 10^decimalExponent) - (binary * 2^binaryExponent):
// negative, zero or positive. mantissa below 2^80, |decimalExponent| <= 400,
// |binaryExponent| <= 1200. Fixed-size arrays, no allocation.
int compareDecimalToBinary(Uint128 mantissa, int decimalExponent, uint64_t binary,
                           int binaryExponent);

}  // namespace varobel::detail
