#include "support/message_box.h"

#include "support/box_watch.h"
#include "support/message_box_win32.h"
#include "support/wide_text_win32.h"
#include "support/window_manager_win32.h"
#include "ui/placement.h"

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
// the desktop. The window that was active is enabled the moment the box starts to hide: where
// the box has no owner, the window handed the foreground while still disabled gives none of its
// controls the focus (plain X windows, the virtual desktop and each window manager alike). The
// box is found as it is made and subclassed for as long as it lives: a hook on every message
// would slow each box down. One box at a time: the boxes are modal. What to do as each thing is
// heard is decideBoxWatch's.
struct BoxWatch {
  HWND waiting = nullptr;  // the window that was active and enabled before the box
  HWND box = nullptr;
  WNDPROC boxOwn = nullptr;    // set once the box is subclassed
  bool activatingBox = false;  // the program itself is making the box the foreground window
  BoxWatchState state;
};
BoxWatch watch;

// Puts a window on top as the desktop shows it. The platform leaves a window where it is when it
// is already first in its own order, so the window goes to the bottom first: a window manager
// may have stacked another window over it without the platform's knowing (kwin, xfwm4 and
// openbox, over a box with no owner; with plain X windows, the window raised as such a box
// closes stayed under another program's now and then).
void raiseToTop(HWND window) {
  constexpr UINT keepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, keepPlace);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, keepPlace);
}

// Wine maps an owned window as transient for its owner, and a window manager keeps a transient
// above its parent: mutter raised the window over an ownerless box on a click on its caption
// and told the program nothing. On Windows the box keeps no owner; the watch keeps it in reach.
HWND boxOwner(std::uint32_t style, HWND waiting) {
  return messageBoxOwned(style, runsUnderWine()) ? waiting : nullptr;
}

// The platform centres the box on the primary monitor (Wine 8 wherever its window is): it goes
// to the same place on the monitor of the window that waits for it, before it is first shown.
void placeOnMonitorOf(HWND box, HWND waiting) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  RECT at{};
  if (waiting == nullptr || !GetWindowRect(box, &at) ||
      !GetMonitorInfoW(MonitorFromWindow(waiting, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  const RECT& work = monitor.rcWork;
  const ScreenPoint corner = centredIn({work.left, work.top, work.right, work.bottom},
                                       at.right - at.left, at.bottom - at.top);
  SetWindowPos(box, nullptr, corner.left, corner.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box has its size and the platform's place once its own WM_INITDIALOG is done.
LRESULT initialised(HWND box, WNDPROC own, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallWindowProcW(own, box, WM_INITDIALOG, wParam, lParam);
  placeOnMonitorOf(box, watch.waiting);
  return result;
}

// `box` is null once the box has gone.
void apply(const BoxActions& act, HWND box, HWND waiting) {
  if (act.raiseBox && box != nullptr) raiseToTop(box);
  if (act.activateBox && box != nullptr) {
    watch.activatingBox = true;
    SetForegroundWindow(box);
    watch.activatingBox = false;
  }
  if (act.showWindowAnew && waiting != nullptr) showWindowAnew(waiting);
  if (act.raiseWindow && isOwnWindow(waiting)) raiseToTop(waiting);
  if (act.handBack && waiting != nullptr) SetForegroundWindow(waiting);
}

// The box that this thread shows now, or null.
HWND openMessageBox() { return watch.box != nullptr && IsWindow(watch.box) ? watch.box : nullptr; }

void hear(BoxEvent event) {
  const BoxDecision decision = decideBoxWatch(watch.state, event);
  watch.state = decision.state;
  apply(decision.actions, openMessageBox(), watch.waiting);
}

LRESULT CALLBACK watchedBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC own = watch.boxOwn;
  switch (message) {
    case WM_INITDIALOG: return initialised(box, own, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
      if (watch.waiting != nullptr &&
          (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW) != 0) {
        EnableWindow(watch.waiting, TRUE);
        hear(BoxEvent::BoxHiding);
        watch.waiting = nullptr;
      }
      break;
    case WM_ACTIVATEAPP:
      if (wParam == FALSE) hear(BoxEvent::ProgramLeft);
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        hear(watch.activatingBox ? BoxEvent::BoxActivatedByProgram
                                 : BoxEvent::BoxActivatedFromOutside);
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
  HWND made = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_CREATEWND && watch.boxOwn == nullptr && isDialog(made)) {
    watch.box = made;
    watch.boxOwn = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(made, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchedBoxProc)));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void tellMessageBoxWatch(BoxEvent event) {
  if (openMessageBox() != nullptr) hear(event);
}

MessageBoxResult showMessageBox(const char* message, std::uint32_t buttons,
                                std::optional<const char*> title) {
  const WideText text(messageBoxText(message));
  const WideText caption(messageBoxCaption(title));
  // A text too long for the heap to convert is a box that could not be shown.
  if (text.failed() || caption.failed()) return messageBoxResult(0);
  const HWND active = GetActiveWindow();
  watch = BoxWatch{};
  watch.waiting = active != nullptr && IsWindowEnabled(active) ? active : nullptr;
  HHOOK hook = SetWindowsHookExW(WH_CBT, findBox, nullptr, GetCurrentThreadId());
  const std::uint32_t style = messageBoxStyle(buttons);
  const int answer =
      MessageBoxW(boxOwner(style, watch.waiting), text.get(), caption.get(), style);
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  const BoxDecision closed = decideBoxWatch(watch.state, BoxEvent::BoxClosed);
  watch = BoxWatch{};
  apply(closed.actions, nullptr, active);
  return messageBoxResult(answer);
}

}  // namespace varobel
