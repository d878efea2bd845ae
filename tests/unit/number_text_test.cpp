// textToNumber on the grammar's edge cases, each checked to the bit.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include "number_reference.h"
#include "number_test_support.h"
#include "support/number.h"

namespace varobel {
namespace {

using test::bitsOf;
using test::hexBits;
using test::printable;

constexpr double inf = std::numeric_limits<double>::infinity();

struct TextCase {
  const char* text;
  double expected;
};

// Every case also goes through the reference, so the two are known to agree on them.
void expectConverts(const std::string& text, double expected) {
  const double got = textToNumber(test::ExactText(text).get());
  EXPECT_EQ(hexBits(got), hexBits(expected)) << printable(text);
  EXPECT_EQ(hexBits(test::referenceTextToNumber(text.c_str())), hexBits(expected))
      << "reference, " << printable(text);
}

void expectTable(const TextCase* begin, const TextCase* end) {
  for (const TextCase* c = begin; c != end; ++c) expectConverts(c->text, c->expected);
}

TEST(NumberText, TextsWithoutANumberGivePositiveZero) {
  const TextCase cases[] = {
      {"", 0.0},
      {"   ", 0.0},
      {"abc", 0.0},
      {"+", 0.0},
      {"-", 0.0},
      {".", 0.0},
      {"-.e5", 0.0},
      {"+-5", 0.0},
      {"--5", 0.0},
      {"- 5", 0.0},
      {"inf", 0.0},
      {"nan", 0.0},
      {"e5", 0.0},
      {"-.", 0.0},
      {"+.e", 0.0},
      {",5", 0.0},
      {"\x01", 0.0},
  };
  expectTable(std::begin(cases), std::end(cases));
  EXPECT_EQ(bitsOf(textToNumber(nullptr)), bitsOf(0.0));
}

TEST(NumberText, NumberEndsAtTheFirstCharacterThatDoesNotContinueIt) {
  const TextCase cases[] = {
      {"42", 42},    {"  42", 42},  {"42abc", 42}, {"42 7", 42},     {"42,5", 42},
      {"42+1", 42},  {"\t42", 42},  {"\n42", 42},  {"\r42", 42},     {"\v\f 42", 42},
      {"0x1A", 0},   {"00012", 12}, {"5+3", 5},    {".5", 0.5},      {"-.5", -0.5},
      {"5.", 5},     {"+5", 5},     {"1.e5", 1e5}, {"1.5e1.5", 15},  {"1.2.3", 1.2},
      {"0e9999", 0}, {"0.000", 0},  {"-0", -0.0},  {"-0.0e5", -0.0}, {"-000e-99999", -0.0},
  };
  expectTable(std::begin(cases), std::end(cases));
}

TEST(NumberText, ExponentNeedsALetterAndAtLeastOneDigit) {
  const TextCase cases[] = {
      {"1e5", 1e5},    {"1E5", 1e5}, {"1d5", 1e5}, {"1D5", 1e5},       {"1e+5", 1e5},
      {"1e-5", 1e-5},  {"1e", 1},    {"1e+", 1},   {"1ex", 1},         {"1 e5", 1},
      {"1e 5", 1},     {"1e-0", 1},  {"1e+-5", 1}, {"1e0000005", 1e5}, {"1f5", 1},
      {"2E-3x", 2e-3}, {".5e1", 5},
  };
  expectTable(std::begin(cases), std::end(cases));
}

TEST(NumberText, FullWidthFormsReadAsAscii) {
  // clang-format off
  const TextCase cases[] = {
      {"\xA3\xB4\xA3\xB2", 42},                    // full-width 42
      {"\xA1\xA1\xA3\xB5\xA3\xB0", 50},            // ideographic space, full-width 50
      {"\xA3\xAD\xA3\xB5", -5},                    // full-width -5
      {"\xA3\xAB" "7", 7},                         // full-width +, ASCII 7
      {"\xA3\xB1\xA3\xB2\xA3\xAE\xA3\xB5", 12.5},  // full-width 12.5
      {"1\xA3\xC5" "5", 1e5},                      // full-width E
      {"1\xA3\xE4\xA3\xAB\xA3\xB2", 100},          // full-width d+2
      {"12\xA1\xA3" "5", 12},                      // the ideographic full stop is not a point
      {"7\xA1\xEE" "1", 7},                        // a star ends the number
      {"7\xA1\xAB", 7},                            // so does a full-width tilde
      {"\xA3\xA0" "5", 0},                         // A3 A0 is not in the table
  };
  // clang-format on
  expectTable(std::begin(cases), std::end(cases));
}

TEST(NumberText, LeadBytesPairWithTheNextByte) {
  // clang-format off
  const TextCase cases[] = {
      {"42\xB0", 42},                 // a lone lead byte at the end is dropped
      {"\xB0", 0},
      {"4\xA3" "5", 4},               // A3 takes the 5 as its second byte: not a digit
      {"\x81" "5", 0},
      {"\xB0\xA3\xB2", 0},            // B0 A3 pair up, so B2 is a lone byte, not full-width 2
      {"\xA1\xA1\xB0\xA1\xA1" "5", 0},  // the same after an ideographic space
      {"1\xFF\xFF", 1},
  };
  // clang-format on
  expectTable(std::begin(cases), std::end(cases));
}

TEST(NumberText, ExactTiesGoToTheSmallerMagnitude) {
  const TextCase cases[] = {
      {"9007199254740993", 0x1p53},                 // 2^53 + 1
      {"9007199254740995", 0x1.0000000000001p53},   // 2^53 + 3 gives 2^53 + 2
      {"18014398509481987", 0x1.0000000000001p54},  // 2^54 + 3 is not a tie: 2^54 + 4
      {"-9007199254740993", -0x1p53},
      {"9007199254740993.000", 0x1p53},
      {"9.007199254740993e15", 0x1p53},
      {"90071992547409930e-1", 0x1p53},
      {"0.9007199254740993D16", 0x1p53},
      {"4503599627370496.5", 0x1p52},
      {"4503599627370497.5", 0x1.0000000000001p52},        // an even last bit would go up
      {"604462909807314553798656", 0x1.fffffffffffffp78},  // (2^54 - 1) * 2^25
      {"31525197391593472e22", 0x1.da56a4b0835bfp+127},    // 7 * 5^22 * 2^74, past 2^128
      {"604462909807314553798657", 0x1p79},
      {"9007199254740993.00000001", 0x1.0000000000001p53},  // just above the tie
      {"9007199254740993.0000000001", 0x1p53},              // its 26th digit counts as zero
      {"9007199254740992.9999999999", 0x1p53},              // rounded up onto the tie
  };
  expectTable(std::begin(cases), std::end(cases));
}

TEST(NumberText, OnlyTwentyFiveSignificantDigitsRoundedHalfUpToTwentyFour) {
  const TextCase cases[] = {
      {"604462909807314553798656.4999", 0x1.fffffffffffffp78},  // 25th digit 4: the tie stays
      {"604462909807314553798655.5", 0x1.fffffffffffffp78},     // rounded up onto the tie
      {"604462909807314553798656.5", 0x1p79},                   // rounded up past it
      {"604462909807314553798655500000000001e-12",
       0x1.fffffffffffffp78},  // later digits count as zero
      {"12345678901234567890123456789", 0x1.3f20d99235f65p+93},
      {"1.2345678901234567890123449999", 0x1.3c0ca428c59fbp+0},
      {"9999999999999999999999995", 1e25},  // the carry runs through all 24 digits
      {"0.000000000000000000000000000009007199254740993e45", 0x1p53},
  };
  expectTable(std::begin(cases), std::end(cases));
}

// 2^63 + 1024 and 2^64 + 2048 are halfway points: the largest mantissas
// that one word holds exactly, and the smallest that need two.
TEST(NumberText, NineteenAndTwentyDigitMantissasRoundExactly) {
  const TextCase cases[] = {
      {"9223372036854776832", 0x1p63},  // the tie goes down
      {"9223372036854776833", 0x1.0000000000001p63},
      {"9223372036854776831", 0x1p63},
      {"922337203685477.6833e4", 0x1.0000000000001p63},
      {"922337203685477.6831e4", 0x1p63},
      {"18446744073709553664", 0x1p64},  // the tie goes down
      {"18446744073709553665", 0x1.0000000000001p64},
      {"18446744073709553663", 0x1p64},
      {"1844674407370955.3665e4", 0x1.0000000000001p64},
      {"1844674407370955366.3e1", 0x1p64},
      {"09223372036854776833", 0x1.0000000000001p63},  // 20 digits, 19 significant
      {"0.9223372036854776833e19", 0x1.0000000000001p63},
  };
  expectTable(std::begin(cases), std::end(cases));
}

// 604462909807314553798656 lies halfway between the two results, so one
// unit more or less in the 24th digit decides: every digit has to be read
// right, wherever the point cuts the 24 digits into pieces.
TEST(NumberText, LongMantissasKeepEveryDigitWhereverThePointStands) {
  const TextCase cases[] = {
      {"604462909807314553798657", 0x1p79},
      {"604462909807314553798655", 0x1.fffffffffffffp78},
      {"6.04462909807314553798657e23", 0x1p79},
      {"60.4462909807314553798657e22", 0x1p79},
      {"604.462909807314553798657e21", 0x1p79},
      {"6044.62909807314553798657e20", 0x1p79},
      {"60446.2909807314553798657e19", 0x1p79},
      {"604462.909807314553798657e18", 0x1p79},
      {"6044629.09807314553798657e17", 0x1p79},
      {"60446290.9807314553798657e16", 0x1p79},
      {"604462909.807314553798657e15", 0x1p79},
      {"6044629098073145.53798657e8", 0x1p79},
      {"60446290980731455379865.7e1", 0x1p79},
      {".604462909807314553798657e24", 0x1p79},
      {"0.000604462909807314553798657e27", 0x1p79},
      {"000604462909807314553798657", 0x1p79},
      {"6044629098073.14553798655e11", 0x1.fffffffffffffp78},
      {"604462909807314553798.655e3", 0x1.fffffffffffffp78},
      // The 25th digit rounds the 24th, here too.
      {"6044629098073145537986565e-1", 0x1p79},
      {"6044629098073145537986564e-1", 0x1.fffffffffffffp78},
      {"6044629098073145.537986565e8", 0x1p79},
      {"6.044629098073145537986565e23", 0x1p79},
      {"0.0000006044629098073145537986565e30", 0x1p79},
      {"60446290980731455379865649999e-5", 0x1.fffffffffffffp78},
  };
  expectTable(std::begin(cases), std::end(cases));
}

// 2^45 + 2^-8 and 2^43 + 2^-10 are halfway points with a fraction, 22 and
// 23 digits long: their powers of ten are only known approximately, so
// a tie, or the side of it, shows only when the whole mantissa is looked at.
TEST(NumberText, LongHalfwayPointsWithAFraction) {
  const TextCase cases[] = {
      {"35184372088832.00390625", 0x1p45},  // the tie goes down
      {"35184372088832.00390626", 0x1.0000000000001p45},
      {"35184372088832.00390624", 0x1p45},
      {"8796093022208.0009765625", 0x1p43},  // the tie goes down
      {"8796093022208.0009765626", 0x1.0000000000001p43},
      {"8796093022208.0009765624", 0x1p43},
      {"87960930222.080009765626e2", 0x1.0000000000001p43},
      {"0.0087960930222080009765626e15", 0x1.0000000000001p43},
  };
  expectTable(std::begin(cases), std::end(cases));
}

TEST(NumberText, ExponentsOfAnyLength) {
  const TextCase cases[] = {
      {"7e1", 70},
      {"7e12", 7e12},
      {"7e123", 7e123},
      {"7e-123", 7e-123},
      {"7e0123", 7e123},
      {"7e-0123", 7e-123},
      {"7e00123", 7e123},
      {"7e+00000000000000000000000000000123", 7e123},
      {"7e3x", 7000},
      {"7.5e0003x", 7500},
      {"7e1234", inf},
      {"7e-1234", 0.0},
      {"7e1\xA3\xB2", 7e12},       // a full-width 2 goes on with the exponent
      {"7e\xA3\xAD" "3", 7e-3},    // a full-width minus is its sign
  };
  expectTable(std::begin(cases), std::end(cases));
}

// Within about 2^-130 of a halfway point: too close for the 128-bit
// approximation, so the exact comparison decides.
TEST(NumberText, NearHalfwayPointsRoundToTheNearerSide) {
  const TextCase cases[] = {
      {"367178579582716115400861e-320", 0x1.335f006e10b0cp-985},  // just below
      {"407116825062993102717125e-313", 0x1.9645244ba55f3p-962},
      {"972848179230283107269981e63", 0x1.f4c779d65975ep+288},
      {"573458057067742949885657e70", 0x1.5fe5182bcd220p+311},
      {"912636563533014210917087e-313", 0x1.c75e8492050b0p-961},  // just above
      {"479277116210357245195334e-306", 0x1.1d13c7fbd9d70p-938},
      {"465033106360318399345361e56", 0x1.919c451390f89p+264},
      {"509831297480189443284720e63", 0x1.067047dbb38fep+288},
      {"642008037040991402154309e-336", 0x0.0001e4142273ap-1022},  // subnormal, just below
      {"95132194595259107386028e-335", 0x0.0002cd4db5709p-1022},
      {"729616145432833750062415e-337", 0x0.0000370379eb5p-1022},  // subnormal, just above
      {"186770899042824980435855e-336", 0x0.00008cd39ba03p-1022},
  };
  expectTable(std::begin(cases), std::end(cases));
}

TEST(NumberText, OverflowUnderflowAndSubnormals) {
  const TextCase cases[] = {
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"1.7976931348623157e308", DBL_MAX},
      {"1.7976931348623159e308", inf},
      {"1.79769313486231580793728e308", DBL_MAX},  // just below the halfway point to 2^1024
      {"1.79769313486231580793729e308", inf},      // just above it
      {"4.9406564584124654e-324", 0x0.0000000000001p-1022},
      {"2.4703282292062327e-324", 0.0},  // below half the smallest subnormal
      {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
      {"-2.4703282292062328e-324", -0x0.0000000000001p-1022},
      {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
      {"2.2250738585072014e-308", 0x1p-1022},
      {"1e5200", inf},
      {"1e99999999999999999999999999", inf},
      {"1e-99999999999999999999999999", 0.0},
  };
  expectTable(std::begin(cases), std::end(cases));
}

TEST(NumberText, ExponentSaturatesAtFiftyTwoHundredAndOne) {
  const std::string ones = "1" + std::string(5190, '0');
  expectConverts(ones + "e-5200", 1e-10);
  expectConverts(ones + "e-5201", 1e-11);
  expectConverts(ones + "e-5202", 1e-11);  // counts as -5201
  expectConverts(ones + "e-0000000000000005202", 1e-11);
  expectConverts("1" + std::string(6000, '0') + "e-6000", inf);
  expectConverts("0." + std::string(6000, '0') + "1e6001", 0.0);
}

// Too long for the reference to be quick: only the fast conversion runs.
TEST(NumberText, LongTextsConvertWithoutOverflowingAnyCount) {
  const std::string zeros(1 << 20, '0');
  const struct {
    std::string text;
    double expected;
  } cases[] = {
      {std::string(1 << 20, '7'), inf},     {"1" + zeros + "e-5201", inf},
      {"-0." + zeros + "1e5201", -0.0},     {"0." + zeros + "e99999999", 0.0},
      {std::string(1 << 20, ' ') + "7", 7}, {"3" + std::string(1 << 20, 'x'), 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hexBits(textToNumber(test::ExactText(c.text).get())), hexBits(c.expected))
        << printable(c.text);
  std::string wideSpaces;
  for (int i = 0; i < (1 << 18); ++i) wideSpaces += "\xA1\xA1";  // ideographic spaces
  EXPECT_EQ(textToNumber((wideSpaces + "-8").c_str()), -8);
}

}  // namespace
}  // namespace varobel
