// Rounds an exact decimal value to the nearest double, exact ties to the smaller magnitude.
#pragma once

#include "support/number_decimal.h"

namespace varobel::detail {

double decimalToDouble(const DecimalNumber& number);

}  // namespace varobel::detail
