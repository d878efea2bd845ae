#include "support/message_box.h"

#include <windows.h>

#include "support/wide_text_win32.h"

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
// the desktop. The window that was active is enabled the moment the box starts to hide, so
// that the platform activates it instead. The box is found as it is activated and subclassed
// for as long as it lives: a hook on every message would slow each box down. One box at a
// time: the boxes are modal.
struct BoxWatch {
  HWND enableWhenHiding = nullptr;
  WNDPROC boxOwn = nullptr;  // set once the box is subclassed
};
BoxWatch watch;

LRESULT CALLBACK watchedBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC own = watch.boxOwn;
  if (message == WM_WINDOWPOSCHANGING && watch.enableWhenHiding != nullptr &&
      (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW) != 0) {
    EnableWindow(watch.enableWhenHiding, TRUE);
    watch.enableWhenHiding = nullptr;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
  }
  return CallWindowProcW(own, box, message, wParam, lParam);
}

LRESULT CALLBACK findBox(int code, WPARAM wParam, LPARAM lParam) {
  HWND activated = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && watch.boxOwn == nullptr && isDialog(activated)) {
    watch.boxOwn = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        activated, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchedBoxProc)));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The box took the player's last input, so the program may take the foreground back where the
// platform gave it away all the same; the thread's own active window is put back too.
void giveBackTheKeyboard(HWND foreground, HWND active) {
  if (isOwnWindow(foreground) && GetForegroundWindow() != foreground) {
    SetForegroundWindow(foreground);
  }
  if (active != nullptr && IsWindow(active) && GetActiveWindow() != active) {
    SetActiveWindow(active);
  }
}

}  // namespace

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
  watch = BoxWatch{};
  giveBackTheKeyboard(foreground, active);
  return messageBoxResult(answer);
}

}  // namespace varobel
