// The answer box while the main window waits for it: a click on the window brings the box back
// on top as the foreground window, a raise of the window puts the box back above it, and a
// pointer that only passes over the window changes nothing.
#include "box_watch.h"
#include "support/message_box.h"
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

// The box laid under the waiting window, as a window manager that raises the window does.
void layUnder(HWND box) {
  SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// What the disabled window is told of the mouse: the hit test HTERROR and the mouse message.
void tellCursor(HWND window, UINT mouse) {
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
               MAKELPARAM(static_cast<WORD>(HTERROR), mouse));
}

struct Seen {
  bool laidUnder = false;
  bool underAfterHover = false;
  bool aboveAfterClick = false;
  bool foregroundAfterClick = false;
  bool aboveAfterRaise = false;
};
Seen seen;
HWND waiting = nullptr;

void readBox(HWND box) {
  layUnder(box);
  seen.laidUnder = isAbove(waiting, box);
  tellCursor(waiting, WM_MOUSEMOVE);
  seen.underAfterHover = isAbove(waiting, box);

  SetForegroundWindow(GetDesktopWindow());
  tellCursor(waiting, WM_LBUTTONDOWN);
  seen.aboveAfterClick = isAbove(box, waiting);
  seen.foregroundAfterClick = GetForegroundWindow() == box;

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
  ASSERT_TRUE(seen.laidUnder) << "the box could not be laid under the window";
  EXPECT_TRUE(seen.underAfterHover) << "a pointer passing over the window raised the box";
  EXPECT_TRUE(seen.aboveAfterClick);
  EXPECT_TRUE(seen.foregroundAfterClick);
  EXPECT_TRUE(seen.aboveAfterRaise);
  // Closed, the box gives the window back its keys.
  EXPECT_TRUE(IsWindowEnabled(main()));
  EXPECT_EQ(GetForegroundWindow(), main());
}

}  // namespace
}  // namespace varobel
