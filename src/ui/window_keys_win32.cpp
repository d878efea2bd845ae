// The message loop's pre-translation: the keys that the window handles before its controls.
#include "ui/keyboard.h"
#include "ui/window.h"
#include "ui/window_parts_win32.h"

namespace varobel {
namespace {

// GetKeyState sets the top bit of a signed value while the key is down, hence the sign test; the
// low bit is the toggle state and would mislead a test against 0.
bool isDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

Key keyOf(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_TAB: return Key::Tab;
    case VK_RETURN: return Key::Enter;
    case VK_ESCAPE: return Key::Escape;
    case VK_F1: return Key::F1;
    case VK_LEFT: return Key::Left;
    case VK_RIGHT: return Key::Right;
    case VK_UP: return Key::Up;
    case VK_DOWN: return Key::Down;
    default: break;
  }
  // Virtual-key codes of letters and top-row digits equal their ASCII codes, capitals for letters.
  // Numeric-keypad digits have codes of their own and become Other.
  const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
  const bool digit = virtualKey >= '0' && virtualKey <= '9';
  return letter || digit ? Key::Character : Key::Other;
}

KeyPress keyPressOf(const MSG& m) {
  KeyPress press;
  press.key = keyOf(m.wParam);
  // The character comes from the key code, so the A key gives 'A' with or without Shift.
  if (press.key == Key::Character) press.character = static_cast<char>(m.wParam);
  press.ctrl = isDown(VK_CONTROL);
  press.shift = isDown(VK_SHIFT);
  press.alt = (HIWORD(m.lParam) & KF_ALTDOWN) != 0 || isDown(VK_MENU);
  return press;
}

// The focused control and whether it asks for this key itself (as a dialog would ask it).
FocusedControl focusedControl(const RegisteredWindow& window, MSG& m) {
  FocusedControl focused;
  HWND focus = GetFocus();
  focused.entry = entryOfHandle(window, focus);
  if (focused.entry == noEntry) return focused;
  // The control gets the message itself, so its answer can depend on this very key. A wish for Tab
  // alone counts only when the key is Tab.
  const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, m.wParam, reinterpret_cast<LPARAM>(&m));
  focused.wantsKey = (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0 ||
                     (m.wParam == VK_TAB && (code & DLGC_WANTTAB) != 0);
  return focused;
}

void moveFocus(const RegisteredWindow& window, std::size_t from, bool forward) {
  const LiveStates live = readLiveStates(window);
  const FocusOrder order = focusOrder(window.description->entries, live.view());
  const std::size_t to = nextInFocusOrder(order.view(), from, forward);
  // With nowhere to go the focus stays put, yet apply still reports the key as handled.
  if (to != noEntry) SetFocus(asHwnd(window.liveHandles[to]));
}

// Carries out a decision; false when the key goes on to the control.
bool apply(const RegisteredWindow& window, const KeyAction& action, std::size_t focused) {
  switch (action.kind) {
    case KeyActionKind::PassOn: return false;
    case KeyActionKind::FocusNext: moveFocus(window, focused, true); return true;
    case KeyActionKind::FocusPrevious: moveFocus(window, focused, false); return true;
    case KeyActionKind::FocusControl:
      SetFocus(asHwnd(window.liveHandles[action.entry]));
      return true;
    case KeyActionKind::Close:
      // The call returns after WM_CLOSE has been processed, when the window may already be gone,
      // so nothing afterwards uses its handle.
      SendMessageW(asHwnd(window.liveHandles[0]), WM_CLOSE, 0, 0);
      return true;
    case KeyActionKind::ClickButton: raiseClick(window, action.entry); return true;
    case KeyActionKind::Nothing: return true;
  }
  return false;
}

bool keyPressed(const RegisteredWindow& window, MSG& m) {
  const FocusedControl focused = focusedControl(window, m);
  const LiveStates live = readLiveStates(window);
  const KeyAction action = decideKey(*window.description, live.view(), keyPressOf(m), focused);
  return apply(window, action, focused.entry);
}

// The character of a key the window handles is swallowed too, so that it neither beeps nor
// reaches the edit box.
bool characterOfHandledKey(const RegisteredWindow& window, MSG& m) {
  // The three cases also act as a filter: character codes and virtual-key codes share numbers, so
  // a typed '%' (0x25) would otherwise be taken for VK_LEFT.
  MSG asKey = m;
  switch (m.wParam) {
    case '\t': asKey.wParam = VK_TAB; break;
    case '\r': asKey.wParam = VK_RETURN; break;
    case 0x1B: asKey.wParam = VK_ESCAPE; break;
    default: return false;
  }
  const FocusedControl focused = focusedControl(window, asKey);
  const LiveStates live = readLiveStates(window);
  // Only the decision is made again, without apply, so a key's action is not carried out a second
  // time for its character.
  return decideKey(*window.description, live.view(), keyPressOf(asKey), focused).kind !=
         KeyActionKind::PassOn;
}

bool isAimedAt(const RegisteredWindow& window, HWND target) {
  HWND hwnd = asHwnd(window.liveHandles[0]);
  // Both null tests matter: a thread message has no target, and a window not yet created has no
  // handle, so the two would compare equal.
  return hwnd != nullptr && target != nullptr && (target == hwnd || IsChild(hwnd, target));
}

}  // namespace

bool preTranslateMessage(RegisteredWindow& window, void* message) {
  auto* m = static_cast<MSG*>(message);
  if (m == nullptr || window.description == nullptr || !isAimedAt(window, m->hwnd)) return false;
  switch (m->message) {
    case WM_KEYDOWN:
    // Combinations with Alt arrive as WM_SYSKEYDOWN and take the same path as plain keys.
    case WM_SYSKEYDOWN: return keyPressed(window, *m);
    case WM_CHAR: return characterOfHandledKey(window, *m);
    default: return false;
  }
}

}  // namespace varobel
