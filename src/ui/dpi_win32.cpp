/*
 * Reads DPI values from user32 and GDI and derives the control font from them. dpiOfWindow only
 * gathers readings and leaves the choice to windowDpi, while controlFontAt takes the system DPI as
 * the base to scale from. Wherever a step of the font's making fails, the stock font stands in.
 */
#include "ui/dpi_win32.h"

#include "ui/dpi_scale.h"

namespace varobel {
namespace {

// A function of user32 that older Windows lack, or null.
template <typename Call>
Call newerUser32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

using DpiForWindowCall = UINT(WINAPI*)(HWND);
using NonClientScalingCall = BOOL(WINAPI*)(HWND);

HFONT stockFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

}  // namespace

int systemDpi() {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int dpiOfWindow(HWND hwnd) {
  const auto forWindow = newerUser32Function<DpiForWindowCall>("GetDpiForWindow");
  DpiReadings readings;
  readings.windowFunction = forWindow != nullptr;
  // 0 stands for no reading; windowFunction tells a missing function from one that answered 0.
  readings.window = forWindow != nullptr ? forWindow(hwnd) : 0;
  readings.screen = systemDpi();
  return windowDpi(readings);
}

void scaleFrameWithDpi(HWND hwnd) {
  const auto enable = newerUser32Function<NonClientScalingCall>("EnableNonClientDpiScaling");
  if (enable != nullptr) enable(hwnd);
}

HFONT controlFontAt(int dpi) {
  const int fontDpi = systemDpi();
  if (!needsOwnFont(fontDpi, dpi)) return stockFont();
  LOGFONTW face{};
  // GetObjectW returns the bytes it wrote, so any other count means `face` is not fully filled in.
  if (GetObjectW(stockFont(), sizeof face, &face) != sizeof face) return stockFont();
  face.lfHeight = fontHeightAt(face.lfHeight, fontDpi, dpi);
  face.lfWidth = fontHeightAt(face.lfWidth, fontDpi, dpi);
  HFONT own = CreateFontIndirectW(&face);
  return own != nullptr ? own : stockFont();
}

// Stock objects belong to the system, so comparing handles is enough to tell who owns the font.
bool isOwnFont(HFONT font) { return font != nullptr && font != stockFont(); }

}  // namespace varobel
