// The window description's lengths and the fonts at the DPI that the window is drawn at, and
// where that DPI comes from. The program declares itself aware of each monitor's DPI, so the
// platform draws nothing of it scaled: the program scales its lengths and fonts itself.
#pragma once

#include <cstdint>

#include "ui/window_description.h"

namespace varobel {

// The DPI at which the description's lengths are the pixels drawn.
inline constexpr std::int32_t baseDpi = 96;

// The largest DPI the platform can name: WM_DPICHANGED carries it in 16 bits.
inline constexpr std::int32_t highestDpi = 0xFFFF;

// `length` at `dpi`: length * dpi / 96, a half rounded away from zero as MulDiv rounds, kept
// within 32 bits. At 96 and below (and for a DPI the platform could not tell, 0) the length is
// returned as it is: below 96 the fonts shrink too, and the described size still holds them.
std::int32_t scaledLength(std::int32_t dpi, std::int32_t length);

// Position and size, each scaled on its own by scaledLength.
Geometry scaledGeometry(std::int32_t dpi, const Geometry& geometry);

// What the platform tells of the DPI: the window's own DPI where the system has a function for
// it (GetDpiForWindow, Windows 10 1607 and later), and the screen's (LOGPIXELSY of the screen,
// the system DPI, which every Windows has).
struct DpiReadings {
  bool windowFunction = false;  // GetDpiForWindow is there
  std::uint32_t window = 0;     // its answer; 0 where it could not tell
  std::int32_t screen = 0;      // the screen's; 0 where it could not be read
};

// The DPI that the window is drawn at: its own where the platform tells it, else the system
// DPI, else 96. An answer of 0 or above highestDpi counts as none.
std::int32_t windowDpi(const DpiReadings& readings);

// The DPI that a WM_DPICHANGED names in its wParam: the vertical one (the high word of the low
// 32 bits), by which fonts are measured; the two words are the same on every display there is.
// 0 where that word is 0: no DPI, and the controls stay as they are.
std::int32_t dpiOfChange(std::uint64_t wParam);

// A font's height (LOGFONT's lfHeight, negative for a character height) at `dpi`, from that of
// a font made for `fontDpi`, rounded as MulDiv rounds and kept within 32 bits. Unchanged where
// either DPI is not a DPI (0 or less).
std::int32_t fontHeightAt(std::int32_t height, std::int32_t fontDpi, std::int32_t dpi);

// Whether the window needs fonts of its own at `dpi`: not where the system's stock font was
// made for that DPI (`fontDpi`, the system DPI), nor where either is not a DPI.
bool needsOwnFont(std::int32_t fontDpi, std::int32_t dpi);

}  // namespace varobel
