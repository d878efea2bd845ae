// The push buttons: a click that comes back from the window raises the button's Clicked event.
#include "ui/window_parts_win32.h"

namespace varobel {
namespace {

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == reflected(WM_COMMAND)) {
    const ControlOwner owner = ownerOfControl(hwnd);
    if (HIWORD(wParam) == BN_CLICKED && owner.window != nullptr) {
      raiseClick(*owner.window, owner.entry);
    }
    return 0;
  }
  return callControlsOwn(hwnd, message, wParam, lParam);
}

}  // namespace

void prepareButton(HWND button, RegisteredWindow&, std::size_t) {
  subclassControl(button, buttonProc);
}

}  // namespace varobel
