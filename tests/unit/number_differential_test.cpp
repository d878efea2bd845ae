// textToNumber against the slow exact reference on seeded adversarial texts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "number_generator.h"
#include "number_reference.h"
#include "number_test_support.h"
#include "support/number.h"

namespace varobel {
namespace {

using Generate = std::string (test::NumberTextGenerator::*)();

// One kind of generated text, with how many to try. The fixed seed makes each run produce the same
// texts, so a failure can be repeated.
struct Family {
  const char* name;
  Generate generate;
  int count;
  uint64_t seed;
};

const Family families[] = {
    {"halfway", &test::NumberTextGenerator::halfway, 1500, 1},
    {"nearHalfway", &test::NumberTextGenerator::nearHalfway, 1500, 2},
    {"longerThan24Digits", &test::NumberTextGenerator::longerThan24Digits, 1500, 3},
    {"wideRange", &test::NumberTextGenerator::wideRange, 1000, 4},
    {"edgeOfRange", &test::NumberTextGenerator::edgeOfRange, 800, 5},
    {"disguised", &test::NumberTextGenerator::disguised, 1200, 6},
    {"grammarNoise", &test::NumberTextGenerator::grammarNoise, 3000, 7},
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its output instead of
// the raw bytes of the struct.
void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

class NumberDifferential : public ::testing::TestWithParam<Family> {};

TEST_P(NumberDifferential, AgreesWithTheExactReference) {
  const Family& family = GetParam();
  // Each family has its own generator, so its texts do not depend on which other families run or
  // in what order.
  test::NumberTextGenerator generator(family.seed);
  int mismatches = 0;
  // Stops at ten mismatches, so a broken conversion does not flood the output.
  for (int i = 0; i < family.count && mismatches < 10; ++i) {
    const std::string text = (generator.*family.generate)();
    // Comparing bits rather than values tells 0.0 from -0.0, which compare equal as doubles.
    const std::string expected = test::hexBits(test::referenceTextToNumber(text.c_str()));
    const std::string got = test::hexBits(textToNumber(test::ExactText(text).get()));
    if (got != expected) {
      ++mismatches;
      ADD_FAILURE() << test::printable(text) << " gave " << got << ", the reference " << expected;
    }
  }
}

// GoogleTest makes this part of the test's name, so family names must be unique and hold only
// letters, digits and underscores.
std::string familyName(const ::testing::TestParamInfo<Family>& family) { return family.param.name; }

INSTANTIATE_TEST_SUITE_P(Families, NumberDifferential, ::testing::ValuesIn(families), familyName);

}  // namespace
}  // namespace varobel
