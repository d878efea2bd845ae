// The DPI that the main window is drawn at, and the fonts that go with it. The functions newer
// than Windows 7 are looked up at run time, so the program still starts where they are missing.
#pragma once

#include <windows.h>

namespace varobel {

// The system DPI: LOGPIXELSY of the screen, the DPI that the stock fonts are made for.
int systemDpi();

// The DPI of the window's monitor (GetDpiForWindow), else the system DPI (windowDpi decides).
int dpiOfWindow(HWND hwnd);

// Has the system scale the window's caption and frame with its DPI where the program runs aware
// of each monitor's DPI in the first version of that (Windows 10 1607 to 1703); the second,
// which later Windows take from the manifest, does so by itself.
void scaleFrameWithDpi(HWND hwnd);

// The controls' font at `dpi`: the stock GUI font where it was made for that DPI, else a new
// font of its face at the height for `dpi`, which the caller deletes (isOwnFont tells which).
HFONT controlFontAt(int dpi);
bool isOwnFont(HFONT font);

}  // namespace varobel
