// Seeded texts that probe the decimal conversion where rounding is hardest.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace varobel::test {

class NumberTextGenerator {
 public:
  explicit NumberTextGenerator(uint64_t seed) : random_(seed) {}

  // An exact halfway point between adjacent doubles, written with at most 24 digits.
  std::string halfway();
  // A halfway point moved by one unit in its last digit, or padded to 24 digits first.
  std::string nearHalfway();
  // A halfway point followed by more digits, so that the 25th decides the rounding.
  std::string longerThan24Digits();
  // Random digits with exponents from deep subnormal to past overflow.
  std::string wideRange();
  // Near the smallest subnormal, the smallest normal or the largest double.
  std::string edgeOfRange();
  // One of the above with full-width forms, white space, signs and stray bytes mixed in.
  std::string disguised();
  // A short string of characters that the grammar reacts to, and some it does not.
  std::string grammarNoise();

 private:
  struct Decimal {
    std::string digits;  // no leading zero
    int exponent;        // value = digits * 10^exponent
  };

  uint64_t below(uint64_t bound) {
    return std::uniform_int_distribution<uint64_t>(0, bound - 1)(random_);
  }
  int between(int low, int high) {
    return low + static_cast<int>(below(static_cast<uint64_t>(high - low + 1)));
  }
  bool chance(int percent) { return below(100) < static_cast<uint64_t>(percent); }

  Decimal halfwayDecimal();
  std::string randomDigits(int count);
  std::string write(const Decimal& number);

  std::mt19937_64 random_;
};

}  // namespace varobel::test
