/*
 * Checks acceptTypedCharacter one character code at a time in two input modes. For Integer it
 * tries codes that must be taken and codes that must be dropped; for AnyText it tries a sample
 * that must all be taken.
 */
#include "ui/char_filter.h"

#include <gtest/gtest.h>

namespace varobel {
namespace {

TEST(CharFilter, IntegerBoxTakesControlCodesDigitsAndMinusOnly) {
  // Stops at 31, since 32 is the space, which is among the dropped codes below.
  for (std::uint32_t code = 0; code < 32; ++code) {
    EXPECT_TRUE(acceptTypedCharacter(InputMode::Integer, code)) << code;  // Backspace, Ctrl+V...
  }
  const std::uint32_t taken[] = {'0', '5', '9', '-',
                                 0xFF10,   // ０, full-width zero
                                 0xFF14,   // ４
                                 0xFF19,   // ９
                                 0xFF0D};  // －, full-width minus
  for (std::uint32_t code : taken) {
    EXPECT_TRUE(acceptTypedCharacter(InputMode::Integer, code)) << std::hex << code;
  }
  // '/' and ':' sit directly beside '0' and '9' in ASCII, so a range one too wide fails here. 0x7F
  // shows that control codes pass only below 32.
  const std::uint32_t dropped[] = {'a', 'Z', ' ', '.', '+', ',', 'e', '/', ':', 0x7F,
                                   0xA3,    // lead byte of a double-byte character
                                   0xFF0B,  // ＋
                                   0xFF0C,  // ，
                                   0xFF0E,  // ．
                                   0xFF0F,  // ／, just below ０
                                   0xFF1A,  // ：, just above ９
                                   0xFF45,  // ｅ
                                   0x3000,  // ideographic space
                                   0x56DB,  // 四
                                   0xFFFFFFFF};
  for (std::uint32_t code : dropped) {
    EXPECT_FALSE(acceptTypedCharacter(InputMode::Integer, code)) << std::hex << code;
  }
}

TEST(CharFilter, AnyTextBoxTakesEverything) {
  // 'a', space, '.', 0xA3 and 0xFFFFFFFF are dropped in Integer mode, so here the mode alone
  // decides.
  for (std::uint32_t code : {0u, 9u, 97u, 32u, 46u, 0xA3u, 0xFFFFFFFFu}) {  // ... 'a', ' ', '.'
    EXPECT_TRUE(acceptTypedCharacter(InputMode::AnyText, code)) << code;
  }
}

}  // namespace
}  // namespace varobel
