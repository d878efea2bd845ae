/*
 * Walks the entries once in list order, carrying the latest label's text forward to name the edit
 * boxes after it.
 */
#include "ui/accessible_names.h"

#include <algorithm>

namespace varobel {
namespace {

bool hasText(const char* text) { return text != nullptr && text[0] != '\0'; }

}  // namespace

AccessibleAnnotations accessibleAnnotations(std::span<const ControlDescription> entries) {
  AccessibleAnnotations out;
  const char* labelBefore = nullptr;  // the text of the nearest label so far, if it has one
  // Each entry adds at most one item, so this cap keeps the writes within `items`.
  const std::size_t count = std::min(entries.size(), maxWindowEntries);
  for (std::size_t i = 0; i < count; ++i) {
    const ControlDescription& entry = entries[i];
    if (entry.kind == ControlKind::Label) {
      // An empty label clears the carried text: after "Age" and then "", an edit box gets no
      // annotation.
      labelBefore = hasText(entry.text) ? entry.text : nullptr;
      out.items[out.count++] = {i, AccessibleRole::StaticText, labelBefore};
    } else if (entry.kind == ControlKind::EditBox && labelBefore != nullptr) {
      out.items[out.count++] = {i, AccessibleRole::PlatformDefault, labelBefore};
    }
  }
  return out;
}

}  // namespace varobel
