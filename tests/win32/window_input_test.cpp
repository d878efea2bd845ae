// The live main window's behaviour: focus, keys, the edit box's filter, clicks and painting.
#include <algorithm>
#include <array>
#include <climits>
#include <set>

#include "ui/window_styles_win32.h"
#include "window_test_support.h"

namespace varobel {
namespace {

class WindowInput : public LiveWindowTest {
 protected:
  void SetUp() override {
    build(countingDescription());
    showWindowCentred(*window);
  }

  // One key press as the message loop would hand it over; true when the window took it.
  bool press(WPARAM key, bool shift = false, UINT message = WM_KEYDOWN) {
    BYTE keys[256] = {};
    if (shift) keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
    SetKeyboardState(keys);
    MSG m{GetFocus(), message, key, 1, 0, {}};
    const bool taken = preTranslateMessage(*window, &m);
    const BYTE none[256] = {};
    SetKeyboardState(const_cast<BYTE*>(none));
    return taken;
  }

  void type(const char* characters) {
    for (const char* c = characters; *c != '\0'; ++c) {
      SendMessageA(control(ids::editBox1), WM_CHAR, static_cast<unsigned char>(*c), 1);
    }
  }
};

TEST_F(WindowInput, ShowingPutsTheFocusOnTheGuessButton) {
  EXPECT_TRUE(IsWindowVisible(main()));
  EXPECT_EQ(GetFocus(), control(ids::guessButton));
}

TEST_F(WindowInput, TabAndShiftTabCycleThroughTheFocusOrder) {
  const ControlId forward[] = {ids::editBox1, ids::nextNumberButton, ids::guessButton};
  for (ControlId id : forward) {
    EXPECT_TRUE(press(VK_TAB));
    EXPECT_EQ(GetFocus(), control(id)) << entry(id).name;
  }
  const ControlId backward[] = {ids::nextNumberButton, ids::editBox1, ids::guessButton};
  for (ControlId id : backward) {
    EXPECT_TRUE(press(VK_TAB, true));
    EXPECT_EQ(GetFocus(), control(id)) << entry(id).name;
  }
  // A control hidden now drops out of the order.
  ShowWindow(control(ids::editBox1), SW_HIDE);
  EXPECT_TRUE(press(VK_TAB));
  EXPECT_EQ(GetFocus(), control(ids::nextNumberButton));
}

TEST_F(WindowInput, EnterDoesNothingAndOtherKeysGoOn) {
  EXPECT_TRUE(press(VK_RETURN));  // on the focused guess button: no click
  EXPECT_EQ(guessClicks, 0);
  SetFocus(control(ids::editBox1));
  type("12");
  EXPECT_TRUE(press(VK_RETURN));
  EXPECT_TRUE(press('\r', false, WM_CHAR));  // nor does its character reach the box
  EXPECT_EQ(textOf(control(ids::editBox1)), L"12");
  EXPECT_FALSE(press(VK_LEFT));
  EXPECT_FALSE(press(VK_F1));
  EXPECT_FALSE(press('A'));
  EXPECT_EQ(GetFocus(), control(ids::editBox1));
}

TEST_F(WindowInput, EscClosesTheWindowFromTheEditBox) {
  SetFocus(control(ids::editBox1));
  type("42");
  EXPECT_TRUE(press(VK_ESCAPE));
  EXPECT_FALSE(IsWindow(main()));
}

TEST_F(WindowInput, ButtonClicksReachTheirBoundHandlers) {
  SendMessageA(control(ids::guessButton), BM_CLICK, 0, 0);
  EXPECT_EQ(guessClicks, 1);
  EXPECT_EQ(nextClicks, 0);
  SendMessageA(control(ids::nextNumberButton), BM_CLICK, 0, 0);
  EXPECT_EQ(guessClicks, 1);
  EXPECT_EQ(nextClicks, 1);
}

TEST_F(WindowInput, EditBoxTakesTypedDigitsAndMinusButAnyPastedText) {
  HWND edit = control(ids::editBox1);
  SetFocus(edit);
  type("1a2 -.+");
  EXPECT_EQ(textOf(edit), L"12-");
  SendMessageA(edit, WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(textOf(edit), L"12");

  ASSERT_TRUE(OpenClipboard(main()));
  EmptyClipboard();
  const char pasted[] = "ab.c";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
  memcpy(GlobalLock(memory), pasted, sizeof pasted);
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
  SendMessageA(edit, EM_SETSEL, 2, 2);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(textOf(edit), L"12ab.c");
}

TEST_F(WindowInput, ActivationGivesTheFocusBackToTheRememberedControl) {
  SetFocus(control(ids::editBox1));
  SendMessageA(main(), WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(nullptr);
  SendMessageA(main(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), control(ids::editBox1));
  // Forgotten once given back: the next activation starts at the first of the focus order.
  SetFocus(nullptr);
  SendMessageA(main(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), control(ids::guessButton));
}

TEST_F(WindowInput, AnActivationThatFindsAControlFocusedForgetsTheRememberedOne) {
  SetFocus(control(ids::editBox1));
  SendMessageA(main(), WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(control(ids::nextNumberButton));
  SendMessageA(main(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), control(ids::nextNumberButton));
  // The edit box, remembered before, is stale now: a later activation starts afresh.
  SetFocus(nullptr);
  SendMessageA(main(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), control(ids::guessButton));
}

COLORREF pixel(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return colour;
}

// What is drawn on a background in a window's client area: where, and in which colours.
struct Ink {
  RECT bounds{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  std::set<COLORREF> colours;
};

Ink inkOn(HWND hwnd, COLORREF background) {
  Ink ink;
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      const COLORREF colour = GetPixel(dc, x, y);
      if (colour == background) continue;
      ink.colours.insert(colour);
      ink.bounds = {std::min(ink.bounds.left, LONG{x}), std::min(ink.bounds.top, LONG{y}),
                    std::max(ink.bounds.right, LONG{x + 1}),
                    std::max(ink.bounds.bottom, LONG{y + 1})};
    }
  }
  ReleaseDC(hwnd, dc);
  return ink;
}

TEST_F(WindowInput, PaintsFaceColourBehindTheLabelAndWhiteInTheWholeEditBox) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(pixel(main(), 2, 2), face);
  EXPECT_EQ(pixel(control(ids::label1), 1, 1), face);
  // The bands above and below the text line, outside the client area, are white too.
  HWND edit = control(ids::editBox1);
  HDC dc = GetWindowDC(edit);
  const int edge = GetSystemMetrics(SM_CYEDGE);
  EXPECT_EQ(GetPixel(dc, 10, edge), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 10, 24 - edge - 1), RGB(255, 255, 255));
  ReleaseDC(edit, dc);
  EXPECT_EQ(pixel(edit, 1, 1), RGB(255, 255, 255));
  // Its text is black, smoothed at the edges towards the white: greys only, black among them.
  SetWindowTextW(edit, L"808");
  UpdateWindow(edit);
  const Ink text = inkOn(edit, RGB(255, 255, 255));
  EXPECT_TRUE(text.colours.count(RGB(0, 0, 0)));
  EXPECT_TRUE(std::all_of(text.colours.begin(), text.colours.end(), [](COLORREF c) {
    return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
  }));
}

TEST(LabelDrawing, DrawsOneLineCentredBothWays) {
  const ControlDescription& label = mainWindowDescription().entries[1];
  ASSERT_EQ(label.id, ids::label1);
  EXPECT_EQ(labelDrawTextFlags(label.style),
            UINT{DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP});
}

TEST_F(WindowInput, TheLabelsTextStandsInItsMiddle) {
  const Ink ink = inkOn(control(ids::label1), GetSysColor(COLOR_BTNFACE));
  ASSERT_TRUE(ink.colours.count(RGB(0, 0, 0))) << "no black text on the label";
  // The ink's box stands in the middle of the 152 x 24 label within two pixels: the sums of
  // its opposite edges within four of the label's width and height.
  EXPECT_NEAR(ink.bounds.left + ink.bounds.right, 152, 4);
  EXPECT_NEAR(ink.bounds.top + ink.bounds.bottom, 24, 4);
}

TEST_F(WindowInput, AnswersTheEndOfSessionQueryWithYesAndStaysOpen) {
  for (LPARAM why : {LPARAM{0}, LPARAM{ENDSESSION_LOGOFF}}) {
    EXPECT_EQ(SendMessageW(main(), WM_QUERYENDSESSION, 0, why), TRUE);
  }
  EXPECT_TRUE(IsWindow(main()));
}

}  // namespace
}  // namespace varobel
