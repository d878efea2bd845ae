// What the window layer may ask of an answer box while it is open: on Windows the box has no
// owner, so nothing of the platform's keeps it above the window that waits for it.
#pragma once

#include "support/box_watch.h"

namespace varobel {

// Tells the watch over the open box what happened to the window that waits for it. Nothing when
// no box is open.
void tellMessageBoxWatch(BoxEvent event);

}  // namespace varobel
