/*
 * Decides what a key press does without touching a window: the answer is a KeyAction for the
 * caller to carry out. decideKey first reduces the key and its modifiers to a rule, and lets a
 * focused control that wants the key have it. Enter and the mnemonics then also depend on which
 * controls are live, and a mnemonic on a label goes through the focus order.
 */
#include "ui/keyboard.h"

#include <algorithm>
#include <vector>

namespace varobel {
namespace {

enum class Rule : unsigned char { None, Tab, ShiftTab, Enter, Escape, F1, AltMnemonic };

bool only(const KeyPress& p, bool ctrl, bool shift, bool alt) {
  return p.ctrl == ctrl && p.shift == shift && p.alt == alt;
}

bool isLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Each rule holds for exactly one combination of Ctrl, Shift and Alt.
Rule ruleFor(const KeyPress& p) {
  const bool plain = only(p, false, false, false);
  switch (p.key) {
    case Key::Tab:
      if (plain) return Rule::Tab;
      return only(p, false, true, false) ? Rule::ShiftTab : Rule::None;
    case Key::Enter: return plain ? Rule::Enter : Rule::None;
    case Key::Escape: return plain ? Rule::Escape : Rule::None;
    case Key::F1: return plain ? Rule::F1 : Rule::None;
    case Key::Character:
      // AltGr commonly arrives as Ctrl+Alt, so demanding Alt alone keeps characters typed with it
      // from firing a mnemonic.
      return only(p, false, false, true) && isLetterOrDigit(p.character) ? Rule::AltMnemonic
                                                                          : Rule::None;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
    case Key::Other: return Rule::None;
  }
  return Rule::None;
}

bool liveEnabled(std::span<const LiveControlState> live, std::size_t i) {
  // An entry without live state counts as disabled.
  return i < live.size() && live[i].enabled;
}

bool isEnabledDefaultButton(const WindowDescription& w, std::span<const LiveControlState> live,
                            std::size_t i) {
  // The range check comes first because the focused entry may be noEntry, the largest std::size_t,
  // which must not index the list.
  return i < w.entries.size() && w.entries[i].kind == ControlKind::Button &&
         w.entries[i].style.defaultButton && liveEnabled(live, i);
}

KeyAction decideEnter(const WindowDescription& w, std::span<const LiveControlState> live,
                      const FocusedControl& focused) {
  // The focused default button wins even where Enter moves the focus; otherwise the user could not
  // press it with Enter.
  if (isEnabledDefaultButton(w, live, focused.entry)) {
    return {KeyActionKind::ClickButton, focused.entry};
  }
  if (w.enterMovesFocus) return {KeyActionKind::FocusNext};
  // With several enabled default buttons, the first in the list is clicked.
  for (std::size_t i = 0; i < w.entries.size(); ++i) {
    if (isEnabledDefaultButton(w, live, i)) return {KeyActionKind::ClickButton, i};
  }
  // No default button: Enter is swallowed so that it neither clicks nor reaches an edit box.
  return {KeyActionKind::Nothing};
}

KeyAction decideMnemonic(const WindowDescription& w, std::span<const LiveControlState> live,
                         char character) {
  const std::size_t target = findMnemonic(w.entries, character);
  if (target == noEntry) return {KeyActionKind::PassOn};
  // The key is consumed here, not offered to a later entry marked with the same character:
  // findMnemonic stops at the first match, whatever its state.
  if (target >= live.size() || !live[target].visible || !live[target].enabled) {
    return {KeyActionKind::Nothing};
  }
  switch (w.entries[target].kind) {
    case ControlKind::Button: return {KeyActionKind::ClickButton, target};
    case ControlKind::EditBox: return {KeyActionKind::FocusControl, target};
    case ControlKind::Label: {
      // A label hands its mnemonic on to the next control in the list that can take the focus.
      const FocusOrder order = focusOrder(w.entries, live);
      const auto inOrder = order.view();
      // The search follows list order, not tab order, and does not wrap: a label at entry 2 tries
      // 3, 4 and so on, and one with nothing focusable after it swallows the key.
      for (std::size_t i = target + 1; i < w.entries.size(); ++i) {
        if (std::find(inOrder.begin(), inOrder.end(), i) != inOrder.end()) {
          return {KeyActionKind::FocusControl, i};
        }
      }
      return {KeyActionKind::Nothing};
    }
    case ControlKind::Window: break;
  }
  return {KeyActionKind::PassOn};
}

}  // namespace

std::size_t findMnemonic(std::span<const ControlDescription> entries, char character) {
  const char wanted = upper(character);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].kind == ControlKind::Window || entries[i].text == nullptr) continue;
    for (const char* p = entries[i].text; *p != '\0'; ++p) {
      if (*p != '&') continue;
      ++p;  // "&&" shows one '&' and marks nothing
      // Leaving here matters for a text that ends in '&': the loop's own ++p would step past the
      // terminator.
      if (*p == '\0') break;
      // In "A&&B&C" the second '&' is skipped as part of the pair, so only C matches.
      if (*p != '&' && upper(*p) == wanted) return i;
    }
  }
  return noEntry;
}

KeyAction decideKey(const WindowDescription& window, std::span<const LiveControlState> live,
                    const KeyPress& press, const FocusedControl& focused) {
  const Rule rule = ruleFor(press);
  // A control that asked for the key gets it ahead of every rule, Escape and Tab included.
  if (rule == Rule::None || focused.wantsKey) return {KeyActionKind::PassOn};
  switch (rule) {
    case Rule::Tab: return {KeyActionKind::FocusNext};
    case Rule::ShiftTab: return {KeyActionKind::FocusPrevious};
    case Rule::Enter: return decideEnter(window, live, focused);
    case Rule::Escape:
      return window.escCloses ? KeyAction{KeyActionKind::Close} : KeyAction{KeyActionKind::PassOn};
    case Rule::AltMnemonic: return decideMnemonic(window, live, press.character);
    case Rule::F1:  // no help: F1 is left to the control and the platform
    case Rule::None: break;
  }
  return {KeyActionKind::PassOn};
}

}  // namespace varobel
