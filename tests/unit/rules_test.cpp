/*
 * Checks the verdict on a guess, the code page 936 bytes of the answer texts, and the test that
 * tells constant texts from other strings. The three belong together: a verdict selects its answer
 * through answerText, and that answer must be recognised by isConstantText, which goes by address
 * and not by content.
 */
#include "game/rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "support/texts.h"

namespace varobel {
namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// Both ends, 0 and 100, are valid guesses. 101 against 101 is out of range although the two are
// equal, so testing for equality first would wrongly report Correct.
TEST(JudgeGuess, RangeTestComesBeforeAnyComparison) {
  struct Case {
    std::int32_t guess, secret;
    GuessVerdict verdict;
  } const cases[] = {
      {0, 0, GuessVerdict::Correct},
      {100, 100, GuessVerdict::Correct},
      {0, 41, GuessVerdict::TooSmall},
      {100, 41, GuessVerdict::TooLarge},
      {40, 41, GuessVerdict::TooSmall},
      {42, 41, GuessVerdict::TooLarge},
      {101, 101, GuessVerdict::OutOfRange},
      {-1, -1, GuessVerdict::OutOfRange},
      {101, 41, GuessVerdict::OutOfRange},
      {-1, 41, GuessVerdict::OutOfRange},
      {int32Min, int32Min, GuessVerdict::OutOfRange},
      {int32Max, int32Max, GuessVerdict::OutOfRange},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(judgeGuess(c.guess, c.secret), c.verdict) << c.guess << " against " << c.secret;
  }
}

TEST(AnswerTable, HoldsTheFourMessagesAndTheTitleInCodePage936) {
  struct Case {
    GuessVerdict verdict;
    // The literals are split before "0" and "100" because a hex escape takes in every hex digit
    // that follows it: "\xEB" directly followed by 0 would be read as one escape.
    const char* bytes;
  } const cases[] = {
      // 请输入0到100之间的数
      {GuessVerdict::OutOfRange,
       "\xC7\xEB\xCA\xE4\xC8\xEB"
       "0\xB5\xBD"
       "100\xD6\xAE\xBC\xE4\xB5\xC4\xCA\xFD"},
      // 哇塞，你太厉害了！
      {GuessVerdict::Correct,
       "\xCD\xDB\xC8\xFB\xA3\xAC\xC4\xE3\xCC\xAB\xC0\xF7\xBA\xA6\xC1\xCB\xA3\xA1"},
      // 你输入的数小了，加油哦！
      {GuessVerdict::TooSmall,
       "\xC4\xE3\xCA\xE4\xC8\xEB\xB5\xC4\xCA\xFD\xD0\xA1\xC1\xCB\xA3\xAC\xBC\xD3\xD3\xCD\xC5\xB6"
       "\xA3\xA1"},
      // 你输入的数大了，加油哦！
      {GuessVerdict::TooLarge,
       "\xC4\xE3\xCA\xE4\xC8\xEB\xB5\xC4\xCA\xFD\xB4\xF3\xC1\xCB\xA3\xAC\xBC\xD3\xD3\xCD\xC5\xB6"
       "\xA3\xA1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(answerText(c.verdict)), c.bytes);
    EXPECT_TRUE(isConstantText(answerText(c.verdict)));
  }
  EXPECT_EQ(std::string(answerTitle()), "\xCC\xE1\xCA\xBE");  // 提示
}

TEST(ConstantTexts, AreRecognisedOnlyInsideTheirBlock) {
  for (int id = 0; id < static_cast<int>(TextId::count); ++id) {
    const char* text = constantText(static_cast<TextId>(id));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(isConstantText(text));
    EXPECT_TRUE(isConstantText(text + std::char_traits<char>::length(text)));  // its zero byte
  }
  // The copy has the same bytes at another address and must be refused, since a caller that
  // releases texts uses this test to decide whether a block is to be freed.
  const std::string copy = answerTitle();
  EXPECT_FALSE(isConstantText(copy.c_str()));
  EXPECT_FALSE(isConstantText(nullptr));
}

}  // namespace
}  // namespace varobel
