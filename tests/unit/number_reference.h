// A slow, plainly exact text-to-number conversion that the fast one is checked against.
#pragma once

namespace varobel::test {

// Builds the normalised copy, reads the number from it and rounds the exact
// rational value with big integers; exact ties go to the smaller magnitude.
double referenceTextToNumber(const char* text);

}  // namespace varobel::test
