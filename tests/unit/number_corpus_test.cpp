// textToNumber against the shared corpus of hard decimal texts, bit for bit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "number_test_support.h"
#include "support/number.h"

namespace varobel {
namespace {

// Each line holds 16 hex digits, one separator and then the text, which runs to the end of the
// line and may be empty. That makes 17 the shortest length.
TEST(NumberCorpus, EveryLineGivesItsExpectedBits) {
  const std::string path = std::string(VAROBEL_TEST_DATA_DIR) + "/decimal-corpus/corpus.txt";
  std::ifstream corpus(path, std::ios::binary);
  ASSERT_TRUE(corpus) << "cannot open " << path;
  std::string line;
  int lines = 0;
  int mismatches = 0;
  while (std::getline(corpus, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ASSERT_GE(line.size(), 17u) << "malformed line " << lines + 1;
    ++lines;
    const std::string expected = line.substr(0, 16);
    const std::string text = line.substr(17);
    const std::string got = test::hexBits(textToNumber(test::ExactText(text).get()));
    // Only the first 20 mismatches are printed, but all are counted for the check after the loop.
    if (got != expected && ++mismatches <= 20)
      ADD_FAILURE() << "line " << lines << ": " << test::printable(text) << " gave " << got
                    << ", expected " << expected;
  }
  EXPECT_EQ(mismatches, 0);
  // A cut-off file would otherwise pass, since the lines left in it could all match.
  EXPECT_EQ(lines, 16868) << "the corpus file looks incomplete";
}

}  // namespace
}  // namespace varobel
