#include "support/message_box.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/texts.h"

namespace varobel {
namespace {

TEST(MessageBoxStyle, IsTaskModalUnlessSystemModalIsAsked) {
  struct Case {
    std::uint32_t buttons, style;
  } const cases[] = {
      {0x0000, 0x2000},  // the answers: OK, no icon
      {0x0004, 0x2004},  // Yes and No
      {0x0010, 0x2010},  // error icon
      {0x1000, 0x1000},  // system-modal stays as it is
      {0x1014, 0x1014},
  };
  for (const Case& c : cases) EXPECT_EQ(messageBoxStyle(c.buttons), c.style) << c.buttons;
}

TEST(MessageBoxOwned, OnlyATaskModalBoxUnderWine) {
  struct Case {
    std::uint32_t style;
    bool underWine, owned;
  } const cases[] = {
      {0x2000, true, true},    // the answers under Wine
      {0x2004, true, true},    // Yes and No
      {0x0000, true, true},    // application-modal, as the platform has it without a flag
      {0x1000, true, false},   // system-modal: disables nothing, so no owner to disable
      {0x3000, true, false},   // both flags: system-modal wins, as for the platform
      {0x2000, false, false},  // Windows: never
      {0x1000, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(messageBoxOwned(c.style, c.underWine), c.owned) << c.style << " " << c.underWine;
  }
}

TEST(MessageBoxResult, MapsTheButtonsInOrderAndAnythingElseToOk) {
  struct Case {
    int platform;
    MessageBoxResult result;
  } const cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3},  {5, 4}, {6, 5},
                     {7, 6}, {0, 0}, {8, 0}, {11, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(messageBoxResult(c.platform), c.result) << c.platform;
}

TEST(MessageBoxCaption, DefaultsToTheInformationCaptionOnlyWhenNoTitleIsGiven) {
  EXPECT_EQ(std::string(messageBoxCaption(std::nullopt)), "\xD0\xC5\xCF\xA2\xA3\xBA");  // 信息：
  const char* title = "\xCC\xE1\xCA\xBE";                                               // 提示
  EXPECT_EQ(messageBoxCaption(title), title);
  EXPECT_EQ(messageBoxCaption(static_cast<const char*>(nullptr)), nullptr);
}

TEST(MessageBoxText, UsesTheMessageUnchangedAndTheEmptyTextForNull) {
  const std::string longMessage(100000, 'x');
  EXPECT_EQ(messageBoxText(longMessage.c_str()), longMessage.c_str());
  EXPECT_STREQ(messageBoxText(nullptr), "");
  EXPECT_TRUE(isConstantText(messageBoxText(nullptr)));
}

}  // namespace
}  // namespace varobel
