// The push buttons: a click that comes back from the window raises the button's Clicked event.
#include <windows.h>
#include <commctrl.h>

#include "ui/window_parts_win32.h"

namespace varobel {
namespace {

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                            UINT_PTR entry, DWORD_PTR window) {
  switch (message) {
    case reflected(WM_COMMAND):
      if (HIWORD(wParam) == BN_CLICKED) {
        raiseClick(*reinterpret_cast<const RegisteredWindow*>(window), entry);
      }
      return 0;
    case WM_NCDESTROY: RemoveWindowSubclass(hwnd, buttonProc, entry); break;
    default: break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void prepareButton(HWND button, RegisteredWindow& window, std::size_t entry) {
  SetWindowSubclass(button, buttonProc, entry, reinterpret_cast<DWORD_PTR>(&window));
}

}  // namespace varobel
