// Where a window manager, not the program, gives the keyboard to a window: under Wine a framed
// window's focus is the window manager's to give.
#pragma once

#include <windows.h>

namespace varobel {

// True in a process that Wine runs.
bool runsUnderWine();

// Wine's version ("8.0", "10.0"), or nullptr on Windows.
const char* wineVersion();

// Under Wine, hides a visible, not minimised window and shows it again in place and on top:
// a window manager gives the focus to a window that is mapped anew. Nothing on Windows, where
// the window would only flicker.
void showWindowAnew(HWND window);

// Under Wine, restores a minimised window through hidden, so that the window manager maps it
// anew, and keeps it in its restored place. Nothing on Windows or where it is not minimised.
void restoreWindowAnew(HWND window);

// The place that a window shown anew keeps (support/place_keep.h): applied to each move of the
// window (WM_WINDOWPOSCHANGING), and let go once the window has settled.
void keepPlace(HWND window, WINDOWPOS* move);
bool keepsPlace(HWND window);
void settlePlace(HWND window);

}  // namespace varobel
