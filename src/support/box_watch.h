// The watch over an open answer box. On Windows the box has no owner, so nothing of the
// platform's keeps it above the window that waits for it while the player goes to other
// programs and comes back, or hands that window the keyboard when it closes. Under Wine the box
// is owned by that window, and a window manager keeps it above the window; without one (plain X
// windows, Wine's virtual desktop) a click on the window still raises nothing by itself. What
// the watch does, as it hears of each thing, is decided here; the platform layer only hears and
// acts.
#pragma once

namespace varobel {

enum class BoxEvent : unsigned char {
  ProgramLeft,              // another program took the foreground while the box was open
  BoxActivatedByProgram,    // the box became the active window because the program asked
  BoxActivatedFromOutside,  // the box became the active window otherwise (a window manager)
  WaitingWindowClicked,     // a mouse button went down on the disabled waiting window
  WaitingWindowRaised,      // the waiting window moved in the z-order (another program, say)
  BoxHiding,                // the box starts to hide as it closes
  BoxClosed,                // the box has gone
};

// What the watch has seen of this box so far.
struct BoxWatchState {
  bool programLeft = false;        // another program had the foreground meanwhile
  bool broughtBackOutside = false;  // after that, something outside brought the box back
  friend bool operator==(const BoxWatchState&, const BoxWatchState&) = default;
};

// Applied in this order.
struct BoxActions {
  bool raiseBox = false;       // the box above every window of the program, on the desktop too
  bool activateBox = false;    // the box the foreground window
  bool showWindowAnew = false;  // the waiting window hidden and shown in place
  bool raiseWindow = false;    // the waiting window raised on the desktop, the box gone
  bool handBack = false;       // the waiting window the foreground window again
  friend bool operator==(const BoxActions&, const BoxActions&) = default;
};

struct BoxDecision {
  BoxWatchState state;
  BoxActions actions;
};

BoxDecision decideBoxWatch(const BoxWatchState& state, BoxEvent event);

}  // namespace varobel
