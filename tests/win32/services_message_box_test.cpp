// showMessageBox against the real MessageBoxA: caption, body, buttons, modality, result.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "box_watch.h"
#include "support/message_box.h"
#include "support/window_manager_win32.h"

namespace varobel {
namespace {

// What the box looked like when it opened; it is then closed with `answer`.
struct SeenBox {
  int boxes = 0;
  std::string caption, text;
  bool hasOk = false, hasYes = false, hasNo = false;
  bool icon = false;
  bool topmost = false;
  HWND owner = nullptr;
  // Starts as true, so a box that was never read cannot pass for one that disabled the other
  // window.
  bool otherWindowEnabled = true;
};

// A hook procedure gets no context argument, so the tests and the callbacks share these globals.
// SetUp resets them before each test.
SeenBox seen;
int answer = IDOK;
HWND otherWindow = nullptr;

using boxwatch::className;

bool hasVisibleChild(HWND box, int id) {
  const HWND child = GetDlgItem(box, id);
  return child != nullptr && IsWindowVisible(child);
}

// Sets the bool behind `found` if a visible static control of icon type really holds an image. An
// icon control without an image does not count. Returning TRUE keeps the enumeration going.
BOOL CALLBACK findIcon(HWND child, LPARAM found) {
  if (IsWindowVisible(child) && (GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
      _stricmp(className(child).c_str(), "Static") == 0 && SendMessageA(child, STM_GETICON, 0, 0)) {
    *reinterpret_cast<bool*>(found) = true;
  }
  return TRUE;
}

// Runs while showMessageBox is still waiting inside the platform's modal loop, so everything about
// the open box must be copied into `seen` before it is closed.
void readBox(HWND box) {
  ++seen.boxes;
  char text[1024] = {};
  GetWindowTextA(box, text, sizeof text);
  seen.caption = text;
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  seen.text = text;
  seen.hasOk = hasVisibleChild(box, IDOK);
  seen.hasYes = hasVisibleChild(box, IDYES);
  seen.hasNo = hasVisibleChild(box, IDNO);
  EnumChildWindows(box, findIcon, reinterpret_cast<LPARAM>(&seen.icon));
  seen.topmost = (GetWindowLongPtrA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  seen.owner = GetWindow(box, GW_OWNER);
  seen.otherWindowEnabled = IsWindowEnabled(otherWindow) != FALSE;
  // Posted rather than sent, so the box handles the button press from its own loop once this
  // function has returned. Without it showMessageBox would wait for a user.
  PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
}

LRESULT CALLBACK watchBoxes(int code, WPARAM wParam, LPARAM lParam) {
  boxwatch::noteOpeningBox(code, wParam);
  // The next hook's result is passed back unchanged, so watching does not veto any window action.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class ShowMessageBox : public ::testing::Test {
 protected:
  void SetUp() override {
    seen = SeenBox{};
    answer = IDOK;
    boxwatch::reader = readBox;
    otherWindow = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                  200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(otherWindow, nullptr);
    SetForegroundWindow(otherWindow);
    SetActiveWindow(otherWindow);
    // The hook covers this thread alone, and it must be in place before a test opens its box.
    hook = SetWindowsHookExA(WH_CBT, watchBoxes, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
  }
  void TearDown() override {
    UnhookWindowsHookEx(hook);
    DestroyWindow(otherWindow);
  }

  HHOOK hook = nullptr;
};

TEST_F(ShowMessageBox, TheAnswerBoxIsTaskModalWithOneOkButtonAndNoIcon) {
  // The checks at the end that the window is active again mean something only if it was active
  // before.
  ASSERT_EQ(GetActiveWindow(), otherWindow);
  const char* message =
      "\xC4\xE3\xCA\xE4\xC8\xEB\xB5\xC4\xCA\xFD\xD0\xA1\xC1\xCB";  // 你输入的数小了
  // The OK button comes back as 0, one less than the platform's IDOK of 1.
  EXPECT_EQ(showMessageBox(message, 0, "\xCC\xE1\xCA\xBE"), 0);    // 提示
  EXPECT_EQ(seen.boxes, 1);
  EXPECT_EQ(seen.caption, "\xCC\xE1\xCA\xBE");
  EXPECT_EQ(seen.text, message);
  EXPECT_TRUE(seen.hasOk);
  EXPECT_FALSE(seen.hasYes || seen.hasNo);
  EXPECT_FALSE(seen.icon);
  // Under Wine owned by the window that waits, which a window manager then keeps it above.
  EXPECT_EQ(seen.owner, runsUnderWine() ? otherWindow : nullptr);
  EXPECT_FALSE(seen.otherWindowEnabled);  // the window waits for the box
  EXPECT_TRUE(IsWindowEnabled(otherWindow));
  // The window that was active before the box takes the keys again.
  EXPECT_EQ(GetActiveWindow(), otherWindow);
  EXPECT_EQ(GetForegroundWindow(), otherWindow);
}

TEST_F(ShowMessageBox, WithoutTitleOrMessageShowsTheInformationCaptionAndAnEmptyBody) {
  EXPECT_EQ(showMessageBox(nullptr, 0), 0);
  EXPECT_EQ(seen.caption, "\xD0\xC5\xCF\xA2\xA3\xBA");  // 信息：
  EXPECT_EQ(seen.text, "");
}

TEST_F(ShowMessageBox, YesAndNoComeBackAsFiveAndSix) {
  // These results are also one below the platform's values: IDYES is 6 and gives 5, IDNO is 7 and
  // gives 6.
  for (const auto& [button, result] : {std::pair{IDYES, 5}, std::pair{IDNO, 6}}) {
    // Both rounds share one SetUp, so what the first box left behind is cleared here.
    seen = SeenBox{};
    boxwatch::openingBox = nullptr;
    answer = button;
    EXPECT_EQ(showMessageBox("?", 4, "t"), result);
    EXPECT_TRUE(seen.hasYes && seen.hasNo);
    EXPECT_FALSE(seen.hasOk);
  }
}

TEST_F(ShowMessageBox, ASystemModalBoxStaysOnTopAndDisablesNothing) {
  EXPECT_EQ(showMessageBox("s", 0x1000, "t"), 0);
  EXPECT_TRUE(seen.topmost);
  // With no owner, the box has no window to disable while it is open.
  EXPECT_EQ(seen.owner, nullptr);
  EXPECT_TRUE(seen.otherWindowEnabled);
}

}  // namespace
}  // namespace varobel
