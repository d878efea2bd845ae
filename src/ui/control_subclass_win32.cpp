// Subclassing the system's controls the plain way: through GWLP_WNDPROC, chained with
// CallWindowProcW, and put back when the control goes.
#include "ui/window_parts_win32.h"

namespace varobel {

void subclassControl(HWND control, WNDPROC procedure) {
  const LONG_PTR own = GetWindowLongPtrW(control, GWLP_WNDPROC);
  // Stored before the new procedure goes in, because callControlsOwn reads it from the user data
  // at every message, from the first one on.
  SetWindowLongPtrW(control, GWLP_USERDATA, own);
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

LRESULT callControlsOwn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_USERDATA));
  if (own == nullptr) return DefWindowProcW(control, message, wParam, lParam);
  // The last message a window gets: the chain is undone first, and `own`, already read, still
  // handles the message.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
  }
  return CallWindowProcW(own, control, message, wParam, lParam);
}

ControlOwner ownerOfControl(HWND control) {
  ControlOwner owner;
  owner.window = findRegisteredWindowByHandle(asNative(GetParent(control)));
  if (owner.window != nullptr) owner.entry = entryOfHandle(*owner.window, control);
  // A registered parent that does not list the control is no owner, so a non-null window comes
  // with a found entry.
  if (owner.entry == noEntry) owner.window = nullptr;
  return owner;
}

}  // namespace varobel
