#include "support/message_box.h"

#include "support/message_box_win32.h"
#include "support/wide_text_win32.h"
#include "support/window_manager_win32.h"

namespace varobel {
namespace {

bool isOwnWindow(HWND window) {
  DWORD process = 0;
  return window != nullptr && IsWindow(window) &&
         GetWindowThreadProcessId(window, &process) != 0 && process == GetCurrentProcessId();
}

bool isDialog(HWND window) {
  wchar_t name[8] = {};
  return GetClassNameW(window, name, 8) == 6 && lstrcmpW(name, L"#32770") == 0;
}

// The box disables the thread's windows and enables them again only after it has gone, so as
// it hides the platform activates the next enabled window: another program's, when one is on
// the desktop. The window that was active is enabled and activated the moment the box starts
// to hide, so that the platform does not hand the keyboard on elsewhere. The box is found as
// it is activated and subclassed for as long as it lives: a hook on every message would slow
// each box down. One box at a time: the boxes are modal.
struct BoxWatch {
  HWND enableWhenHiding = nullptr;
  HWND box = nullptr;
  WNDPROC boxOwn = nullptr;      // set once the box is subclassed
  bool programLeft = false;      // another program had the foreground while the box was open
  bool bringingToFront = false;  // the program itself is making the box the foreground window
  bool handedBack = false;  // after that, something outside the program activated the box again
};
BoxWatch watch;

// Puts a window on top as the desktop shows it. The platform leaves a window where it is when it
// is already first in its own order, so the window goes to the bottom first: a window manager
// may have stacked another window over it without the platform's knowing.
void raiseToTop(HWND window) {
  constexpr UINT keepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, keepPlace);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, keepPlace);
}

// As the box goes, a window manager gives the focus to the window that had it before the box
// had it: another program's, when the player went there and the window manager brought the box
// back. Under Wine the focus of a window that a window manager frames is the window manager's
// to give, and it gives it to a window that is shown anew: the window that was active is shown
// anew. Without a window manager the box comes back only through the program itself, and
// showing a window anew there would lose the focus instead. Windows activates the enabled
// window itself (showWindowAnew leaves it alone there).
LRESULT CALLBACK watchedBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC own = watch.boxOwn;
  switch (message) {
    case WM_WINDOWPOSCHANGING:
      if (watch.enableWhenHiding != nullptr &&
          (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW) != 0) {
        EnableWindow(watch.enableWhenHiding, TRUE);
        // While the box is still the active window, so that hiding the waiting window hands
        // the activation to no other program's window, whose process would take it later.
        if (watch.handedBack) showWindowAnew(watch.enableWhenHiding);
        // While the box still holds the keyboard: once the box has gone, a virtual desktop hands
        // the keyboard to another program's window that the player went to meanwhile.
        SetForegroundWindow(watch.enableWhenHiding);
        watch.enableWhenHiding = nullptr;
      }
      break;
    case WM_ACTIVATEAPP:
      if (wParam == FALSE) watch.programLeft = true;
      break;
    case WM_ACTIVATE:
      // Coming back from another program, the player may have raised the waiting window
      // over the box (a window manager passes a click on it on to the box as its activation).
      if (LOWORD(wParam) != WA_INACTIVE && watch.programLeft) {
        if (!watch.bringingToFront) watch.handedBack = true;
        raiseToTop(box);
      }
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
      break;
    default: break;
  }
  return CallWindowProcW(own, box, message, wParam, lParam);
}

LRESULT CALLBACK findBox(int code, WPARAM wParam, LPARAM lParam) {
  HWND activated = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && watch.boxOwn == nullptr && isDialog(activated)) {
    watch.box = activated;
    watch.boxOwn = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        activated, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchedBoxProc)));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The box took the player's last input, so the program may take the foreground back where the
// platform gave it away all the same; the thread's own active window is put back too.
void giveBackTheKeyboard(HWND foreground, HWND active, bool programLeft, bool handedBack) {
  // Another program's window may lie over the window now: activating it raises it only in the
  // platform's own order, not always on the desktop. A window shown anew is on top already.
  if (programLeft && !handedBack && isOwnWindow(active)) raiseToTop(active);
  if (isOwnWindow(foreground) && GetForegroundWindow() != foreground) {
    SetForegroundWindow(foreground);
  }
  if (active != nullptr && IsWindow(active) && GetActiveWindow() != active) {
    SetActiveWindow(active);
  }
}

// The box that this thread shows now, or null.
HWND openMessageBox() { return watch.box != nullptr && IsWindow(watch.box) ? watch.box : nullptr; }

}  // namespace

void bringMessageBoxToFront(bool activate) {
  HWND box = openMessageBox();
  if (box == nullptr) return;
  raiseToTop(box);
  if (!activate) return;
  watch.bringingToFront = true;
  SetForegroundWindow(box);
  watch.bringingToFront = false;
}

MessageBoxResult showMessageBox(const char* message, std::uint32_t buttons,
                                std::optional<const char*> title) {
  const WideText text(messageBoxText(message));
  const WideText caption(messageBoxCaption(title));
  // A text too long for the heap to convert is a box that could not be shown.
  if (text.failed() || caption.failed()) return messageBoxResult(0);
  const HWND foreground = GetForegroundWindow();
  const HWND active = GetActiveWindow();
  watch = BoxWatch{active != nullptr && IsWindowEnabled(active) ? active : nullptr};
  HHOOK hook = SetWindowsHookExW(WH_CBT, findBox, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(nullptr, text.get(), caption.get(), messageBoxStyle(buttons));
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  const bool programLeft = watch.programLeft, handedBack = watch.handedBack;
  watch = BoxWatch{};
  giveBackTheKeyboard(foreground, active, programLeft, handedBack);
  return messageBoxResult(answer);
}

}  // namespace varobel
