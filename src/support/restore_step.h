// Whether the main window is shown anew (hidden and shown again in place) as it comes back from
// minimised: a window manager gives the keyboard to a window that is mapped anew. What each Wine
// and window manager tells the program, measured on openbox, mutter, kwin and xfwm4:
// - The window manager's restore (a taskbar's activation, Alt+Tab's): WM_ACTIVATE with the
//   minimised flag, WM_SETFOCUS, then SC_RESTORE, under Wine 8 and Wine 10 alike. Wine 10 then
//   leaves the keyboard with none of its windows; under Wine 8 a window hidden and shown again
//   during that restore is never mapped again. Nothing the program hears tells the two apart, so
//   Wine's version decides.
// - Another program's ShowWindow(SW_RESTORE): no SC_RESTORE, only the window's new size. mutter
//   (under both Wines) then keeps the window minimised on the desktop, and kwin (Wine 8) keeps
//   the keyboard where it was; openbox and xfwm4 are not hurt by the step.
// On Windows the window manager is the platform's own and nothing is needed.
#pragma once

namespace varobel {

enum class RestoreEvent : unsigned char {
  Minimised,       // the window became minimised
  RestoreCommand,  // SC_RESTORE reached the minimised window
  Restored,        // the window took its restored (or maximised) size
};

struct RestoreWatchState {
  bool minimised = false;  // minimised, and not yet restored
  friend bool operator==(const RestoreWatchState&, const RestoreWatchState&) = default;
};

struct RestoreDecision {
  RestoreWatchState state;
  bool showAnew = false;  // once the restore in hand is done
};

// `wineVersion` is what Wine's wine_get_version says ("8.0", "10.0", "10.0-rc2"), or nullptr
// where the program does not run under Wine. The step after SC_RESTORE is taken from Wine 10 on,
// where it is measured to be needed; an unreadable version takes it not.
RestoreDecision decideRestore(const RestoreWatchState& state, RestoreEvent event,
                              const char* wineVersion);

}  // namespace varobel
