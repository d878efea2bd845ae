// The edit box's filter of typed characters: which ones an integer box lets through.
#pragma once

#include <cstdint>

#include "ui/window_description.h"

namespace varobel {

// True when a character typed into a box of this input mode reaches the box. Control codes
// (below 32: Backspace, Ctrl+C, Ctrl+V, ...) always do; an integer box takes only '0'-'9' and
// '-' and their full-width forms (U+FF10-U+FF19, U+FF0D), anywhere and any number of times.
// Pasted text does not pass through here.
bool acceptTypedCharacter(InputMode mode, std::uint32_t code);

}  // namespace varobel
