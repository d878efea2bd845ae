#include "support/number.h"

#include <cmath>

#include "support/number_round.h"
#include "support/number_scan.h"

namespace varobel {

// Scanning and rounding are inline so that the common case runs as one routine.
double textToNumber(const char* text) {
  detail::ShortDecimal shortNumber;
  detail::DecimalNumber number;
  if (detail::scanDecimal(text, shortNumber, number) == detail::Lane::oneWord)
    return detail::decimalToDouble(shortNumber);
  return detail::decimalToDouble(number);
}

int32_t truncateToInt32(double value) {
  constexpr double twoTo63 = 9223372036854775808.0;
  if (!std::isfinite(value)) return 0;
  const double whole = std::trunc(value);
  if (whole < -twoTo63 || whole >= twoTo63) return 0;  // also 2^63 itself, above 2^63 - 1
  // In range now, so the cast is defined; the low 32 bits are the wrapped guess.
  return static_cast<int32_t>(
      static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole))));
}

}  // namespace varobel
