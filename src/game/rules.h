// The guessing rules: the secret, how a guess is judged, and the answer to each verdict.
#pragma once

#include <cstdint>

namespace varobel {

// The current secret; 0 until the first draw, then always within 0..100.
extern std::int32_t secretNumber;

enum class GuessVerdict { OutOfRange, Correct, TooSmall, TooLarge };

inline constexpr std::int32_t lowestGuess = 0;
inline constexpr std::int32_t highestGuess = 100;

// Sets secretNumber to a fresh draw from 0..100.
void drawSecret();

// The range test comes first, so an out-of-range guess tells nothing about the secret.
GuessVerdict judgeGuess(std::int32_t guess, std::int32_t secret);

// The message shown for a verdict (a built-in text, code page 936).
const char* answerText(GuessVerdict verdict);

// The caption of every answer box, "提示".
const char* answerTitle();

}  // namespace varobel
