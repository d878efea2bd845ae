#include "ui/char_filter.h"

#include <gtest/gtest.h>

namespace varobel {
namespace {

TEST(CharFilter, IntegerBoxTakesControlCodesDigitsAndMinusOnly) {
  for (std::uint32_t code = 0; code < 32; ++code) {
    EXPECT_TRUE(acceptTypedCharacter(InputMode::Integer, code)) << code;  // Backspace, Ctrl+V...
  }
  for (char c : {'0', '5', '9', '-'}) {
    EXPECT_TRUE(acceptTypedCharacter(InputMode::Integer, static_cast<unsigned char>(c))) << c;
  }
  const std::uint32_t dropped[] = {'a', 'Z', ' ', '.', '+', ',', 'e', '/', ':', 0x7F,
                                   0xA3,    // lead byte of a double-byte character
                                   0xFF10,  // full-width zero
                                   0xFFFFFFFF};
  for (std::uint32_t code : dropped) {
    EXPECT_FALSE(acceptTypedCharacter(InputMode::Integer, code)) << code;
  }
}

TEST(CharFilter, AnyTextBoxTakesEverything) {
  for (std::uint32_t code : {0u, 9u, 97u, 32u, 46u, 0xA3u, 0xFFFFFFFFu}) {  // ... 'a', ' ', '.'
    EXPECT_TRUE(acceptTypedCharacter(InputMode::AnyText, code)) << code;
  }
}

}  // namespace
}  // namespace varobel
