// The keyboard focus order of a window, worked out from its description and its live state.
#pragma once

#include <cstddef>
#include <array>
#include <span>

#include "ui/window_description.h"

namespace varobel {

// What the live window says of one entry right now.
struct LiveControlState {
  bool visible = false;
  bool enabled = false;
};

inline constexpr std::size_t noEntry = static_cast<std::size_t>(-1);

// An order of entries, held in place: a window has at most maxWindowEntries.
struct FocusOrder {
  std::array<std::size_t, maxWindowEntries> entries{};
  std::size_t count = 0;
  std::span<const std::size_t> view() const { return {entries.data(), count}; }
  bool empty() const { return count == 0; }
  std::size_t front() const { return entries[0]; }
};

// Indices into `entries` of the controls that can take the focus now (visible, enabled, a kind
// that takes the focus, tab stop), by tab-order number, ties with the later entry first.
// `live[i]` belongs to entries[i]; an entry without live state counts as hidden, and so does
// one past the first maxWindowEntries.
FocusOrder focusOrder(std::span<const ControlDescription> entries,
                                    std::span<const LiveControlState> live);

// The entry after (or before) `current` in `order`, wrapping around; from an entry outside the
// order, forward gives the first and backward the last. noEntry when the order is empty.
std::size_t nextInFocusOrder(std::span<const std::size_t> order, std::size_t current,
                             bool forward);

bool canTakeFocus(ControlKind kind);

}  // namespace varobel
