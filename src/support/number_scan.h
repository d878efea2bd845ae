// Scans the decimal number at the start of a code page 936 text.
#pragma once

#include "support/number_decimal.h"

namespace varobel::detail {

// Full-width forms are read as their ASCII counterparts on the fly, so no
// normalised copy of the text is needed. Linear in the length of the number,
// reads nothing past its end. Null reads as the empty text.
DecimalNumber scanDecimal(const char* text);

}  // namespace varobel::detail
