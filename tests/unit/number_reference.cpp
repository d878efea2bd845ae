/*
 * Converts text to a double using integer arithmetic until the final step. referenceTextToNumber
 * normalises the bytes, scans sign, digits and exponent, and reduces the digits to 24 before
 * nearestDouble sees them. nearestDouble expresses the value as a fraction of two Big numbers,
 * picks the spacing of doubles at that size and finds the quotient by binary long division. The
 * remainder then settles the rounding.
 */
#include "number_reference.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace varobel::test {
namespace {

// Unsigned big integer, 32-bit limbs, least significant first, no leading zero limbs.
class Big {
 public:
  // Zero is the empty vector, which isZero, bitLength and compare depend on.
  explicit Big(uint32_t value = 0) {
    if (value != 0) limbs_.push_back(value);
  }

  // The factor must not be zero, or zero limbs would stay behind. The 64-bit step cannot overflow:
  // (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
  void multiplyAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (auto& limb : limbs_) {
      const uint64_t t = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  }

  Big shifted(int bits) const {
    Big result;
    if (limbs_.empty()) return result;
    result.limbs_.assign(static_cast<size_t>(bits / 32), 0);
    const int rem = bits % 32;
    uint32_t carry = 0;
    for (uint32_t limb : limbs_) {
      // A remainder of zero is handled apart because shifting a 32-bit limb by 32 is undefined.
      result.limbs_.push_back(rem == 0 ? limb : (limb << rem) | carry);
      carry = rem == 0 ? 0 : limb >> (32 - rem);
    }
    if (carry != 0) result.limbs_.push_back(carry);
    return result;
  }

