// The push buttons: a click that comes back from the window raises the button's Clicked event.
#include "ui/accessibility_win32.h"
#include "ui/window_parts_win32.h"

namespace varobel {
namespace {

LRESULT notified(HWND hwnd, WPARAM wParam) {
  const ControlOwner owner = ownerOfControl(hwnd);
  if (HIWORD(wParam) == BN_CLICKED && owner.window != nullptr) {
    raiseClick(*owner.window, owner.entry);
  }
  return 0;
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case reflected(WM_COMMAND): return notified(hwnd, wParam);
    case WM_GETOBJECT: annotateForAssistiveTools(hwnd); break;
    case WM_NCDESTROY: clearAccessibleAnnotations(hwnd); break;
    default: break;
  }
  return callControlsOwn(hwnd, message, wParam, lParam);
}

}  // namespace

void prepareButton(HWND button, RegisteredWindow&, std::size_t) {
  subclassControl(button, buttonProc);
}

}  // namespace varobel
