#include "ui/char_filter.h"

#include <algorithm>
#include <iterator>

namespace varobel {
namespace {

struct CodeRange {
  std::uint32_t first;
  std::uint32_t last;
};

// What an integer box takes: the digits and the minus sign, also in the full-width forms that a
// Chinese input method types in its full-width mode (the number reading counts them as digits).
constexpr CodeRange integerCharacters[] = {
    {'0', '9'},
    {'-', '-'},
    {0xFF10, 0xFF19},  // ０ to ９
    {0xFF0D, 0xFF0D},  // －
};

}  // namespace

bool acceptTypedCharacter(InputMode mode, std::uint32_t code) {
  if (mode == InputMode::AnyText || code < 32) return true;
  return std::any_of(std::begin(integerCharacters), std::end(integerCharacters),
                     [code](const CodeRange& r) { return code >= r.first && code <= r.last; });
}

}  // namespace varobel
