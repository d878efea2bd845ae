// The live main window as created from its description: frame, place, classes, controls, icons.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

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
  // The wanted bits must all be set; the next check names the bits that must all be clear.
  EXPECT_EQ(style & wanted, wanted);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_VISIBLE | WS_DISABLED | WS_CHILD), 0);
  const LONG_PTR exStyle = GetWindowLongPtrA(main(), GWL_EXSTYLE);
  EXPECT_EQ(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE |
                       WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
            0);
  EXPECT_EQ(GetWindow(main(), GW_OWNER), nullptr);  // a top-level window with a task-bar button

  RECT r{};
  GetWindowRect(main(), &r);
  // Centred on the full primary screen, not on the work area beside the task bar. On 1920 by 1080
  // this gives (1920 - 350) / 2 = 785 and (1080 - 137) / 2 = 471, rounded down.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - 350) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - 137) / 2;
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  // GetWindowRect measures the outer size, so 350 by 137 includes the frame and the caption.
  EXPECT_EQ(r.right - r.left, 350);
  EXPECT_EQ(r.bottom - r.top, 137);
  // Varobel by Quendal, two spaces, 云雀信：70315428
  EXPECT_EQ(textOf(main()), L"Varobel by Quendal  \x4E91\x96C0\x4FE1\xFF1A" L"70315428");
}

TEST_F(WindowCreate, WindowAndLabelClassesPaintTheirOwnBackground) {
  for (HWND hwnd : {main(), control(ids::label1)}) {
    SCOPED_TRACE(classOf(hwnd));
    EXPECT_EQ(GetClassLongPtrA(hwnd, GCL_STYLE), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    // With the null brush the platform erases nothing, so painting the background is left to the
    // window procedure.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND)),
              GetStockObject(NULL_BRUSH));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd, GCLP_HCURSOR)),
              LoadCursorA(nullptr, IDC_ARROW));
  }
  // The label has a window class of its own instead of the platform's static control.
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
    int left, top, width, height;  // in the window's client area
    const wchar_t* text;
  };
  const Case cases[] = {
      {ids::guessButton, "Button", 100, button, 0, 208, 24, 96, 24, L"\x731C\x6570"},  // 猜数
      {ids::editBox1, "Edit", 110,
       WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL,
       WS_EX_CLIENTEDGE, 40, 56, 144, 24, L""},
      {ids::nextNumberButton, "Button", 120, button, 0, 208, 64, 96, 24,
       L"\x7EE7\x7EED\x731C\x4E0B\x4E00\x4E2A"},  // 继续猜下一个
      {ids::label1, nullptr, 130, WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, 0, 24, 16, 152, 24,
       // 请输入一个0-100之间的数
       L"\x8BF7\x8F93\x5165\x4E00\x4E2A" L"0-100" L"\x4E4B\x95F4\x7684\x6570"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(entry(c.id).name);
    HWND hwnd = control(c.id);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetParent(hwnd), main());
    if (c.className != nullptr) {
      EXPECT_STRCASEEQ(classOf(hwnd).c_str(), c.className);
    }
    EXPECT_EQ(GetDlgCtrlID(hwnd), c.childId);
    // The whole style word is compared, so a surplus bit fails just as a missing one does.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)), c.style);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    // WS_EX_NOPARENTNOTIFY is masked out and may be present or not.
    EXPECT_EQ(exStyle & ~DWORD{WS_EX_NOPARENTNOTIFY}, c.exStyle);
    RECT r{};
    GetWindowRect(hwnd, &r);
    // The rectangle is converted as two points, from screen coordinates to the main window's
    // client area, which is what the table's positions refer to.
    MapWindowPoints(nullptr, main(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    EXPECT_EQ(textOf(hwnd), c.text);
    // The stock font has one shared handle, so comparing handles is enough.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)),
              GetStockObject(DEFAULT_GUI_FONT));
  }
  // The first entry of the list lies on top.
  EXPECT_EQ(GetWindow(main(), GW_CHILD), control(ids::label1));
  // No limit of the box's own: the platform's maximum.
  EXPECT_EQ(SendMessageA(control(ids::editBox1), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

// Measures a line of the control's font, then checks that the client area is exactly that high and
// sits in the middle of the space inside the border.
TEST_F(WindowCreate, EditBoxTextLineIsOneLineHighAndCentred) {
  HWND edit = control(ids::editBox1);
  HDC dc = GetDC(edit);
  const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE w{};
  GetTextExtentPoint32A(dc, "W", 1, &w);
  // The earlier font goes back into the device context before it is released.
  SelectObject(dc, old);
  ReleaseDC(edit, dc);

  RECT client{};
  GetClientRect(edit, &client);
  // The box is 24 high on the outside, yet its client area is a single line; the space above and
  // below lies outside the client area.
  EXPECT_EQ(client.bottom, w.cy);
  POINT origin{0, 0};
  MapWindowPoints(edit, main(), &origin, 1);
  // The 24 less the top and bottom edge. With an edge of 2 and a line of 13, inside is 20 and the
  // space above must be (20 - 13) / 2 = 3, rounded down.
  const int inside = 24 - 2 * GetSystemMetrics(SM_CYEDGE);
  // 56 is the top of the box in the main window, so adding one edge gives the first row inside the
  // border.
  const int above = origin.y - (56 + GetSystemMetrics(SM_CYEDGE));
  EXPECT_EQ(above, (inside - w.cy) / 2);
}

TEST_F(WindowCreate, CarriesTheProgramIconAsLargeAndSmallIcon) {
  // The image as the resource holds it: one picture in 24-bit colour.
  HRSRC group = FindResourceA(nullptr, "DEFAULT_ICON", reinterpret_cast<LPCSTR>(RT_GROUP_ICON));
  ASSERT_NE(group, nullptr) << "the test program carries the program's resources (res/varobel.rc)";
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(nullptr, group)));
  // The group header is three words, reserved, type and count, so index 2 is the number of images.
  EXPECT_EQ(reinterpret_cast<const WORD*>(directory)[2], 1) << "images in the icon";
  // Picks the id of the image that best fits 32 by 32; that id names the RT_ICON resource looked
  // up next.
  const int image = LookupIconIdFromDirectoryEx(directory, TRUE, 32, 32, LR_DEFAULTCOLOR);
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(image), reinterpret_cast<LPCSTR>(RT_ICON));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, found)))
                ->biBitCount,
            24);

  // Both sizes are expected to be 32 by 32, so the small icon is not a scaled-down version.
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
    // An empty mask: every pixel is opaque.
    BITMAP mask{};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    // Filled with 0xFF beforehand, so a byte that GetBitmapBits did not write cannot count as an
    // empty one. A mask of 32 by 32 at one bit per pixel has 4 bytes a row, 128 in all.
    std::vector<BYTE> bits(static_cast<std::size_t>(mask.bmWidthBytes * mask.bmHeight), 0xFF);
    EXPECT_EQ(GetBitmapBits(info.hbmMask, static_cast<LONG>(bits.size()), bits.data()),
              static_cast<LONG>(bits.size()));
    EXPECT_EQ(std::count(bits.begin(), bits.end(), BYTE{0}),
              static_cast<std::ptrdiff_t>(bits.size()));
    // GetIconInfo creates both bitmaps anew, and the caller has to delete them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
}

