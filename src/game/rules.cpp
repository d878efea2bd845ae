/*
 * Keeps the one current secret, judges guesses against bounds shared with the draw, and turns each
 * verdict into a text through a table indexed by the verdict's value.
 */
#include "game/rules.h"

#include <cstddef>
#include <iterator>

#include "support/random.h"
#include "support/texts.h"

namespace varobel {

std::int32_t secretNumber;

void drawSecret() { secretNumber = randomInRange(lowestGuess, highestGuess); }

GuessVerdict judgeGuess(std::int32_t guess, std::int32_t secret) {
  if (guess > highestGuess || guess < lowestGuess) return GuessVerdict::OutOfRange;
  if (guess == secret) return GuessVerdict::Correct;
  if (guess < secret) return GuessVerdict::TooSmall;
  return GuessVerdict::TooLarge;
}

namespace {

// The answer table, in GuessVerdict order.
constexpr TextId answers[] = {TextId::answerOutOfRange, TextId::answerCorrect,
                              TextId::answerTooSmall, TextId::answerTooLarge};

}  // namespace

const char* answerText(GuessVerdict verdict) {
  const auto index = static_cast<std::size_t>(verdict);
  // A negative verdict value becomes a huge unsigned index, so this single comparison catches both
  // ends and falls back to the out-of-range answer.
  return constantText(index < std::size(answers) ? answers[index] : TextId::answerOutOfRange);
}

const char* answerTitle() { return constantText(TextId::hintTitle); }

}  // namespace varobel
