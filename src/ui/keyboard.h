// The keys that a window handles itself: what a key press does before the focused control sees it.
#pragma once

#include <cstddef>
#include <span>

#include "ui/focus.h"
#include "ui/window_description.h"

namespace varobel {

enum class Key : unsigned char { Tab, Enter, Escape, F1, Left, Right, Up, Down, Character, Other };

struct KeyPress {
  Key key = Key::Other;
  char character = 0;  // Key::Character: the letter or digit on the key
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

// The control that has the focus (noEntry when none of the window's does) and whether it asked
// to handle this key itself.
struct FocusedControl {
  std::size_t entry = noEntry;
  bool wantsKey = false;
};

enum class KeyActionKind : unsigned char {
  PassOn,         // the focused control and the platform handle the key
  FocusNext,
  FocusPrevious,
  FocusControl,   // give the focus to `entry`
  Close,          // ask the window to close
  ClickButton,    // raise the click event of `entry`
  Nothing,        // consume the key without effect
};

struct KeyAction {
  KeyActionKind kind = KeyActionKind::PassOn;
  std::size_t entry = noEntry;
  friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// `live[i]` belongs to window.entries[i].
KeyAction decideKey(const WindowDescription& window, std::span<const LiveControlState> live,
                    const KeyPress& press, const FocusedControl& focused);

// The entry whose text marks `character` with '&' (case-insensitive), or noEntry.
std::size_t findMnemonic(std::span<const ControlDescription> entries, char character);

}  // namespace varobel
