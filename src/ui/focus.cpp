#include "ui/focus.h"

#include <algorithm>

namespace varobel {

bool canTakeFocus(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::EditBox;
}

std::vector<std::size_t> focusOrder(std::span<const ControlDescription> entries,
                                    std::span<const LiveControlState> live) {
  std::vector<std::size_t> order;
  const std::size_t count = std::min(entries.size(), live.size());
  // Walking the list backwards and sorting stably puts the later entry first on a tie.
  for (std::size_t i = count; i-- > 0;) {
    const ControlDescription& entry = entries[i];
    if (live[i].visible && live[i].enabled && entry.tabStop && canTakeFocus(entry.kind)) {
      order.push_back(i);
    }
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return entries[a].tabOrder < entries[b].tabOrder;
  });
  return order;
}

std::size_t nextInFocusOrder(std::span<const std::size_t> order, std::size_t current,
                             bool forward) {
  if (order.empty()) return noEntry;
  const auto found = std::find(order.begin(), order.end(), current);
  if (found == order.end()) return forward ? order.front() : order.back();
  const std::size_t at = static_cast<std::size_t>(found - order.begin());
  const std::size_t step = forward ? 1 : order.size() - 1;
  return order[(at + step) % order.size()];
}

}  // namespace varobel
