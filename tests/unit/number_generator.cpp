/*
 * Draws random decimals as digits plus a power of ten and spells them as text. halfwayDecimal
 * supplies exact ties between doubles; other methods nudge, lengthen or replace those digits, and
 * write turns the result into text without changing its value. disguised then swaps bytes and adds
 * surroundings, while grammarNoise bypasses decimals altogether. The draws share random_, so
 * adding or reordering one changes the later texts for the same seed.
 */
#include "number_generator.h"

namespace varobel::test {
namespace {

using Uint128 = __uint128_t;

std::string decimalString(Uint128 value) {
  // The do loop makes zero come out as "0" rather than an empty string.
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return digits;
}

// Adds delta (+1 or -1) to the last digit of a string without leading zeros.
std::string addToLastDigit(std::string digits, int delta) {
  // Carry or borrow moves left: "199" plus one is "200" and "1000" minus one is "0999", whose
  // leading zero is removed below. "999" plus one runs off the front and gains a digit, "1000".
  for (size_t i = digits.size(); i-- > 0;) {
    if (delta > 0 && digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    if (delta < 0 && digits[i] != '0') {
      --digits[i];
      break;
    }
    digits[i] = delta > 0 ? '0' : '9';
    if (i == 0) return "1" + digits;
  }
  const size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// The full-width form of an ASCII character, where the table has one.
std::string fullWidth(char c) {
  if (c == ' ') return "\xA1\xA1";
  // Bytes 0x21 to 0x7E map to A3 followed by the byte plus 0x80, so '5' (0x35) becomes A3 B5.
  if (c > 0x20 && c < 0x7F) return std::string{'\xA3', static_cast<char>(c + 0x80)};
  return std::string(1, c);
}

}  // namespace

// Returns at most 24 digits, which the padding in nearHalfway and longerThan24Digits relies on: a
// longer result would make their pad negative.
NumberTextGenerator::Decimal NumberTextGenerator::halfwayDecimal() {
  if (chance(25)) {
    // c * 5^q * 2^j with a 54-bit odd part: written as (c * 2^(j - q)) * 10^q,
    // these ties lie beyond 2^128, where no integer shortcut applies.
    const int q = between(1, 23);
    uint64_t pow5 = 1;
    for (int i = 0; i < q; ++i) pow5 *= 5;
    // low and high bound c so that c * 5^q lies in [2^53, 2^54). For q = 23 both are 1.
    const uint64_t low = ((uint64_t{1} << 53) + pow5 - 1) / pow5;
    const uint64_t high = ((uint64_t{1} << 54) - 1) / pow5;
    // Forcing c odd keeps the product odd, which makes it a tie, but can push c one past high. The
    // check below catches that, and the second form is used instead.
    const uint64_t c = (low + below(high - low + 1)) | 1;
    if (c * pow5 < (uint64_t{1} << 54)) {
      const int cBits = 64 - __builtin_clzll(c);
      // The shift keeps the integer below 2^79, about 6.04e23, and so within 24 digits.
      return {decimalString(static_cast<Uint128>(c) << between(0, 79 - cBits)), q};
    }
  }
  for (;;) {
    // (2k + 1) * 2^(e - 1) with a 53-bit k: halfway between k * 2^e and (k + 1) * 2^e.
    const uint64_t k = (uint64_t{1} << 52) | below(uint64_t{1} << 52);
    const int e = between(-11, 26);
    const Uint128 odd = 2 * static_cast<Uint128>(k) + 1;
    Decimal d;
    if (e >= 1) {
      d = {decimalString(odd << (e - 1)), 0};
    } else {
      // With k = 2^52 and e = 0, odd is 9007199254740993; times 5 with exponent -1 this is
      // 4503599627370496.5.
      Uint128 scaled = odd;  // odd / 2^j = odd * 5^j / 10^j
      for (int j = 0; j < 1 - e; ++j) scaled *= 5;
      d = {decimalString(scaled), e - 1};
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') {
      d.digits.pop_back();
      ++d.exponent;
    }
    // At e = -11 the product with 5^12 can reach 25 digits, so such a draw is thrown away and
    // repeated.
    if (d.digits.size() <= 24) return d;
  }
}

std::string NumberTextGenerator::randomDigits(int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + below(10));
  return digits;
}

// A decimal in one of the forms the grammar allows: point anywhere, padding
// zeros, any exponent letter.
std::string NumberTextGenerator::write(const Decimal& number) {
  std::string digits = number.digits;
  int exponent = number.exponent;
  if (chance(30)) {
    const int zeros = between(1, 6);
    digits.append(static_cast<size_t>(zeros), '0');
    exponent -= zeros;
  }
  // Put the point so that `before` digits precede it.
  const int length = static_cast<int>(digits.size());
  // The first choice makes the exponent part zero, giving plain notation. For digits 125 and
  // exponent 2, before = 5 gives "12500", while before = 1 gives "1.25" with written = 4.
  int before = chance(50) ? length + exponent : between(0, length);
  // Limits the filler zeros to 30 on either side; wideRange exponents would otherwise produce
  // hundreds.
  if (before < -30 || before > length + 30) before = between(0, length);
  const int written = exponent - (before - length);  // what the exponent part must say
  std::string text;
  if (before <= 0) {
    text = (chance(50) ? "0." : ".") + std::string(static_cast<size_t>(-before), '0') + digits;
  } else if (before >= length) {
    text = digits + std::string(static_cast<size_t>(before - length), '0');
    if (chance(30)) text += chance(50) ? "." : ".0";
  } else {
    text = digits.substr(0, static_cast<size_t>(before)) + "." +
           digits.substr(static_cast<size_t>(before));
  }
  if (chance(20)) text = std::string(static_cast<size_t>(between(1, 3)), '0') + text;
  if (written != 0 || chance(20)) {
    static const char letters[] = "eEdD";
    // below(4) leaves out the array's terminating zero.
    text += letters[below(4)];
    if (written < 0)
      text += '-';
    else if (chance(30))
      text += '+';
    if (chance(10)) text += "00";
    text += std::to_string(written < 0 ? -written : written);
  }
  return text;
}

std::string NumberTextGenerator::halfway() { return write(halfwayDecimal()); }

std::string NumberTextGenerator::nearHalfway() {
  Decimal d = halfwayDecimal();
  // Padding first shrinks the nudge to one unit in the 24th digit; without it the step is one unit
  // in the tie's own last digit.
  if (chance(50)) {
    const auto pad = 24 - static_cast<int>(d.digits.size());
    d.digits.append(static_cast<size_t>(pad), '0');
    d.exponent -= pad;
  }
  d.digits = addToLastDigit(d.digits, chance(50) ? 1 : -1);
  return write(d);
}

std::string NumberTextGenerator::longerThan24Digits() {
  Decimal d = halfwayDecimal();
  // Lowering the digits and filling with nines gives a prefix one unit in the 24th place below the
  // tie, so a following 5 rounds up onto it. The pad is computed afterwards because a borrow can
  // shorten the string.
  if (chance(50)) d.digits = addToLastDigit(d.digits, -1);
  const auto pad = 24 - static_cast<int>(d.digits.size());
  d.digits.append(static_cast<size_t>(pad), chance(50) ? '0' : '9');
  // 4 and 5 appear twice to favour the two sides of the rounding decision.
  static const char roundingDigits[] = "0123445569";
  d.digits += roundingDigits[below(10)];
  const int more = between(0, 12);
  d.digits += randomDigits(more);
  // Each appended digit multiplies the integer by ten, so the exponent drops by the same count.
  d.exponent -= pad + 1 + more;
  return write(d);
}

std::string NumberTextGenerator::wideRange() {
  Decimal d{std::string(1, static_cast<char>('1' + below(9))) + randomDigits(between(0, 29)), 0};
  // Subtracting the length makes the drawn number the decimal magnitude: for x drawn, the value
  // lies in [10^(x - 1), 10^x) however many digits there are.
  d.exponent = between(-360, 330) - static_cast<int>(d.digits.size());
  return write(d);
}

std::string NumberTextGenerator::edgeOfRange() {
  static const char* const edges[] = {"49406564584124654", "24703282292062327208828439643",
                                      "22250738585072011", "22250738585072013830902327173324",
                                      "17976931348623157", "17976931348623158079372897140530"};
  static const int edgeExponents[] = {-340, -340, -324, -339, 292, 277};
  const auto which = below(std::size(edges));
  std::string digits = edges[which];
  int exponent = edgeExponents[which];
  digits.resize(static_cast<size_t>(between(12, static_cast<int>(digits.size()))));
  // Cut digits are paid back in the exponent: "22250738585072011" cut to 12 digits goes from
  // exponent -324 to -319.
  exponent += static_cast<int>(std::string(edges[which]).size() - digits.size());
  if (chance(60)) digits = addToLastDigit(digits, chance(50) ? 1 : -1);
  if (chance(40)) {
    const int more = between(1, 10);
    digits += randomDigits(more);
    exponent -= more;
  }
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return write({digits, exponent});
}

std::string NumberTextGenerator::disguised() {
  std::string number;
  switch (below(4)) {
    case 0:
      number = halfway();
      break;
    case 1:
      number = nearHalfway();
      break;
    case 2:
      number = wideRange();
      break;
    default:
      number = edgeOfRange();
      break;
  }
  std::string text;
  static const char* const leads[] = {"", " ", "\t", "\xA1\xA1", "\n\r ", "\xA1\xA1 \xA1\xA1"};
  text += leads[below(std::size(leads))];
  if (chance(40)) text += chance(50) ? "-" : "\xA3\xAD";  // minus, or full-width minus
  // Each character is widened independently, so one number can mix both widths, even inside its
  // exponent.
  for (char c : number) text += chance(30) ? fullWidth(c) : std::string(1, c);
  static const char* const tails[] = {"",  "x",  "\xB0", "\xA3",     "\xA1\xA3", "\xA3\xB5",
                                      "e", "e+", ".5",   "\xFF\xFE", "7"};
  text += tails[below(std::size(tails))];
  if (chance(10)) {  // a stray lead byte inside: it swallows the next byte and ends the number
    // The extra position lets the byte land after the last character, where it has nothing to pair
    // with.
    const size_t at = below(text.size() + 1);
    text.insert(at, 1, static_cast<char>(0x80 + below(0x80)));
  }
  return text;
}

std::string NumberTextGenerator::grammarNoise() {
  static const char* const pieces[] = {
      "0",    "1",        "5",        "9",        "00",       ".",        "e",
      "E",    "d",        "D",        "+",        "-",        " ",        "\t",
      "x",    "\xA3\xB0", "\xA3\xB9", "\xA3\xAE", "\xA3\xC5", "\xA3\xAD", "\xA1\xA1",
      "\xA1", "\xB0",     "\xFF",     "\x80",     "\xA3",     "5200",     "5201"};
  std::string text;
  const int count = between(0, 16);
  // Pieces can join across their borders: two "\xA1" in a row form an ideographic space, and
  // "\xA3" takes the first byte of whatever follows. A count of zero gives the empty text.
  for (int i = 0; i < count; ++i) text += pieces[below(std::size(pieces))];
  return text;
}

}  // namespace varobel::test
