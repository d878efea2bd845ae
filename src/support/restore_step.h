// Whether the main window is shown anew (hidden and shown again in place) as it comes back from
// minimised: a window manager gives the keyboard to a window that is mapped anew. What each Wine
// and window manager tells the program, measured on openbox, mutter, kwin and xfwm4:
// - The window manager's restore (a taskbar's activation, Alt+Tab's): WM_ACTIVATE with the
//   minimised flag, WM_SETFOCUS, then SC_RESTORE, under Wine 8 and Wine 10 alike. Wine 10 then
//   leaves the keyboard with none of its windows; under Wine 8 a window hidden and shown again
//   during that restore is never mapped again. Nothing the program hears tells the two apart, so
//   Wine's version decides.
// - Another program's ShowWindow(SW_RESTORE): no SC_RESTORE, WM_QUERYOPEN, then the window's new
//   size. mutter then keeps the window minimised on the desktop, and kwin keeps the keyboard
//   where it was (both Wines). Under Wine 8 the window shown anew once restored mends both, and
//   openbox and xfwm4 are not hurt by it. Wine 10 asks the window manager nothing more while a
//   request of its own is unanswered, and then asks only the last state wanted meanwhile: the
//   window hidden and shown again just after the restore's own request stays as it was, unless
//   the window manager answered within that millisecond (kwin now and then does not). mutter
//   never answers it: a minimised window stays mapped there, and mapping it asks mutter nothing. So
//   under Wine 10 that restore is declined, and the window restored through hidden from its
//   settled minimised state: the window manager lets it go and then maps it anew.
// On Windows the window manager is the platform's own and nothing is needed.
#pragma once

namespace varobel {

enum class RestoreEvent : unsigned char {
  Minimised,       // the window became minimised
  RestoreCommand,  // SC_RESTORE reached the minimised window
  OpenQueried,     // WM_QUERYOPEN: the minimised window is about to be restored
  Restored,        // the window took its restored (or maximised) size
};

struct RestoreWatchState {
  bool minimised = false;  // minimised, and not yet restored
  bool restoring = false;  // a restore let through is in hand: SC_RESTORE's, or the step's own
  friend bool operator==(const RestoreWatchState&, const RestoreWatchState&) = default;
};

struct RestoreDecision {
  RestoreWatchState state;
  bool showAnew = false;     // once the restore in hand is done
  bool restoreAnew = false;  // this restore declined, the window restored through hidden instead
};

// `wineVersion` is what Wine's wine_get_version says ("8.0", "10.0", "10.0-rc2"), or nullptr
// where the program does not run under Wine. The steps of Wine 10 are taken from Wine 10 on, where
// they are measured to be needed; an unreadable version takes them not.
RestoreDecision decideRestore(const RestoreWatchState& state, RestoreEvent event,
                              const char* wineVersion);

}  // namespace varobel
