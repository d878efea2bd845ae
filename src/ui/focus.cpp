/*
 * Builds the tab sequence of a window afresh from its description and live state, and steps
 * through it as a ring. The sequence holds indices into the description, not positions on the
 * screen.
 */
#include "ui/focus.h"

#include <algorithm>

namespace varobel {

bool canTakeFocus(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::EditBox;
}

FocusOrder focusOrder(std::span<const ControlDescription> entries,
                      std::span<const LiveControlState> live) {
  FocusOrder order;
  // The shortest of the three bounds every index below, including the writes into the fixed array.
  const std::size_t count = std::min({entries.size(), live.size(), maxWindowEntries});
  // Walking the list backwards and sorting stably puts the later entry first on a tie.
  for (std::size_t i = count; i-- > 0;) {
    const ControlDescription& entry = entries[i];
    if (live[i].visible && live[i].enabled && entry.tabStop && canTakeFocus(entry.kind)) {
      order.entries[order.count++] = i;
    }
  }
  // An insertion sort: stable, and a handful of entries needs nothing more.
  for (std::size_t i = 1; i < order.count; ++i) {
    const std::size_t moving = order.entries[i];
    std::size_t at = i;
    // Strictly greater, so equals stay put: tab orders 5, 3, 5 are collected as entries 2, 1, 0
    // and end as 1, 2, 0.
    for (; at > 0 && entries[order.entries[at - 1]].tabOrder > entries[moving].tabOrder; --at) {
      order.entries[at] = order.entries[at - 1];
    }
    order.entries[at] = moving;
  }
  return order;
}

std::size_t nextInFocusOrder(std::span<const std::size_t> order, std::size_t current,
                             bool forward) {
  if (order.empty()) return noEntry;
  const auto found = std::find(order.begin(), order.end(), current);
  if (found == order.end()) return forward ? order.front() : order.back();
  const std::size_t at = static_cast<std::size_t>(found - order.begin());
  // Going back adds size - 1 instead of subtracting, which keeps the unsigned index from wrapping:
  // among 3, from 0 back is (0 + 2) % 3 = 2.
  const std::size_t step = forward ? 1 : order.size() - 1;
  return order[(at + step) % order.size()];
}

}  // namespace varobel
