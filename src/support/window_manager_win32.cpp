/*
 * Detects Wine by looking for the wine_get_version export in the loaded ntdll.dll, and lets that
 * answer decide whether a window is hidden and shown again.
 */
#include "support/window_manager_win32.h"

namespace varobel {

namespace {

using WineGetVersion = const char*(__cdecl*)();

WineGetVersion wineGetVersion() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr
             ? reinterpret_cast<WineGetVersion>(
                   reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")))
             : nullptr;
}

}  // namespace

bool runsUnderWine() { return wineGetVersion() != nullptr; }

const char* wineVersion() {
  const WineGetVersion get = wineGetVersion();
  return get != nullptr ? get() : nullptr;
}

void showWindowAnew(HWND window) {
  if (!runsUnderWine() || !IsWindowVisible(window) || IsIconic(window)) return;
  constexpr UINT keepPlace = SWP_NOMOVE | SWP_NOSIZE;
  // Hiding leaves the z-order and the activation alone; only the second call, without those two
  // flags, raises the window and may activate it.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               keepPlace | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, keepPlace | SWP_SHOWWINDOW);
}

}  // namespace varobel
