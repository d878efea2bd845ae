/*
 * Runs the window's handlers against a double of the UI services that records each call, then
 * checks the calls, the text blocks and the answer box. The secret number is a global that the
 * handlers read or draw anew, so the fixture saves it before a test and puts it back afterwards.
 * The guess handler takes its input from the double's controlText, which must be set before the
 * call.
 */
#include "game/handlers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/rules.h"
#include "ui_services_double.h"

namespace varobel {
namespace {

using doubles::resetUiServices;
using doubles::uiServices;

class Handlers : public ::testing::Test {
 protected:
  void SetUp() override {
    resetUiServices();
    savedSecret = secretNumber;
  }
  void TearDown() override { secretNumber = savedSecret; }

  std::int32_t savedSecret = 0;
};

TEST_F(Handlers, GuessReadsTheEditBoxReleasesTheTextAndAnswersInAHintBox) {
  struct Case {
    // No value stands for an edit box without text. Texts are turned into whole numbers first:
    // -0.5 becomes 0, which is in range and so too small for 50, while -1 stays out of range.
    std::optional<std::string> typed;
    std::int32_t secret;
    GuessVerdict verdict;
  } const cases[] = {
      {"42", 42, GuessVerdict::Correct},
      {"41", 42, GuessVerdict::TooSmall},
      {"100", 42, GuessVerdict::TooLarge},
      {"101", 42, GuessVerdict::OutOfRange},
      {"-1", 0, GuessVerdict::OutOfRange},
      {"007", 7, GuessVerdict::Correct},
      {"12-", 12, GuessVerdict::Correct},
      {"abc", 0, GuessVerdict::Correct},
      {"-0.5", 50, GuessVerdict::TooSmall},
      {"4294967346", 50, GuessVerdict::Correct},   // 2^32 + 50 wraps to 50
      {std::nullopt, 41, GuessVerdict::TooSmall},  // an empty box guesses 0
      {std::nullopt, 0, GuessVerdict::Correct},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("<empty>"));
    // The double keeps adding to its records, so without a reset for each case the second one
    // would see two boxes and six calls.
    resetUiServices();
    uiServices().controlText = c.typed;
    // A box closed other than by OK changes nothing: still one box, the same secret.
    uiServices().boxResult = 3;
    secretNumber = c.secret;

    handleGuessClick();

    const auto& services = uiServices();
    // The order matters: the text is given back before the box opens, so it is not held while the
    // box waits for the user.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"read", "release", "box"}));
    EXPECT_EQ(services.readWindows, std::vector<ControlId>{ids::mainWindow});
    EXPECT_EQ(services.readControls, std::vector<ControlId>{ids::editBox1});
    EXPECT_EQ(services.blocksFreed, services.blocksHandedOut);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].message, answerText(c.verdict));
    EXPECT_EQ(services.boxes[0].buttons, 0u);
    EXPECT_TRUE(services.boxes[0].titleGiven);
    EXPECT_EQ(services.boxes[0].title, "\xCC\xE1\xCA\xBE");  // 提示
    EXPECT_EQ(secretNumber, c.secret);
  }
}

TEST_F(Handlers, AnEmptyBoxGivesNothingBackToTheHeap) {
  uiServices().controlText = std::nullopt;
  secretNumber = 41;
  handleGuessClick();
  EXPECT_EQ(uiServices().blocksHandedOut, 0);
  EXPECT_EQ(uiServices().blocksFreed, 0);
  // The release call is still made once, with a null pointer, and the double counts no freed block
  // for it.
  EXPECT_EQ(uiServices().released, std::vector<const char*>{nullptr});
}

TEST_F(Handlers, CreatedAndNextNumberDrawTheFixedSequenceAndTouchNothingElse) {
  // Each thread's generator starts afresh, so a new thread sees the run's first draws.
  std::vector<std::int32_t> secrets;
  // The join comes before the vector is read, so the two threads never use it at the same time.
  // The first value comes from the created handler, the other four from clicks.
  std::thread([&secrets] {
    handleWindowCreated();
    secrets.push_back(secretNumber);
    for (int i = 0; i < 4; ++i) {
      handleNextNumberClick();
      secrets.push_back(secretNumber);
    }
  }).join();
  EXPECT_EQ(secrets, (std::vector<std::int32_t>{41, 85, 72, 38, 80}));
  EXPECT_TRUE(uiServices().calls.empty());
}

}  // namespace
}  // namespace varobel
