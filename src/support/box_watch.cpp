#include "support/box_watch.h"

namespace varobel {

BoxDecision decideBoxWatch(const BoxWatchState& state, BoxEvent event) {
  BoxDecision d{state, {}};
  switch (event) {
    case BoxEvent::ProgramLeft: d.state.programLeft = true; break;
    case BoxEvent::BoxActivatedByProgram: break;  // it was raised before it was asked for
    case BoxEvent::BoxActivatedFromOutside:
      // A window manager passes a click on the waiting window, or its own activation of it, on
      // to the box, and may have raised the window over the box without the platform's knowing:
      // kwin, xfwm4 and openbox do, over a box with no owner.
      if (!state.programLeft) break;
      d.state.broughtBackOutside = true;
      d.actions.raiseBox = true;
      break;
    case BoxEvent::WaitingWindowClicked:
      // Nothing else brings the box back without a window manager (plain X windows).
      d.actions.raiseBox = true;
      d.actions.activateBox = true;
      break;
    case BoxEvent::WaitingWindowRaised:
      // Where the box has no owner the raise lays the window over it, on every desktop.
      d.actions.raiseBox = true;
      break;
    case BoxEvent::BoxHiding:
      // While the box is still the active window: hiding the waiting window then activates no
      // other program's, and a virtual desktop has not yet handed the keyboard on. A window
      // manager gives its focus to a window mapped anew, not to one the program activates
      // (openbox). Where the box has no owner nothing else hands the window the keys.
      d.actions.showWindowAnew = state.broughtBackOutside;
      d.actions.handBack = true;
      break;
    case BoxEvent::BoxClosed:
      // Without a window manager (plain X windows), activating the window raises it only in the
      // platform's own order; a window shown anew is on top already.
      d.actions.raiseWindow = state.programLeft && !state.broughtBackOutside;
      d.state = BoxWatchState{};
      break;
  }
  return d;
}

}  // namespace varobel
