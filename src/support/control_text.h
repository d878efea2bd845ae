// Reading a control's live text as a caller-owned copy, and giving such copies back.
#pragma once

#include "ui/window_description.h"

namespace varobel {

// A fresh copy of the control's current text from the process heap, or null when the text is
// empty. Ends the run with a fatal error when the window is not loaded, the control has no live
// window, or the heap cannot supply the copy.
char* readControlText(ControlId window, ControlId control);

// Gives back what readControlText returned; null and built-in texts are left alone.
void releaseText(const char* text);

}  // namespace varobel
