// Scans the decimal number at the start of a code page 936 text.
#pragma once

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/number_decimal.h"

namespace varobel::detail {

// Which lane holds a scanned number: one word for at most 19 digits.
enum class Lane { oneWord, twoWords };

namespace scanning {

// Stands for every character that cannot be part of a number.
inline constexpr unsigned otherChar = 0x80;

// Significant digits kept exactly; the one after them only decides rounding.
inline constexpr int keptDigits = 24;
// Digits that one word holds: the one-word lane's limit, and the first of
// two words in which the wide scan gathers a longer mantissa.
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

// exponent followed by the exponent digits starting with c, saturated;
// next() reads on.
template <typename Next>
inline int exponentDigits(int exponent, unsigned c, Next next) {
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
    exponent = exponentDigits(0, c, next);
    if (exponentNegative) exponent = -exponent;
  }
  Uint128 mantissa = digits.mantissa();
  int64_t scale = digits.scale;
  roundToKept(mantissa, scale, digits.roundDigit);
  result.mantissa = mantissa;
  result.exponent = scale + exponent;
  return result;
}

// Eight bytes at p as a little-endian word: the first byte lowest.
inline uint64_t loadWord(const unsigned char* p) {
  uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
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

// The value of the first count (0 to 7) bytes of the word, all digits:
// moved to the top, with zero digits shifted in before them.
inline uint64_t firstDigitsValue(uint64_t word, int count) {
  const int bits = 8 * count;
  return eightDigitValue(((word << (56 - bits)) << 8) | (0x3030303030303030u >> bits));
}

// The value of the last count (1 to 7) bytes of the word, all digits,
// with zero digits in place of the bytes before them.
inline uint64_t lastDigitsValue(uint64_t word, int count) {
  const int bits = 8 * count;
  return eightDigitValue((word & (~uint64_t{0} << (64 - bits))) |
                         (0x3030303030303030u >> bits));
}

inline constexpr uint64_t pow10Digits[9] = {1,      10,      100,      1000,     10000,
                                            100000, 1000000, 10000000, 100000000};

// Reads the ASCII digits at p on into value; past 19 digits value wraps,
// and a longer mantissa is read again. One at a time: where the text ends
// is not known yet, and finding it costs more than a word read saves on
// numbers of up to 19 digits.
inline const unsigned char* readDigits(const unsigned char* p, uint64_t& value) {
  for (uint64_t digit; (digit = uint64_t{*p} - '0') < 10; ++p) value = value * 10 + digit;
  return p;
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

  // Digits i to i + 7 (all within the runs) as eight ASCII bytes. Across
  // the point, the bytes after it come from the word that starts one byte
  // later; either load stays inside the digits and the point.
  uint64_t word(int64_t i) const {
    if (i >= integerLength) return loadWord(fraction + (i - integerLength));
    const uint64_t first = loadWord(integer + i);
    if (i + 8 <= integerLength) return first;
    const uint64_t beforePoint = ~uint64_t{0} >> (64 - 8 * (integerLength - i));
    return (first & beforePoint) | (loadWord(integer + i + 1) & ~beforePoint);
  }

  // The value of count (1 to 8) digits from digit i on; near the end of
  // the runs they come from the word that ends with them.
  uint64_t value(int64_t i, int count) const {
    if (count == 8) return eightDigitValue(word(i));
    if (i + 8 <= length) return firstDigitsValue(word(i), count);
    return lastDigitsValue(word(i + count - 8), count);
  }
};

// A mantissa of more than 19 digits (so a word of them ends anywhere in
// it), kept to 24 significant ones as the 25-digit rule says; exponent is
// the text's. Its extent is known now, so it is read a word at a time:
// the first 16 significant digits make one word, the rest a second.
[[gnu::always_inline]] inline DecimalNumber longDecimal(const DigitRuns& runs, int exponent,
                                                        bool negative) {
  DecimalNumber result;
  result.negative = negative;
  int64_t first = 0;  // the first significant digit
  while (first < runs.length && runs.digit(first) == 0) ++first;
  if (first == runs.length) return result;  // only zeros: a signed zero
  const int kept = static_cast<int>(std::min<int64_t>(runs.length - first, keptDigits));
  const int headKept = std::min(kept, 16);
  uint64_t head = runs.value(first, std::min(headKept, 8));
  if (headKept > 8) head = head * pow10Digits[headKept - 8] + runs.value(first + 8, headKept - 8);
  Uint128 mantissa = head;
  if (kept > headKept)
    mantissa = wideMultiply(head, pow10Digits[kept - headKept]) +
               runs.value(first + headKept, kept - headKept);
  const int64_t stop = first + kept;
  int64_t scale = runs.integerLength - stop;  // value = mantissa * 10^scale
  roundToKept(mantissa, scale, stop < runs.length ? static_cast<int>(runs.digit(stop)) : -1);
  result.mantissa = mantissa;
  result.exponent = scale + exponent;
  return result;
}

// The value of the leading digits among the four bytes of word, the
// first byte lowest, and how many there are. A digit's high nibble is 3,
// and still 3 after adding 6; the sum carries into the next byte only from
// a byte that is no digit, so the count up to the first such byte is right.
inline int fourDigitPrefix(uint64_t word, int& count) {
  const uint64_t nibbles = (word & 0xF0F0F0F0u) | (((word + 0x06060606u) & 0xF0F0F0F0u) >> 4);
  count = std::countr_zero((nibbles ^ 0x33333333u) | (uint64_t{1} << 32)) / 8;  // 0 to 4
  // The digits moved to the top of four bytes, zero digits before them.
  const uint64_t digits =
      ((word << (32 - 8 * count)) | (uint64_t{0x30303030u} >> (8 * count))) & 0xFFFFFFFFu;
  const uint64_t values = digits - 0x30303030u;
  const uint64_t pairs = values * 10 + (values >> 8);  // bytes 0 and 2: two-digit numbers
  return static_cast<int>((pairs & 0xFF) * 100 + ((pairs >> 16) & 0xFF));
}

// The signed, saturated exponent at q, right after its letter; q moves
// past it. How long an exponent is, is as good as random, so the sign and
// up to four digits are taken without branching on them. The four bytes
// are read one after the other, each from the next place only when the
// byte before it is no terminator, else from the same place again.
inline int asciiExponent(const unsigned char*& q) {
  const bool negative = *q == '-';
  q += (*q == '+') | negative;
  uint64_t word = 0;
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const unsigned byte = q[at];
    word |= uint64_t{byte} << (8 * i);
    at += byte != 0;
  }
  int count = 0;
  int exponent = fourDigitPrefix(word, count);
  q += count;
  exponent = exponentDigits(exponent, *q, [&] { return static_cast<unsigned>(*++q); });
  return negative ? -exponent : exponent;
}

// ASCII text, the common case. Up to 19 digits, leading zeros included,
// the value is exact in one word; a longer mantissa is read again from its
// known extent. Gives up (returns false) when a byte of 0x80 or above
// might continue the number, leaving it to the wide scan; up to that byte
// both scans see the same characters.
[[gnu::always_inline]] inline bool scanAscii(const unsigned char* p, Lane& lane,
                                             ShortDecimal& shortNumber, DecimalNumber& number) {
  while (isSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  DigitRuns runs{p, 0, p, 0};
  uint64_t value = 0;
  p = readDigits(p, value);
  runs.integerLength = p - runs.integer;
  runs.fraction = p;
  if (*p == '.') {
    runs.fraction = ++p;
    p = readDigits(p, value);
  }
  if (*p >= 0x80) return false;
  const int64_t fractionLength = p - runs.fraction;
  runs.length = runs.integerLength + fractionLength;
  lane = Lane::oneWord;
  if (runs.length == 0) return true;  // no number: +0

  int exponent = 0;
  if (isExponentLetter(*p)) {
    const unsigned char* q = p + 1;
    exponent = asciiExponent(q);
    if (*q >= 0x80) return false;
  }
  if (runs.length <= headDigits) [[likely]] {  // leading zeros and all: the value is exact
    shortNumber = {negative, value, exponent - fractionLength};
    return true;
  }
  lane = Lane::twoWords;
  number = longDecimal(runs, exponent, negative);
  return true;
}

}  // namespace scanning

// Full-width forms are read as their ASCII counterparts on the fly, so no
// normalised copy of the text is needed. Linear in the length of the
// number; reads nothing past the terminator. Null reads as the empty text.
// The number lands in shortNumber or in number, as the lane says.
[[gnu::always_inline]] inline Lane scanDecimal(const char* text, ShortDecimal& shortNumber,
                                               DecimalNumber& number) {
  Lane lane = Lane::oneWord;
  if (text == nullptr) return lane;
  const auto p = reinterpret_cast<const unsigned char*>(text);
  if (scanning::scanAscii(p, lane, shortNumber, number)) return lane;
  number = scanning::scanWide(p);
  return Lane::twoWords;
}

}  // namespace varobel::detail