  void halve() {
    for (size_t i = 0; i < limbs_.size(); ++i) {
      limbs_[i] >>= 1;
      if (i + 1 < limbs_.size()) limbs_[i] |= limbs_[i + 1] << 31;
    }
    // One check is enough: the top limb becomes zero only if it was 1, and that bit then sits at
    // the top of the limb below.
    if (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  void subtract(const Big& other) {  // requires *this >= other
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      int64_t t =
          int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? int64_t{other.limbs_[i]} : 0);
      borrow = t < 0 ? 1 : 0;
      // Borrows 2^32 from the next limb: 0 - 1 is stored as 4294967295 with borrow 1.
      if (t < 0) t += int64_t{1} << 32;
      limbs_[i] = static_cast<uint32_t>(t);
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  int bitLength() const {
    if (limbs_.empty()) return 0;
    int bits = static_cast<int>(limbs_.size() - 1) * 32;
    for (uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }

  bool isZero() const { return limbs_.empty(); }

  friend int compare(const Big& a, const Big& b) {
    // Comparing sizes first is valid only because no number carries leading zero limbs.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (size_t i = a.limbs_.size(); i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
  }

 private:
  std::vector<uint32_t> limbs_;
};

void multiplyByPowerOfTen(Big& value, int64_t n) {
  // 10^9 is the largest power of ten that fits a 32-bit factor; n = 20 takes two such steps and
  // two by 10.
  for (; n >= 9; n -= 9) value.multiplyAdd(1000000000, 0);
  for (; n > 0; --n) value.multiplyAdd(10, 0);
}

// Step one: the full-width table, a lone lead byte at the end dropped.
std::string normalise(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  for (size_t i = 0; text[i] != 0; ++i) {
    const auto first = static_cast<unsigned char>(text[i]);
    if (first < 0x80) {
      out += static_cast<char>(first);
      continue;
    }
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second == 0) break;
    ++i;
    if (first == 0xA1 && second == 0xA1)
      out += ' ';
    else if (first == 0xA1 && second == 0xAB)
      out += '~';
    else if (first == 0xA1 && (second == 0xEE || second == 0xEF))
      out += '*';
    else if (first == 0xA3 && second >= 0xA1 && second <= 0xFE)
      out += static_cast<char>(second - 0x80);
    else {
      // An unknown pair is copied whole, so its second byte is not taken for a lead byte. In "4",
      // A3, "5" the scan stops at A3 and never reaches the 5.
      out += static_cast<char>(first);
      out += static_cast<char>(second);
    }
  }
  return out;
}

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// Adds one to a string of decimal digits.
void incrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  // Reached only when all digits were nines; the result is one digit longer.
  digits.insert(digits.begin(), '1');
}

// The double nearest to digits * 10^exponent (digits without leading zeros).
double nearestDouble(const std::string& digits, int64_t exponent) {
  const auto length = static_cast<int64_t>(digits.size());
  // The value lies in [10^(exponent + length - 1), 10^(exponent + length)), so these two exits are
  // far outside the range of doubles and keep the big integers small.
  if (exponent + length - 1 > 400) return std::numeric_limits<double>::infinity();
  if (exponent + length < -400) return 0.0;
  Big numerator;
  for (char c : digits) numerator.multiplyAdd(10, static_cast<uint32_t>(c - '0'));
  Big denominator(1);
  multiplyByPowerOfTen(exponent >= 0 ? numerator : denominator,
                       exponent >= 0 ? exponent : -exponent);
  // floor(log2(value)): value lies in [2^log2, 2^(log2 + 1)).
  int log2 = numerator.bitLength() - denominator.bitLength();
  const int lowBits = log2 >= 0 ? compare(numerator, denominator.shifted(log2))
                                : compare(numerator.shifted(-log2), denominator);
  if (lowBits < 0) --log2;
  const int unitExponent = std::max(log2 - 52, -1074);  // a 53-bit quotient, or the subnormal grid
  Big dividend = unitExponent >= 0 ? numerator : numerator.shifted(-unitExponent);
  const Big divisor = unitExponent >= 0 ? denominator.shifted(unitExponent) : denominator;
  uint64_t quotient = 0;  // below 2^54, found bit by bit
  Big part = divisor.shifted(53);
  // Before each step part is divisor * 2^bit and dividend is less than twice part, so one
  // subtraction per bit is enough. What is left in dividend is the remainder.
  for (int bit = 53; bit >= 0; --bit, part.halve()) {
    if (compare(dividend, part) >= 0) {
      dividend.subtract(part);
      quotient |= uint64_t{1} << bit;
    }
  }
  // For 2^53 + 1 the unit is 2, the quotient 2^52 and the remainder 1; doubled it equals the
  // divisor, so the result stays 2^53.
  if (compare(dividend.shifted(1), divisor) > 0) ++quotient;  // exactly half stays below
  // The quotient is at most 2^53 and converts exactly; ldexp yields infinity when rounding reached
  // 2^1024.
  return std::ldexp(static_cast<double>(quotient), unitExponent);
}

}  // namespace

double referenceTextToNumber(const char* text) {
  const std::string s = normalise(text);
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string digits;
  int64_t fractionDigits = 0;
  while (i < s.size() && isDigitChar(s[i])) digits += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigitChar(s[i])) {
      digits += s[i++];
      ++fractionDigits;
    }
  }
  // Returns before the sign is applied, so "-." gives positive zero while "-0" gives negative
  // zero.
  if (digits.empty()) return 0.0;

  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    // A separate index looks ahead: if no digit follows the letter, the exponent stays 0 and "1e+"
    // reads as 1.
    size_t j = i + 1;
    bool exponentNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponentNegative = s[j++] == '-';
    std::string exponentDigits;
    while (j < s.size() && isDigitChar(s[j])) exponentDigits += s[j++];
    exponentDigits.erase(0, exponentDigits.find_first_not_of('0'));
    if (!exponentDigits.empty()) {
      // Checking the length first keeps std::stoll from overflowing on long exponents.
      exponent =
          exponentDigits.size() > 4 ? 5201 : std::min<int64_t>(std::stoll(exponentDigits), 5201);
      if (exponentNegative) exponent = -exponent;
    }
  }

  const double sign = negative ? -1.0 : 1.0;
  const size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) return sign * 0.0;
  std::string significant = digits.substr(firstSignificant);
  // The cap applies before this subtraction: a point, 6000 zeros and "1e6001" give 5201 - 6001 =
  // -800, which ends as zero.
  exponent -= fractionDigits;
  // Digits after the 25th are dropped without rounding, so a 25th digit of 4 followed by nines
  // still rounds down.
  if (significant.size() > 25) {
    exponent += static_cast<int64_t>(significant.size()) - 25;
    significant.resize(25);
  }
  if (significant.size() == 25) {
    const bool up = significant[24] >= '5';
    significant.resize(24);
    ++exponent;
    // 9007199254740992.9999999999 is cut to 25 digits, then rounds up to 9007199254740993, which
    // is a tie and goes down to 2^53.
    if (up) incrementDigits(significant);
  }
  return sign * nearestDouble(significant, exponent);
}

}  // namespace varobel::test
