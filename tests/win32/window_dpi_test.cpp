// The live main window when the platform tells it of a new DPI (WM_DPICHANGED, as Windows sends
// it when the window goes to a monitor of another scale or the scale changes): it takes the
// suggested rectangle, its controls and fonts follow, and what the player had stays.
#include <windows.h>

#include <ostream>
#include <string>

#include "box_watch.h"
#include "support/message_box.h"
#include "ui/dpi_win32.h"
#include "window_test_support.h"

namespace varobel {
namespace {

struct Rect {
  int left, top, width, height;
  bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

// Written down per DPI: the window's outer size, each control's rectangle in the client area,
// and the controls' font height: Windows' GUI font is 11 pixels high at 96, Wine's 12.
struct AtDpi {
  int dpi;
  int width, height;
  Rect label, guess, edit, next;
  LONG fontHeightFrom11, fontHeightFrom12;
};
const AtDpi layouts[] = {
    {96, 350, 137, {24, 16, 152, 24}, {208, 24, 96, 24}, {40, 56, 144, 24}, {208, 64, 96, 24}, -11,
     -12},
    {144, 525, 206, {36, 24, 228, 36}, {312, 36, 144, 36}, {60, 84, 216, 36}, {312, 96, 144, 36},
     -17, -18},
    {192, 700, 274, {48, 32, 304, 48}, {416, 48, 192, 48}, {80, 112, 288, 48}, {416, 128, 192, 48},
     -22, -24},
};
const AtDpi& layoutAt(int dpi) {
  for (const AtDpi& l : layouts) {
    if (l.dpi == dpi) return l;
  }
  return layouts[0];
}

// The message as the platform sends it: the DPI in both words, the suggested outer rectangle.
void tellDpi(HWND window, int dpi, const RECT& suggested) {
  const auto word = static_cast<WORD>(dpi);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(word, word), reinterpret_cast<LPARAM>(&suggested));
}

// Where the platform would put the window at `dpi`: where it is, at the size for that DPI.
RECT suggestedAt(HWND window, int dpi) {
  RECT r{};
  GetWindowRect(window, &r);
  const AtDpi& l = layoutAt(dpi);
  return {r.left, r.top, r.left + l.width, r.top + l.height};
}

Rect inClientArea(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

HFONT fontOf(HWND control) {
  return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

// The extent of `text` in one line of the control's own font.
SIZE extentIn(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, fontOf(control));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

// The system's GUI font's height, made for the system DPI of these tests, 96.
LONG stockHeight() {
  LOGFONTW face{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  return face.lfHeight;
}

class WindowDpi : public LiveWindowTest {
 protected:
  void SetUp() override {
    build(countingDescription());
    showWindowCentred(*window);
  }

  // Every text whole in its control, every control where it stands at `dpi`, in its font.
  void expectLaidOutAt(int dpi) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    const AtDpi& l = layoutAt(dpi);
    const struct {
      ControlId id;
      Rect expected;
      int inset;  // the control's own edge, inside which its text stands
    } controls[] = {
        {ids::label1, l.label, 0},
        {ids::guessButton, l.guess, 3},  // a raised edge of two pixels and the focus rectangle
        {ids::editBox1, l.edit, GetSystemMetrics(SM_CXEDGE)},
        {ids::nextNumberButton, l.next, 3},
    };
    for (const auto& c : controls) {
      SCOPED_TRACE(entry(c.id).name);
      HWND hwnd = control(c.id);
      EXPECT_EQ(inClientArea(hwnd), c.expected);
      LOGFONTW face{};
      ASSERT_EQ(GetObjectW(fontOf(hwnd), sizeof face, &face), static_cast<int>(sizeof face));
      EXPECT_EQ(face.lfHeight, stockHeight() == -11 ? l.fontHeightFrom11 : l.fontHeightFrom12);
      // The edit box's text is the player's: its line must fit, whatever it holds.
      const std::wstring text = c.id == ids::editBox1 ? L"W\x4E2D" : textOf(hwnd);  // W中
      const SIZE extent = extentIn(hwnd, text);
      EXPECT_GT(extent.cx, 0);
      EXPECT_LE(extent.cx + 2 * c.inset, c.expected.width) << "the text is cut at the sides";
      EXPECT_LE(extent.cy + 2 * c.inset, c.expected.height) << "the text is cut above or below";
    }
    // The edit box's text line is one line of its font, inside the box.
    RECT line{};
    GetClientRect(control(ids::editBox1), &line);
    EXPECT_EQ(line.bottom, extentIn(control(ids::editBox1), L"W").cy);
  }
};

TEST_F(WindowDpi, FollowsEachNewDpiKeepingFocusTextAndSelection) {
  HWND edit = control(ids::editBox1);
  SetWindowTextW(edit, L"-12345");
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 2, 4);
  ASSERT_EQ(GetFocus(), edit);

  ASSERT_EQ(systemDpi(), 96) << "these tests run at 96 DPI";
  ASSERT_TRUE(stockHeight() == -11 || stockHeight() == -12) << stockHeight();
  HFONT before = fontOf(edit);
  EXPECT_EQ(before, GetStockObject(DEFAULT_GUI_FONT)) << "at 96 the system's own font";
  for (int dpi : {144, 192, 96}) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    const RECT suggested = suggestedAt(main(), dpi);
    tellDpi(main(), dpi, suggested);
    RECT now{};
    GetWindowRect(main(), &now);
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right, suggested.right);
    EXPECT_EQ(now.bottom, suggested.bottom);
    expectLaidOutAt(dpi);

    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(textOf(edit), L"-12345");
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 4u);

