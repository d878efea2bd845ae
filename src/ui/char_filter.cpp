#include "ui/char_filter.h"

namespace varobel {

bool acceptTypedCharacter(InputMode mode, std::uint32_t code) {
  if (mode == InputMode::AnyText || code < 32) return true;
  return (code >= '0' && code <= '9') || code == '-';
}

}  // namespace varobel
