// What the window layer may ask of an answer box while it is open: the box has no owner, so
// nothing of the platform's keeps it above the window that waits for it.
#pragma once

#include <windows.h>

namespace varobel {

// Puts the open box above every window of the program, and makes it the foreground window
// when `activate` is set. Nothing when no box is open.
void bringMessageBoxToFront(bool activate);

}  // namespace varobel
