// Reads the player's text as a number and cuts a number down to a 32-bit guess.
#pragma once

#include <cstdint>

namespace varobel {

// The decimal number at the start of a code page 936 text (full-width forms
// accepted, the rest of the text ignored), rounded to the nearest double with
// exact ties going to the smaller magnitude. Null reads as the empty text;
// no number gives +0. Never NaN, never fails.
double textToNumber(const char* text);

// The value truncated toward zero, wrapped to its low 32 bits; 0 for NaN,
// infinities and anything outside the signed 64-bit range.
int32_t truncateToInt32(double value);

}  // namespace varobel
