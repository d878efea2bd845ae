// Scans the decimal number at the start of a code page 936 text.
#pragma once

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/number_decimal.h"

namespace varobel::detail {
namespace scanning {

// Stands for every character that cannot be part of a number.
inline constexpr unsigned otherChar = 0x80;

// Significant digits kept exactly; the one after them only decides rounding.
inline constexpr int keptDigits = 24;
// The first keptDigits digits are gathered in two words: 19 fit in 64 bits.
inline constexpr int headDigits = 19;
// An exponent above this reads as exponentCeiling.
inline constexpr int exponentLimit = 5200;
inline constexpr int exponentCeiling = 5201;

inline constexpr uint64_t pow10Small[keptDigits - headDigits + 1] = {1,    10,    100,
                                                                     1000, 10000, 100000};
inline constexpr Uint128 pow10Kept =
    static_cast<Uint128>(1000000000000u) * 1000000000000u;  // 10^24

// A double-byte character as the number grammar sees it.
inline unsigned fullWidthChar(unsigned first, unsigned second) {
  if (first == 0xA3 && second >= 0xA1 && second <= 0xFE) return second - 0x80;  // full-width ASCII
  if (first == 0xA1) {
    switch (second) {
      case 0xA1:
        return 0x20;  // ideographic space
      case 0xAB:
        return 0x7E;  // full-width tilde
      case 0xEE:
      case 0xEF:
        return 0x2A;  // white and black star
      default:
        break;
    }
  }
  return otherChar;
}

// The character at p, read as ASCII, and how many bytes it takes. A lead
// byte right before the terminator is dropped, which ends the text.
inline unsigned charAt(const unsigned char* p, unsigned& width) {
  const unsigned c = p[0];
  width = 1;
  if (c < 0x80) return c;
  if (p[1] == 0) return 0;
  width = 2;
  return fullWidthChar(c, p[1]);
}

inline bool isDigit(unsigned c) { return c - '0' < 10; }
inline bool isSpace(unsigned c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
inline bool isExponentLetter(unsigned c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Rounds a 25-digit read half up to 24 digits.
inline void roundToKept(Uint128& mantissa, int64_t& scale, int roundDigit) {
  if (roundDigit >= 5 && ++mantissa == pow10Kept) {
    mantissa = pow10Kept / 10;
    ++scale;
  }
}

// The value of exponent digits starting with c, saturated; next() reads on.
template <typename Next>
inline int exponentDigits(unsigned c, Next next) {
  int exponent = 0;
  while (isDigit(c)) {
    if (exponent <= exponentLimit) exponent = exponent * 10 + static_cast<int>(c - '0');
    c = next();
  }
  return exponent > exponentLimit ? exponentCeiling : exponent;
}

// Gathers significant digits one by one: value = mantissa * 10^scale.
struct DigitSink {
  uint64_t head = 0;    // significant digits 1 to 19
  uint64_t tail = 0;    // significant digits 20 to 24
  int kept = 0;         // significant digits gathered, at most keptDigits
  int roundDigit = -1;  // digit 25, once read
  int64_t scale = 0;    // cannot overflow: it moves by one per byte

  void take(unsigned digit, bool fraction) {
    if (kept == 0 && digit == 0) {  // leading zero: fixes the position only
      if (fraction) --scale;
      return;
    }
    if (kept < keptDigits) {
      if (kept < headDigits)
        head = head * 10 + digit;
      else
        tail = tail * 10 + digit;
      ++kept;
      if (fraction) --scale;
      return;
    }
    if (roundDigit < 0) roundDigit = static_cast<int>(digit);
    if (!fraction) ++scale;  // a later digit counts as zero
  }

  Uint128 mantissa() const {
    if (kept <= headDigits) return head;
    return static_cast<Uint128>(head) * pow10Small[kept - headDigits] + tail;
  }
};

// Any text: reads full-width forms pair by pair, one character at a time.
[[gnu::noinline]] inline DecimalNumber scanWide(const unsigned char* p) {
  DecimalNumber result;
  unsigned width = 0;
  unsigned c = charAt(p, width);
  auto next = [&] {
    p += width;
    return c = charAt(p, width);
  };
  while (isSpace(c)) next();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    next();
  }
  DigitSink digits;
  bool anyDigit = false;
  for (; isDigit(c); next()) {
    anyDigit = true;
    digits.take(c - '0', false);
  }
  if (c == '.') {
    for (next(); isDigit(c); next()) {
      anyDigit = true;
      digits.take(c - '0', true);
    }
  }
  if (!anyDigit) return result;  // no number: +0
  result.negative = negative;
  if (digits.kept == 0) return result;  // only zeros: a signed zero

  int exponent = 0;
  if (isExponentLetter(c)) {
    next();
    bool exponentNegative = false;
    if (c == '+' || c == '-') {
      exponentNegative = c == '-';
      next();
    }
    // Without a digit the letter is not part of the number: the exponent stays 0.
    exponent = exponentDigits(c, next);
    if (exponentNegative) exponent = -exponent;
  }
  Uint128 mantissa = digits.mantissa();
  int64_t scale = digits.scale;
  roundToKept(mantissa, scale, digits.roundDigit);
  result.mantissa = mantissa;
  result.exponent = scale + exponent;
  return result;
}

// Bytes from the start of a text that are known to be readable, found
// once so that digits can be read eight at a time.
inline constexpr size_t wordWindow = 64;

// Eight bytes at p as a little-endian word: the first byte lowest.
inline uint64_t loadWord(const unsigned char* p) {
  uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

inline bool eightAreDigits(uint64_t word) {
  return (word & 0xF0F0F0F0F0F0F0F0u) == 0x3030303030303030u &&
         ((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) == 0x3030303030303030u;
}

// The value of eight ASCII digits, in a few word operations.
inline uint64_t eightDigitValue(uint64_t word) {
  word -= 0x3030303030303030u;     // digit values, the first in the lowest byte
  word = word * 10 + (word >> 8);  // byte 2i: the two-digit number of digits 2i and 2i + 1
  constexpr uint64_t pairMask = 0x000000FF000000FFu;
  constexpr uint64_t weightsOfPairs0And2 = 100 + (uint64_t{1000000} << 32);
  constexpr uint64_t weightsOfPairs1And3 = 1 + (uint64_t{10000} << 32);
  return ((word & pairMask) * weightsOfPairs0And2 +
          ((word >> 16) & pairMask) * weightsOfPairs1And3) >>
         32;
}

// Reads the ASCII digits at p on into value, eight at a time while before
// readableEnd; past 19 digits value wraps and the caller reads them again.
inline const unsigned char* readDigits(const unsigned char* p, const unsigned char* readableEnd,
                                       uint64_t& value) {
  for (; readableEnd - p >= 8; p += 8) {
    const uint64_t word = loadWord(p);
    if (!eightAreDigits(word)) break;
    value = value * 100000000 + eightDigitValue(word);
  }
  for (; isDigit(*p); ++p) value = value * 10 + static_cast<unsigned>(*p - '0');
  return p;
}

// value followed by the ASCII digits in [begin, end).
inline uint64_t appendDigits(uint64_t value, const unsigned char* begin, const unsigned char* end) {
  for (; end - begin >= 8; begin += 8) value = value * 100000000 + eightDigitValue(loadWord(begin));
  for (; begin < end; ++begin) value = value * 10 + static_cast<unsigned>(*begin - '0');
  return value;
}

// The mantissa's digits as one sequence, the point after the integer part.
struct DigitRuns {
  const unsigned char* integer;
  int64_t integerLength;
  const unsigned char* fraction;
  int64_t length;

  unsigned digit(int64_t i) const {
    return static_cast<unsigned>(i < integerLength ? integer[i] : fraction[i - integerLength]) -
           '0';
  }

  // value followed by digits [from, to).
  uint64_t append(uint64_t value, int64_t from, int64_t to) const {
    if (from < integerLength) {
      const int64_t integerTo = std::min(to, integerLength);
      value = appendDigits(value, integer + from, integer + integerTo);
      from = integerTo;
    }
    if (from < to)
      value =
          appendDigits(value, fraction + (from - integerLength), fraction + (to - integerLength));
    return value;
  }
};

// ASCII text, the common case: reads the mantissa eight digits at a time
// where it can, and one of more than 19 digits again from its known extent.
// Gives up (returns false) when a byte of 0x80 or above might continue the
// number, leaving it to the wide scan; up to that byte both scans see the
// same characters.
[[gnu::always_inline]] inline bool scanAscii(const unsigned char* p, DecimalNumber& result) {
  const unsigned char* const readableEnd =
      p + strnlen(reinterpret_cast<const char*>(p), wordWindow);
  while (isSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  DigitRuns runs{p, 0, p, 0};
  uint64_t value = 0;
  p = readDigits(p, readableEnd, value);
  runs.integerLength = p - runs.integer;
  if (*p == '.') ++p;
  runs.fraction = p;
  p = readDigits(p, readableEnd, value);
  if (*p >= 0x80) return false;
  const int64_t fractionLength = p - runs.fraction;
  runs.length = runs.integerLength + fractionLength;
  if (runs.length == 0) return true;  // no number: +0

  int exponent = 0;
  if (isExponentLetter(*p)) {
    const unsigned char* q = p + 1;
    bool exponentNegative = false;
    if (*q == '+' || *q == '-') exponentNegative = *q++ == '-';
    exponent = exponentDigits(*q, [&] { return static_cast<unsigned>(*++q); });
    if (*q >= 0x80) return false;
    if (exponentNegative) exponent = -exponent;
  }
  result.negative = negative;
  if (runs.length <= headDigits) {  // leading zeros and all: the value is exact
    result.mantissa = value;
    result.exponent = exponent - fractionLength;
    return true;
  }

  int64_t first = 0;  // the first significant digit
  while (first < runs.length && runs.digit(first) == 0) ++first;
  if (first == runs.length) return true;  // only zeros: a signed zero
  const int kept = static_cast<int>(std::min<int64_t>(runs.length - first, keptDigits));
  const int headKept = std::min(kept, headDigits);
  const int64_t stop = first + kept;
  const uint64_t head = runs.append(0, first, first + headKept);
  const uint64_t tail = runs.append(0, first + headKept, stop);
  Uint128 mantissa = static_cast<Uint128>(head) * pow10Small[kept - headKept] + tail;
  int64_t scale = runs.integerLength - stop;  // value = mantissa * 10^scale
  roundToKept(mantissa, scale, stop < runs.length ? static_cast<int>(runs.digit(stop)) : -1);
  result.mantissa = mantissa;
  result.exponent = scale + exponent;
  return true;
}

}  // namespace scanning

// Full-width forms are read as their ASCII counterparts on the fly, so no
// normalised copy of the text is needed. Linear in the length of the
// number; reads nothing past the terminator. Null reads as the empty text.
[[gnu::always_inline]] inline DecimalNumber scanDecimal(const char* text) {
  DecimalNumber result;
  if (text == nullptr) return result;
  const auto p = reinterpret_cast<const unsigned char*>(text);
  if (scanning::scanAscii(p, result)) return result;
  return scanning::scanWide(p);
}

}  // namespace varobel::detail
