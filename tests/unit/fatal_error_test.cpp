#include "ui/fatal_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace varobel {
namespace {

#define HEADING "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!"       // 运行时出错!
#define CODE_LABEL "\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA3\xBA"     // 错误代码：
#define MESSAGE_LABEL "\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA"  // 错误信息：
#define STARTUP_FAILED \
  "\xD4\xD8\xC8\xEB\xC6\xF4\xB6\xAF\xB4\xB0\xBF\xDA\xCA\xA7\xB0\xDC"  // 载入启动窗口失败

TEST(FatalErrorText, ShowsTheCodeAndTheMessageOnlyWhenPresent) {
  struct Case {
    const char* message;
    std::int32_t code;
    const char* text;
  } const cases[] = {
      {STARTUP_FAILED, 0, HEADING "\r\n\r\n" MESSAGE_LABEL STARTUP_FAILED "\r\n"},
      {nullptr, 0, HEADING "\r\n\r\n"},
      {"", 0, HEADING "\r\n\r\n"},
      {"", 5, HEADING "\r\n\r\n" CODE_LABEL "5\r\n\r\n"},
      {"x", -1, HEADING "\r\n\r\n" CODE_LABEL "-1\r\n\r\n" MESSAGE_LABEL "x\r\n"},
      {nullptr, std::numeric_limits<std::int32_t>::min(),
       HEADING "\r\n\r\n" CODE_LABEL "-2147483648\r\n\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fatalErrorText(c.message, c.code).view(), c.text) << c.code;
  }
}

TEST(AllocationFailureText, PutsTheByteCountInDecimal) {
  // 分配 %d 字节内存失败!
  EXPECT_EQ(allocationFailureText(100001).view(),
            "\xB7\xD6\xC5\xE4 100001 \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!");
  EXPECT_EQ(allocationFailureText(18446744073709551615u).view(),
            "\xB7\xD6\xC5\xE4 18446744073709551615 "
            "\xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!");
}

TEST(FatalErrorText, CutsAnOverlongMessageAtACharacterAndKeepsItsLineBreak) {
  // An x, then 600 times 猜 (two bytes each): far more than the box's text has room for.
  std::string message = "x";
  for (int i = 0; i < 600; ++i) message += "\xB2\xC2";
  const FatalErrorText text = fatalErrorText(message.c_str(), 0);
  const std::string_view prefix = HEADING "\r\n\r\n" MESSAGE_LABEL;
  ASSERT_EQ(text.view().substr(0, prefix.size()), prefix);
  // Room for 511 bytes: heading and breaks 15, label 10, CR LF 2, and 484 for the message,
  // which the x and 241 whole characters fill but for a byte.
  EXPECT_EQ(text.view().size(), 510u);
  EXPECT_EQ(text.view().substr(prefix.size(), 483), std::string_view(message).substr(0, 483));
  EXPECT_EQ(text.view().substr(text.view().size() - 2), "\r\n");
}

}  // namespace
}  // namespace varobel
