// What screen readers are told of a window's controls beyond what the platform tells them itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/window_description.h"

namespace varobel {

enum class AccessibleRole : std::uint8_t {
  PlatformDefault,  // the role that the platform gives the control itself
  StaticText,
};

// One entry's annotation: its role and its name where they differ from the platform's own.
struct AccessibleAnnotation {
  std::size_t entry = 0;  // index into the description's entries
  AccessibleRole role = AccessibleRole::PlatformDefault;
  const char* name = nullptr;  // code page 936, from the description; null: the platform's own
};

// The annotations of a window, held in place: a window has at most maxWindowEntries.
struct AccessibleAnnotations {
  std::array<AccessibleAnnotation, maxWindowEntries> items{};
  std::size_t count = 0;
  std::span<const AccessibleAnnotation> view() const { return {items.data(), count}; }
};

// A label is static text named by its text (a label without text keeps the platform's empty
// name). An edit box is named by the text of the nearest label before it in the list, as the
// platform names one after a static control above it; it keeps the platform's own where no
// label stands before it or that label has no text. Other kinds get nothing. Entries past the
// first maxWindowEntries are left out.
AccessibleAnnotations accessibleAnnotations(std::span<const ControlDescription> entries);

}  // namespace varobel
