// libFuzzer target: textToNumber must agree bit for bit with the slow exact
// reference on any bytes, and no conversion may trap.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "number_reference.h"
#include "support/number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the input and a terminator, so that the sanitizer sees any read
  // past the end; a zero byte inside ends the text early, as it would.
  const std::unique_ptr<char[]> text(new char[size + 1]);
  if (size != 0) std::memcpy(text.get(), data, size);
  text[size] = '\0';

  const double fast = varobel::textToNumber(text.get());
  const double exact = varobel::test::referenceTextToNumber(text.get());
  if (std::isnan(fast) || std::bit_cast<uint64_t>(fast) != std::bit_cast<uint64_t>(exact)) {
    std::fprintf(stderr, "textToNumber gave %016llX, the reference %016llX\n",
                 static_cast<unsigned long long>(std::bit_cast<uint64_t>(fast)),
                 static_cast<unsigned long long>(std::bit_cast<uint64_t>(exact)));
    std::abort();
  }
  volatile int32_t guess = varobel::truncateToInt32(fast);
  (void)guess;
  return 0;
}
