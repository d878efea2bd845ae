// The answer box while the main window waits for it: owned by that window under Wine, where a
// window manager then keeps it above the window, without owner on Windows. A click on the window
// brings the box back on top of another window laid over it, as the foreground window; a raise
// of the window leaves the box above it; a pointer that only passes over the window changes
// nothing.
#include "box_watch.h"
#include "support/message_box.h"
#include "support/window_manager_win32.h"
#include "window_test_support.h"

namespace varobel {
namespace {

// Whether `upper` stands above `lower` in the platform's z-order.
bool isAbove(HWND upper, HWND lower) {
  for (HWND w = GetWindow(upper, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == lower) return true;
  }
  return false;
}

// Another window over the box, as another program's that the player went to.
HWND coverWithWindow(HWND box) {
  RECT at{};
  GetWindowRect(box, &at);
  HWND cover = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, at.left, at.top, at.right - at.left,
                               at.bottom - at.top, nullptr, nullptr, nullptr, nullptr);
  SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return cover;
}

// What the disabled window is told of the mouse: the hit test HTERROR and the mouse message.
void tellCursor(HWND window, UINT mouse) {
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
               MAKELPARAM(static_cast<WORD>(HTERROR), mouse));
}

struct Seen {
  HWND owner = nullptr;
  bool covered = false;
  bool coveredAfterHover = false;
  bool aboveAfterClick = false;
  bool foregroundAfterClick = false;
  bool aboveAfterRaise = false;
};
Seen seen;
HWND waiting = nullptr;

void readBox(HWND box) {
  seen.owner = GetWindow(box, GW_OWNER);
  HWND cover = coverWithWindow(box);
  seen.covered = isAbove(cover, box);
  tellCursor(waiting, WM_MOUSEMOVE);
  seen.coveredAfterHover = isAbove(cover, box);

  SetForegroundWindow(GetDesktopWindow());
  tellCursor(waiting, WM_LBUTTONDOWN);
  seen.aboveAfterClick = isAbove(box, cover) && isAbove(box, waiting);
  seen.foregroundAfterClick = GetForegroundWindow() == box;
  DestroyWindow(cover);

  // Another program raises the window over the box that now stands above it.
  SetWindowPos(waiting, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  seen.aboveAfterRaise = isAbove(box, waiting);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK watchBoxes(int code, WPARAM wParam, LPARAM lParam) {
  boxwatch::noteOpeningBox(code, wParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class AnswerBox : public LiveWindowTest {
 protected:
  void SetUp() override {
    build(countingDescription());
    showWindowCentred(*window);
    waiting = main();
    seen = Seen{};
    boxwatch::reader = readBox;
    hook = SetWindowsHookExW(WH_CBT, watchBoxes, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
  }
  void TearDown() override {
    UnhookWindowsHookEx(hook);
    LiveWindowTest::TearDown();
  }

  HHOOK hook = nullptr;
};

TEST_F(AnswerBox, AClickOnTheWaitingWindowOrARaiseOfItPutsTheBoxBackOnTop) {
  EXPECT_EQ(showMessageBox("m", 0, "t"), 0);
  EXPECT_EQ(seen.owner, runsUnderWine() ? waiting : nullptr) << "the box's owner";
  ASSERT_TRUE(seen.covered) << "the box could not be covered by another window";
  EXPECT_TRUE(seen.coveredAfterHover) << "a pointer passing over the window raised the box";
  EXPECT_TRUE(seen.aboveAfterClick);
  EXPECT_TRUE(seen.foregroundAfterClick);
  EXPECT_TRUE(seen.aboveAfterRaise);
  // Closed, the box gives the window back its keys.
  EXPECT_TRUE(IsWindowEnabled(main()));
  EXPECT_EQ(GetForegroundWindow(), main());
}

}  // namespace
}  // namespace varobel
