// The one place that turns the typed window description into Win32 classes, styles and colours.
#pragma once

#include <windows.h>

#include "ui/window_description.h"

namespace varobel {

struct Win32Styles {
  DWORD style;
  DWORD exStyle;
};

inline constexpr wchar_t mainWindowClassName[] = L"VarobelWindow";
inline constexpr wchar_t labelClassName[] = L"VarobelLabel";

// Registers (once) a class of ours for the window or the label: double clicks, redraw on every
// resize, the arrow cursor, the hollow brush (nothing is erased before the window paints
// itself) and three pointer-sized window slots.
bool registerOwnClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// The window's frame and title bar; never WS_VISIBLE (it is shown once it is complete).
Win32Styles mainWindowStyles(const WindowDescription& window);

// A child control's styles; never WS_VISIBLE (shown after all controls exist).
Win32Styles controlStyles(const ControlDescription& control);

// The window class of a control kind, or null for a kind that is no control.
const wchar_t* controlClassName(ControlKind kind);

// DrawText flags for a label's one line of text.
UINT labelDrawTextFlags(const ControlStyle& style);

// A described colour as a COLORREF; `fallback` (a COLOR_* index) stands for the system default.
COLORREF colourRef(const Colour& colour, int fallback);

// The colour to draw a control's text in: its described colour where that stands out from the
// background actually painted, else the colour scheme's text colour `schemeText` (a COLOR_*
// index) that goes with `schemeBackground`.
COLORREF textColourOn(const ControlStyle& style, int schemeText, int schemeBackground);

// A brush of the described colour for `dc`: a system brush, or the DC brush set to the colour.
HBRUSH colourBrush(HDC dc, const Colour& colour, int fallback);

}  // namespace varobel
