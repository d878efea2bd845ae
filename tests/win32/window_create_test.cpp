// The live main window as created from its description: frame, place, classes, controls, icons.
#include <array>
#include <cwchar>
#include <string_view>

#include "window_test_support.h"

namespace varobel {
namespace {

using WindowCreate = LiveWindowTest;

std::string classOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

TEST_F(WindowCreate, FixedFrameHiddenAndCentredAtItsOuterSize) {
  const LONG_PTR style = GetWindowLongPtrA(main(), GWL_STYLE);
  const LONG_PTR wanted = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  EXPECT_EQ(style & wanted, wanted);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_VISIBLE | WS_DISABLED | WS_CHILD), 0);
  const LONG_PTR exStyle = GetWindowLongPtrA(main(), GWL_EXSTYLE);
  EXPECT_EQ(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE |
                       WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
            0);
  EXPECT_EQ(GetWindow(main(), GW_OWNER), nullptr);  // a top-level window with a task-bar button

  RECT r{};
  GetWindowRect(main(), &r);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - 350) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - 137) / 2;
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right - r.left, 350);
  EXPECT_EQ(r.bottom - r.top, 137);
  EXPECT_EQ(textOf(main()), mainWindowDescription().entries[0].text);
}

TEST_F(WindowCreate, WindowAndLabelClassesPaintTheirOwnBackground) {
  for (HWND hwnd : {main(), control(ids::label1)}) {
    SCOPED_TRACE(classOf(hwnd));
    EXPECT_EQ(GetClassLongPtrA(hwnd, GCL_STYLE), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND)),
              GetStockObject(NULL_BRUSH));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd, GCLP_HCURSOR)),
              LoadCursorA(nullptr, IDC_ARROW));
  }
  EXPECT_NE(classOf(control(ids::label1)), "Static");
}

TEST_F(WindowCreate, ControlsStandWhereDescribedWithTheirClassesStylesAndIds) {
  const DWORD button = BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE | WS_CHILD |
                       WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE;
  struct Case {
    ControlId id;
    const char* className;  // null: the program's own label class
    int childId;
    DWORD style;
    DWORD exStyle;
  };
  const Case cases[] = {
      {ids::guessButton, "Button", 100, button, 0},
      {ids::editBox1, "Edit", 110,
       WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL,
       WS_EX_CLIENTEDGE},
      {ids::nextNumberButton, "Button", 120, button, 0},
      {ids::label1, nullptr, 130, WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, 0},
  };
  for (const Case& c : cases) {
    const ControlDescription& d = entry(c.id);
    SCOPED_TRACE(d.name);
    HWND hwnd = control(c.id);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetParent(hwnd), main());
    if (c.className != nullptr) {
      EXPECT_STRCASEEQ(classOf(hwnd).c_str(), c.className);
    }
    EXPECT_EQ(GetDlgCtrlID(hwnd), c.childId);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)), c.style);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    EXPECT_EQ(exStyle & ~DWORD{WS_EX_NOPARENTNOTIFY}, c.exStyle);
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, main(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, d.geometry.left);
    EXPECT_EQ(r.top, d.geometry.top);
    EXPECT_EQ(r.right - r.left, d.geometry.width);
    EXPECT_EQ(r.bottom - r.top, d.geometry.height);
    EXPECT_EQ(textOf(hwnd), d.text);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)),
              GetStockObject(DEFAULT_GUI_FONT));
  }
  // The first entry of the list lies on top.
  EXPECT_EQ(GetWindow(main(), GW_CHILD), control(ids::label1));
  // No limit of the box's own: the platform's maximum.
  EXPECT_EQ(SendMessageA(control(ids::editBox1), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(WindowCreate, EditBoxTextLineIsOneLineHighAndCentred) {
  HWND edit = control(ids::editBox1);
  HDC dc = GetDC(edit);
  const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE w{};
  GetTextExtentPoint32A(dc, "W", 1, &w);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);

  RECT client{};
  GetClientRect(edit, &client);
  EXPECT_EQ(client.bottom, w.cy);
  POINT origin{0, 0};
  MapWindowPoints(edit, main(), &origin, 1);
  const int inside = 24 - 2 * GetSystemMetrics(SM_CYEDGE);
  const int above = origin.y - (56 + GetSystemMetrics(SM_CYEDGE));
  EXPECT_EQ(above, (inside - w.cy) / 2);
}

TEST_F(WindowCreate, CarriesTheProgramIconAsLargeAndSmallIcon) {
  ASSERT_NE(FindResourceA(nullptr, "DEFAULT_ICON", reinterpret_cast<LPCSTR>(RT_GROUP_ICON)),
            nullptr)
      << "the test program carries the program's resources (res/varobel.rc)";
  for (WPARAM which : {WPARAM{ICON_BIG}, WPARAM{ICON_SMALL}}) {
    SCOPED_TRACE(which == ICON_BIG ? "big" : "small");
    auto* icon = reinterpret_cast<HICON>(SendMessageA(main(), WM_GETICON, which, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, 32);
    EXPECT_EQ(colour.bmHeight, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
}

// A string of the version record, read straight from the resource's bytes: the key in UTF-16,
// its terminator, padding to four bytes, then the value.
std::wstring versionString(const wchar_t* key) {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), reinterpret_cast<LPCSTR>(RT_VERSION));
  if (found == nullptr) return L"";
  const auto* data = static_cast<const wchar_t*>(LockResource(LoadResource(nullptr, found)));
  const std::wstring_view all(data, SizeofResource(nullptr, found) / sizeof(wchar_t));
  const std::size_t at = all.find(std::wstring_view(key, wcslen(key) + 1));
  if (at == std::wstring_view::npos) return L"";
  std::size_t value = at + wcslen(key) + 1;
  value += value % 2;  // two wide characters make four bytes
  const std::size_t end = all.find(L'\0', value);
  return std::wstring(all.substr(value, end == std::wstring_view::npos ? 0 : end - value));
}

TEST(WindowCaption, VersionRecordNamesTheSameContactLine) {
  const std::wstring product = versionString(L"ProductName");
  char ansi[256] = {};
  WideCharToMultiByte(936, 0, product.c_str(), -1, ansi, sizeof ansi, nullptr, nullptr);
  EXPECT_EQ(std::string(ansi), std::string("Varobel by Quendal ") + contactLine());
}

TEST(WindowCreateFailure, RefusesADescriptionItCannotBuild) {
  const std::array<ControlDescription, 2> noWindowFirst{{
      {1, ControlKind::Button, "b", "", {0, 0, 10, 10}, true, false, true, 0},
      {2, ControlKind::Button, "c", "", {0, 0, 10, 10}, true, false, true, 0},
  }};
  const WindowDescription bad{7, noWindowFirst, {}, true, false};
  RegisteredWindow window;
  window.description = &bad;
  window.liveHandles[0] = 1234;  // stale handles are cleared
  EXPECT_FALSE(createWindow(window));
  EXPECT_EQ(window.liveHandles[0], 0u);

  RegisteredWindow empty;
  EXPECT_FALSE(createWindow(empty));
}

}  // namespace
}  // namespace varobel
