// Whether a move of the main window that the program did not ask for is undone. Under Wine 10
// with mutter a window shown anew (support/restore_step.h, support/box_watch.h) moved up by the
// title's height each time: mutter lets a hidden window go at its frame's corner, Wine 10 maps
// the window again only once it has, and takes that corner for the window's place. So the window
// keeps the place it had as it was shown anew, and a move elsewhere is undone, until the window
// manager offers the window the focus: Wine has passed on by then what it learned before that
// offer. On a busy machine Wine passes the same wrong place on again after it was undone, so a
// repeat is undone too, a few times at most; a move to another place is the window manager's or
// the player's own, and goes. The player's own move or a new scale frees the place too. On
// Windows nothing is shown anew, so nothing is kept.
#pragma once

#include "ui/placement.h"

namespace varobel {

enum class PlaceEvent : unsigned char {
  ShownAnew,     // the window is about to be hidden and shown again, at `at`
  MovedOutside,  // the platform moves the window to `at`, the program not asking
  Settled,       // the window manager offered the focus; or moved by the player, scaled, minimised
};

struct PlaceKeepState {
  bool keeping = false;
  ScreenPoint place{0, 0};   // while keeping
  ScreenPoint undone{0, 0};  // the move undone, while `timesUndone` is not 0
  unsigned char timesUndone = 0;
  friend bool operator==(const PlaceKeepState&, const PlaceKeepState&) = default;
};

// Measured: Wine 10 under mutter on a loaded machine passed the same wrong place on twice in a
// row; one more is room to spare. A window manager that insists on its place has it after that.
inline constexpr unsigned char timesUndoneAtMost = 3;

struct PlaceDecision {
  PlaceKeepState state;
  ScreenPoint place;  // where the window goes: `at`, or the place kept
};

PlaceDecision decidePlace(const PlaceKeepState& state, PlaceEvent event, ScreenPoint at);

}  // namespace varobel
