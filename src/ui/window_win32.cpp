// The main window: its class, its creation from the description, its window procedure.
#include "ui/window.h"

#include <algorithm>

#include "support/message_box_win32.h"
#include "support/restore_step.h"
#include "support/wide_text_win32.h"
#include "support/window_manager_win32.h"
#include "ui/accessibility_win32.h"
#include "ui/dpi_scale.h"
#include "ui/dpi_win32.h"
#include "ui/placement.h"
#include "ui/window_parts_win32.h"
#include "ui/window_styles_win32.h"

namespace varobel {
namespace {

// Window extra bytes of the main window class.
constexpr int registeredSlot = 0;                 // RegisteredWindow*
constexpr int rememberedFocusSlot = sizeof(LONG_PTR);  // HWND of the control to give focus back to
constexpr int ownFontSlot = 2 * sizeof(LONG_PTR);  // HFONT made for the window's DPI, or null

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

HINSTANCE programInstance() { return GetModuleHandleW(nullptr); }

bool registerMainWindowClass(HINSTANCE instance) {
  return registerOwnClass(instance, mainWindowClassName, mainWindowProc);
}

void windowCreating(HWND hwnd, LPARAM lParam) {
  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  SetWindowLongPtrW(hwnd, registeredSlot, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  scaleFrameWithDpi(hwnd);
}

void setIcons(HWND hwnd) {
  // One 32 x 32 image for both; the platform scales the small one where it draws it.
  auto* icon = static_cast<HICON>(
      LoadImageW(programInstance(), L"DEFAULT_ICON", IMAGE_ICON, 32, 32, LR_SHARED));
  if (icon == nullptr) return;  // a program without the resource simply shows no icon
  SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

// Where the description meets the platform: every rectangle of the description goes to the
// platform through here, at the DPI of the window's monitor.
Geometry onScreen(const ControlDescription& entry, int dpi) {
  return scaledGeometry(dpi, entry.geometry);
}

// `g` is the window's rectangle on the screen (onScreen): its outer size is what is centred.
ScreenPoint centredOnScreen(const Geometry& g) {
  return centredPlacement(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), g.width,
                          g.height);
}

// Moves and sizes the window once more when the platform gave it another outer size.
void keepOuterRect(HWND hwnd, ScreenPoint at, const Geometry& g) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (r.right - r.left == g.width && r.bottom - r.top == g.height) return;
  SetWindowPos(hwnd, nullptr, at.left, at.top, g.width, g.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Made at the system DPI, centred on the main monitor; then sized for the DPI of the monitor
// it is on, where the platform tells that.
HWND createMainWindow(RegisteredWindow& window) {
  const WindowDescription& d = *window.description;
  const ControlDescription& own = d.entries[0];
  const Win32Styles styles = mainWindowStyles(d);
  const Geometry g = onScreen(own, systemDpi());
  const ScreenPoint at = centredOnScreen(g);
  const WideText caption(own.text);
  HWND hwnd = CreateWindowExW(styles.exStyle, mainWindowClassName, caption.get(), styles.style,
                              at.left, at.top, g.width, g.height, nullptr, nullptr,
                              programInstance(), &window);
  if (hwnd == nullptr) return nullptr;
  const Geometry atItsDpi = onScreen(own, dpiOfWindow(hwnd));
  keepOuterRect(hwnd, centredOnScreen(atItsDpi), atItsDpi);
  setIcons(hwnd);
  return hwnd;
}

HWND createControl(HWND parent, RegisteredWindow& window, std::size_t entry, int childId,
                   int dpi, HFONT font) {
  const ControlDescription& c = window.description->entries[entry];
  const wchar_t* className = controlClassName(c.kind);
  if (className == nullptr) return nullptr;
  const Win32Styles styles = controlStyles(c);
  const WideText text(c.text);
  const Geometry g = onScreen(c, dpi);
  HWND hwnd = CreateWindowExW(styles.exStyle, className, text.get(), styles.style, g.left, g.top,
                              g.width, g.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(childId)),
                              programInstance(), const_cast<ControlDescription*>(&c));
  if (hwnd == nullptr) return nullptr;
  // A new child goes to the bottom of its siblings; each one created goes on top instead, so
  // that the first entry, created last, ends on top.
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  window.liveHandles[entry] = asNative(hwnd);  // so that the control finds its entry from here on
  switch (c.kind) {
    case ControlKind::Button: prepareButton(hwnd, window, entry); break;
    case ControlKind::EditBox: prepareEditBox(hwnd, window, entry); break;
    case ControlKind::Label:
    case ControlKind::Window: break;
  }
  return hwnd;
}

bool isBuildable(const RegisteredWindow& window) {
  const WindowDescription* d = window.description;
  return d != nullptr && !d->entries.empty() && d->entries.size() <= RegisteredWindow::maxEntries &&
         d->entries[0].kind == ControlKind::Window;
}

void fireWindowEvent(HWND hwnd, WindowEvent event, EventRecord* out = nullptr) {
  const RegisteredWindow* window = registeredWindowOf(hwnd);
  if (window == nullptr) return;
  EventRecord record{window->description->id, window->description->entries[0].id,
                     static_cast<std::int32_t>(event)};
  fireEvent(record);
  if (out != nullptr) *out = record;
}

// The font that the window's controls are given; the one made for the DPI before, if any, is
// deleted (no control uses it any more).
void keepFont(HWND hwnd, HFONT font) {
  const LONG_PTR own = isOwnFont(font) ? reinterpret_cast<LONG_PTR>(font) : 0;
  auto* before = reinterpret_cast<HFONT>(SetWindowLongPtrW(hwnd, ownFontSlot, own));
  if (before != nullptr && before != font) DeleteObject(before);
}

// Every control at `dpi`: its described rectangle scaled, and the font for that DPI. Moving a
// control and giving it a font keep its text, selection and focus.
void followDpi(HWND hwnd, int dpi) {
  const RegisteredWindow* window = registeredWindowOf(hwnd);
  if (window == nullptr) return;
  HFONT font = controlFontAt(dpi);
  const std::size_t count =
      std::min(window->description->entries.size(), RegisteredWindow::maxEntries);
  for (std::size_t entry = 1; entry < count; ++entry) {
    HWND control = asHwnd(window->liveHandles[entry]);
    if (control == nullptr) continue;
    const Geometry g = onScreen(window->description->entries[entry], dpi);
    SetWindowPos(control, nullptr, g.left, g.top, g.width, g.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  keepFont(hwnd, font);
}

// --- the window procedure's routines ---

LRESULT paintBackground(HWND hwnd, HDC dc) {
  const RegisteredWindow* window = registeredWindowOf(hwnd);
  const Colour colour = window != nullptr ? window->description->background : buttonFaceColour;
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, colourBrush(dc, colour, COLOR_BTNFACE));
  return 1;
}

LRESULT paintWindow(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (ps.fErase) paintBackground(hwnd, dc);
  EndPaint(hwnd, &ps);
  return 0;
}

// Notifications and colour requests go back to the control that sent them.
LRESULT reflectToControl(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = reinterpret_cast<HWND>(lParam);
  if (control != nullptr && IsChild(hwnd, control)) {
    const LRESULT answer = SendMessageW(control, reflected(message), wParam, lParam);
    if (answer != 0) return answer;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT closeRequested(HWND hwnd) {
  EventRecord record{};
  fireWindowEvent(hwnd, WindowEvent::CloseQuery, &record);
  if (record.hasResult && record.result == 0) return 0;  // a handler refused
  DestroyWindow(hwnd);
  return 0;
}

LRESULT endSessionQueried(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  DefWindowProcW(hwnd, WM_QUERYENDSESSION, wParam, lParam);
  fireWindowEvent(hwnd, WindowEvent::CloseQuery);
  return TRUE;  // the program never holds up a log-off
}

// The control of the window that has the keyboard focus, or null.
HWND focusedControl(HWND hwnd) {
  HWND focus = GetFocus();
  return focus != nullptr && IsChild(hwnd, focus) ? focus : nullptr;
}

void remember(HWND hwnd, HWND control) {
  SetWindowLongPtrW(hwnd, rememberedFocusSlot, reinterpret_cast<LONG_PTR>(control));
}

void rememberFocus(HWND hwnd) {
  if (HWND focus = focusedControl(hwnd)) remember(hwnd, focus);
}

// Gives the focus to the remembered control, else to the first of the focus order. False when
// there is no control to give it to. The remembered control is forgotten only once it has the
// focus: while the window is still minimised the platform refuses it, and the restore that
// follows must still find it.
bool forwardFocus(HWND hwnd) {
  HWND remembered = reinterpret_cast<HWND>(GetWindowLongPtrW(hwnd, rememberedFocusSlot));
  if (remembered != nullptr && IsWindow(remembered) && IsChild(hwnd, remembered)) {
    SetFocus(remembered);
    if (GetFocus() == remembered) remember(hwnd, nullptr);
    return true;
  }
  remember(hwnd, nullptr);
  const RegisteredWindow* window = registeredWindowOf(hwnd);
  HWND first = window != nullptr ? firstInFocusOrder(*window) : nullptr;
  if (first == nullptr) return false;
  SetFocus(first);
  return true;
}

LRESULT activationChanged(HWND hwnd, WPARAM wParam) {
  const bool minimised = HIWORD(wParam) != 0;
  if (LOWORD(wParam) == WA_INACTIVE) {
    rememberFocus(hwnd);
    return 0;
  }
  // A control that has the focus already (given back as the window received it) keeps it, and
  // nothing stays remembered for a later activation to go back to.
  if (focusedControl(hwnd) != nullptr) {
    remember(hwnd, nullptr);
    return 0;
  }
  if (!minimised && !forwardFocus(hwnd)) SetFocus(hwnd);
  return 0;
}

// A restore can take the focus from the control that has just been given it to the window
// itself: that control is the one to give it back to.
LRESULT focusReceived(HWND hwnd, HWND from) {
  if (from != nullptr && IsChild(hwnd, from)) remember(hwnd, from);
  forwardFocus(hwnd);  // the window itself keeps the focus only when no control can take it
  return 0;
}

// While an answer box is open the window is disabled, and a click on it comes only as the
// cursor's hit test HTERROR with the mouse message: the click shows the player the box.
void clickedWhileDisabled(LPARAM lParam) {
  const UINT mouse = HIWORD(lParam);
  const bool press = mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN ||
                     mouse == WM_MBUTTONDOWN || mouse == WM_XBUTTONDOWN;
  if (static_cast<short>(LOWORD(lParam)) == HTERROR && press) {
    tellMessageBoxWatch(BoxEvent::WaitingWindowClicked);
  }
}

// Where the box has no owner (on Windows), whatever raises the window lays it over its own box:
// the box goes back on top.
void placeChanged(const WINDOWPOS* place) {
  if ((place->flags & SWP_NOZORDER) == 0) tellMessageBoxWatch(BoxEvent::WaitingWindowRaised);
}

// What the watch over the window's restore has seen; the program carries one window.
RestoreWatchState restoreWatch;

RestoreDecision tellRestoreWatch(RestoreEvent event) {
  const RestoreDecision d = decideRestore(restoreWatch, event, wineVersion());
  restoreWatch = d.state;
  return d;
}

// Posted to the window to show it anew once the restore in hand, whose new size this is, is done.
constexpr UINT showAnewMessage = WM_APP + 1;

// Posted as the window is offered the focus (WM_MOUSEACTIVATE: the window manager's offer, or a
// click): what Wine learned of the window before the offer, posted too, reaches it first.
constexpr UINT settlePlaceMessage = WM_APP + 2;

// Posted as a restore is declined, to restore the window through hidden once that one is done.
constexpr UINT restoreAnewMessage = WM_APP + 3;

// Only while a place is kept: on Windows, where none ever is, a click posts nothing.
void focusOffered(HWND hwnd) {
  if (keepsPlace(hwnd)) PostMessageW(hwnd, settlePlaceMessage, 0, 0);
}

void sizeChanged(HWND hwnd, WPARAM wParam) {
  const bool restored = wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED;
  if (wParam == SIZE_MINIMIZED) tellRestoreWatch(RestoreEvent::Minimised);
  if (restored && tellRestoreWatch(RestoreEvent::Restored).showAnew) {
    PostMessageW(hwnd, showAnewMessage, 0, 0);
  }
  fireWindowEvent(hwnd, WindowEvent::Resized);
}

// Whether a window that comes back from minimised is shown anew, so that the window manager
// gives it the keyboard, is support/restore_step.h's to say, by how it comes back and by Wine's
// version.
LRESULT systemCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const bool anew = (wParam & 0xFFF0) == SC_RESTORE && IsIconic(hwnd) &&
                    tellRestoreWatch(RestoreEvent::RestoreCommand).showAnew;
  const LRESULT answer = DefWindowProcW(hwnd, WM_SYSCOMMAND, wParam, lParam);
  if (anew) showWindowAnew(hwnd);
  return answer;
}

// TRUE lets the restore go on.
LRESULT openQueried(HWND hwnd) {
  if (!tellRestoreWatch(RestoreEvent::OpenQueried).restoreAnew) return TRUE;
  PostMessageW(hwnd, restoreAnewMessage, 0, 0);
  return FALSE;
}

// The window went to a monitor of another scale, or the scale changed: it takes the rectangle
// that the platform suggests, and its controls follow the new DPI.
LRESULT dpiChanged(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  settlePlace(hwnd);
  if (const auto* r = reinterpret_cast<const RECT*>(lParam)) {
    SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const int dpi = dpiOfChange(wParam);
  if (dpi != 0) followDpi(hwnd, dpi);
  return 0;
}

// The controls are gone by now: the font made for them goes too.
void windowDestroyed(HWND hwnd) {
  keepFont(hwnd, nullptr);
  clearAccessibleAnnotations(hwnd);
  SetWindowLongPtrW(hwnd, registeredSlot, 0);
  SetWindowLongPtrW(hwnd, rememberedFocusSlot, 0);
  if (forgetLiveWindow(asNative(hwnd))) PostQuitMessage(0);
}

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: windowCreating(hwnd, lParam); break;
    case WM_ERASEBKGND: return paintBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: return paintWindow(hwnd);
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return reflectToControl(hwnd, message, wParam, lParam);
    case WM_CLOSE: return closeRequested(hwnd);
    case WM_QUERYENDSESSION: return endSessionQueried(hwnd, wParam, lParam);
    case WM_MOVE: fireWindowEvent(hwnd, WindowEvent::Moved); break;
    case WM_SIZE: sizeChanged(hwnd, wParam); break;
    case showAnewMessage: showWindowAnew(hwnd); return 0;
    case WM_QUERYOPEN: return openQueried(hwnd);
    case restoreAnewMessage: restoreWindowAnew(hwnd); return 0;
    case WM_MOUSEACTIVATE: focusOffered(hwnd); break;
    case settlePlaceMessage: settlePlace(hwnd); return 0;
    case WM_ENTERSIZEMOVE: settlePlace(hwnd); break;
    case WM_WINDOWPOSCHANGING: keepPlace(hwnd, reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_ACTIVATE: return activationChanged(hwnd, wParam);
    case WM_SETFOCUS: return focusReceived(hwnd, reinterpret_cast<HWND>(wParam));
    case WM_SYSCOMMAND: return systemCommand(hwnd, wParam, lParam);
    case WM_SETCURSOR: clickedWhileDisabled(lParam); break;
    case WM_WINDOWPOSCHANGED: placeChanged(reinterpret_cast<const WINDOWPOS*>(lParam)); break;
    case WM_GETOBJECT: annotateForAssistiveTools(hwnd); break;
    case WM_DPICHANGED: return dpiChanged(hwnd, wParam, lParam);
    case WM_NCDESTROY: windowDestroyed(hwnd); break;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

RegisteredWindow* registeredWindowOf(HWND hwnd) {
  return reinterpret_cast<RegisteredWindow*>(GetWindowLongPtrW(hwnd, registeredSlot));
}

LiveStates readLiveStates(const RegisteredWindow& window) {
  LiveStates live;
  if (window.description == nullptr) return live;
  live.count = std::min(window.description->entries.size(), RegisteredWindow::maxEntries);
  for (std::size_t i = 0; i < live.count; ++i) {
    HWND hwnd = asHwnd(window.liveHandles[i]);
    if (hwnd == nullptr || !IsWindow(hwnd)) continue;
    live.states[i].visible = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    live.states[i].enabled = IsWindowEnabled(hwnd) != FALSE;
  }
  return live;
}

std::size_t entryOfHandle(const RegisteredWindow& window, HWND control) {
  if (control == nullptr || window.description == nullptr) return noEntry;
  const std::size_t count =
      std::min(window.description->entries.size(), RegisteredWindow::maxEntries);
  for (std::size_t i = 1; i < count; ++i) {
    HWND own = asHwnd(window.liveHandles[i]);
    if (own != nullptr && (own == control || IsChild(own, control))) return i;
  }
  return noEntry;
}

HWND firstInFocusOrder(const RegisteredWindow& window) {
  const LiveStates live = readLiveStates(window);
  const FocusOrder order = focusOrder(window.description->entries, live.view());
  return order.empty() ? nullptr : asHwnd(window.liveHandles[order.front()]);
}

void raiseClick(const RegisteredWindow& window, std::size_t entry) {
  if (window.description == nullptr || entry >= window.description->entries.size()) return;
  EventRecord record{window.description->id, window.description->entries[entry].id,
                     static_cast<std::int32_t>(ButtonEvent::Clicked)};
  fireEvent(record);
}

bool createWindow(RegisteredWindow& window) {
  std::fill(std::begin(window.liveHandles), std::end(window.liveHandles), NativeWindow{0});
  if (!isBuildable(window)) return false;
  const HINSTANCE instance = programInstance();
  if (!registerMainWindowClass(instance) || !registerLabelClass(instance)) return false;

  HWND hwnd = createMainWindow(window);
  if (hwnd == nullptr) return false;
  window.liveHandles[0] = asNative(hwnd);
  const int dpi = dpiOfWindow(hwnd);
  HFONT font = controlFontAt(dpi);
  keepFont(hwnd, font);

  // From the last entry to the first, the child ids counting up.
  const std::size_t count = window.description->entries.size();
  int childId = 100;
  for (std::size_t entry = count - 1; entry >= 1; --entry, childId += 10) {
    if (createControl(hwnd, window, entry, childId, dpi, font) == nullptr) {
      DestroyWindow(hwnd);
      std::fill(std::begin(window.liveHandles), std::end(window.liveHandles), NativeWindow{0});
      return false;
    }
  }
  for (std::size_t entry = 1; entry < count; ++entry) {
    const bool visible = window.description->entries[entry].visible;
    ShowWindow(asHwnd(window.liveHandles[entry]), visible ? SW_SHOWNA : SW_HIDE);
  }
  return true;
}

void showWindowCentred(RegisteredWindow& window) {
  HWND hwnd = asHwnd(window.liveHandles[0]);
  if (window.description == nullptr || hwnd == nullptr || !IsWindow(hwnd)) return;
  const Geometry g = onScreen(window.description->entries[0], dpiOfWindow(hwnd));
  const ScreenPoint at = centredOnScreen(g);
  SetWindowPos(hwnd, nullptr, at.left, at.top, g.width, g.height, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  HWND first = firstInFocusOrder(window);
  if (first != nullptr) SetFocus(first);
}

bool isLiveWindow(NativeWindow window) { return window != 0 && IsWindow(asHwnd(window)); }

}  // namespace varobel
