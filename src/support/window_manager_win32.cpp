#include "support/window_manager_win32.h"

namespace varobel {

bool runsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

void showWindowAnew(HWND window) {
  if (!runsUnderWine() || !IsWindowVisible(window) || IsIconic(window)) return;
  constexpr UINT keepPlace = SWP_NOMOVE | SWP_NOSIZE;
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               keepPlace | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, keepPlace | SWP_SHOWWINDOW);
}

}  // namespace varobel
