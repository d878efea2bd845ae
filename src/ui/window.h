// The live main window: made from its description, shown centred, and its keys pre-translated.
#pragma once

#include "ui/runtime.h"

namespace varobel {

// Creates the window hidden and its controls from the last entry to the first (child ids
// 100, 110, ...), then shows the visible controls without activating them. Fills
// window.liveHandles. False when the window or a control cannot be created.
bool createWindow(RegisteredWindow& window);

// Shows the window at its centred place, activates it and gives the focus to its first control.
void showWindowCentred(RegisteredWindow& window);

bool isLiveWindow(NativeWindow window);

// The message loop's pre-translation: true when the window consumed the message (Tab, Esc, ...).
// `message` points at the loop's MSG.
bool preTranslateMessage(RegisteredWindow& window, void* message);

}  // namespace varobel