// The version record of the built game, read from its file.
TEST(VersionRecord, IsVersionOneWithAChineseStringTable) {
  const wchar_t* exe = VAROBEL_GAME_EXE;
  // The size is 0 when the file has no version record, which leaves the vector empty for the check
  // below.
  std::vector<BYTE> record(GetFileVersionInfoSizeW(exe, nullptr));
  ASSERT_FALSE(record.empty()) << "no version record in the built game";
  ASSERT_TRUE(GetFileVersionInfoW(exe, 0, static_cast<DWORD>(record.size()), record.data()));
  void* value = nullptr;
  UINT length = 0;

  // The path of a single backslash selects the fixed part of the record. VerQueryValueW returns
  // pointers into `record`, so the buffer must stay alive and unchanged while they are read.
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", &value, &length));
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  // The high word is the major number and the low word the minor one: 0x00010000 is 1 and 0.
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u);  // 1.0
  EXPECT_EQ(fixed.dwFileVersionLS, 0x00000000u);  // .0.0
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed.dwProductVersionLS, 0x00000000u);

  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", &value, &length));
  // Each translation takes two words, so 4 bytes mean exactly one language.
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x0804);  // Chinese (PRC)
  EXPECT_EQ(static_cast<const WORD*>(value)[1], 1200);    // UTF-16

  const std::pair<const wchar_t*, const wchar_t*> strings[] = {
      {L"FileVersion", L"1.0.0.0"},
      {L"FileDescription", L"Varobel"},
      // Varobel by Quendal 云雀信：70315428
      {L"ProductName", L"Varobel by Quendal \x4E91\x96C0\x4FE1\xFF1A" L"70315428"},
      {L"ProductVersion", L"1.0.0.0"},
      {L"CompanyName", L"Quendal"},
      {L"Comments", L"Varobel"},
  };
  for (const auto& [key, expected] : strings) {
    // The table's name is the translation pair in hexadecimal: 0804 for the language, and 04B0,
    // which is 1200, for the code page.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\080404B0\\") + key;
    // Cleared for each key, so a failed lookup is compared as null and not as the string found
    // before it.
    value = nullptr;
    EXPECT_TRUE(VerQueryValueW(record.data(), path.c_str(), &value, &length)) << key;
    EXPECT_STREQ(static_cast<const wchar_t*>(value), expected) << key;
  }
}

TEST(WindowCreateFailure, RefusesADescriptionItCannotBuild) {
  // The first entry has to be the window itself; here it is a button, so there is nothing to put
  // the controls in.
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

  // This one has no description set at all, which must also be refused.
  RegisteredWindow empty;
  EXPECT_FALSE(createWindow(empty));
}

}  // namespace
}  // namespace varobel