    // The font made for the DPI before is gone once no control uses it; the system's is kept.
    HFONT after = fontOf(edit);
    EXPECT_NE(after, before);
    if (before != GetStockObject(DEFAULT_GUI_FONT)) {
      EXPECT_EQ(GetObjectType(before), 0u) << "the font for the DPI before was not deleted";
    }
    before = after;
  }
  EXPECT_EQ(before, GetStockObject(DEFAULT_GUI_FONT)) << "back at 96 the system's own font";

  // Destroyed at 144, the window deletes the font it made.
  tellDpi(main(), 144, suggestedAt(main(), 144));
  HFONT last = fontOf(edit);
  ASSERT_NE(last, GetStockObject(DEFAULT_GUI_FONT));
  DestroyWindow(main());
  EXPECT_EQ(GetObjectType(last), 0u) << "the window's font outlived it";
}

TEST_F(WindowDpi, AMessageWithoutADpiOrARectangleChangesOnlyWhatItNames) {
  // No DPI in the message: the suggested rectangle, the controls as they were.
  RECT r{};
  GetWindowRect(main(), &r);
  const RECT moved{r.left + 10, r.top + 20, r.left + 10 + 525, r.top + 20 + 206};
  SendMessageW(main(), WM_DPICHANGED, 0, reinterpret_cast<LPARAM>(&moved));
  GetWindowRect(main(), &r);
  EXPECT_EQ(r.left, moved.left);
  EXPECT_EQ(r.right - r.left, 525);
  expectLaidOutAt(96);

  // No rectangle: the window stays where and as large as it is, its controls follow the DPI.
  SendMessageW(main(), WM_DPICHANGED, MAKEWPARAM(192, 192), 0);
  RECT same{};
  GetWindowRect(main(), &same);
  EXPECT_EQ(same.left, r.left);
  EXPECT_EQ(same.top, r.top);
  EXPECT_EQ(same.right, r.right);
  EXPECT_EQ(same.bottom, r.bottom);
  EXPECT_EQ(inClientArea(control(ids::guessButton)), layoutAt(192).guess);
}

// With an answer box open, the window follows a new DPI and the box stays as it was.
struct BoxSeen {
  bool stillOpen = false;
  bool sameRectangle = false;
  bool sameText = false;
  bool stillActive = false;
  bool windowStillDisabled = false;
  bool windowFollowed = false;
};
BoxSeen boxSeen;
HWND waitingWindow = nullptr;
HWND followedButton = nullptr;

void changeDpiUnderTheBox(HWND box) {
  RECT before{};
  GetWindowRect(box, &before);
  HWND message = GetDlgItem(box, 0xFFFF);
  wchar_t textBefore[64] = {};
  GetWindowTextW(message, textBefore, 64);

  tellDpi(waitingWindow, 144, suggestedAt(waitingWindow, 144));

  RECT after{};
  GetWindowRect(box, &after);
  wchar_t textAfter[64] = {};
  GetWindowTextW(message, textAfter, 64);
  boxSeen.stillOpen = IsWindow(box) && IsWindowVisible(box);
  boxSeen.sameRectangle = EqualRect(&before, &after) != FALSE;
  boxSeen.sameText = std::wstring(textBefore) == textAfter && textAfter[0] != L'\0';
  boxSeen.stillActive = GetActiveWindow() == box;
  boxSeen.windowStillDisabled = !IsWindowEnabled(waitingWindow);
  boxSeen.windowFollowed = inClientArea(followedButton) == layoutAt(144).guess;
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK watchBoxes(int code, WPARAM wParam, LPARAM lParam) {
  boxwatch::noteOpeningBox(code, wParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(WindowDpi, AnOpenAnswerBoxStaysAsItWas) {
  waitingWindow = main();
  followedButton = control(ids::guessButton);
  boxSeen = BoxSeen{};
  boxwatch::reader = changeDpiUnderTheBox;
  HHOOK hook = SetWindowsHookExW(WH_CBT, watchBoxes, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(showMessageBox("\xB4\xF3\xC1\xCB", 0, "\xCC\xE1\xCA\xBE"), 0);  // 大了, 提示
  UnhookWindowsHookEx(hook);
  EXPECT_TRUE(boxSeen.stillOpen);
  EXPECT_TRUE(boxSeen.sameRectangle);
  EXPECT_TRUE(boxSeen.sameText);
  EXPECT_TRUE(boxSeen.stillActive);
  EXPECT_TRUE(boxSeen.windowStillDisabled);
  EXPECT_TRUE(boxSeen.windowFollowed);
  // Closed, the box gives the window back its keys, laid out at the new DPI.
  EXPECT_TRUE(IsWindowEnabled(main()));
  EXPECT_EQ(GetFocus(), control(ids::guessButton));
  expectLaidOutAt(144);
}

}  // namespace
}  // namespace varobel
