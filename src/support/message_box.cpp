/*
 * Settles a box's style, ownership, texts and result without calling the platform, leaving
 * showMessageBox to apply them.
 */
#include "support/message_box.h"

#include "support/texts.h"

namespace varobel {

std::uint32_t messageBoxStyle(std::uint32_t buttons) {
  // Buttons 0 become 0x2000, while 0x1000 stays as it is.
  return (buttons & mbSystemModal) != 0 ? buttons : buttons | mbTaskModal;
}

bool messageBoxOwned(std::uint32_t style, bool underWine) {
  return underWine && (style & mbSystemModal) == 0;
}

const char* messageBoxCaption(std::optional<const char*> title) {
  // Tests whether a title was given, not whether its pointer is null.
  return title ? *title : constantText(TextId::defaultCaption);
}

const char* messageBoxText(const char* message) {
  return message != nullptr ? message : constantText(TextId::empty);
}

MessageBoxResult messageBoxResult(int platformResult) {
  // IDOK (1) .. IDNO (7) map to 0 .. 6 in order; 0 means no box was shown.
  constexpr int firstButton = 1, lastButton = 7;
  if (platformResult < firstButton || platformResult > lastButton) return 0;
  // For example, IDYES (6) gives 5.
  return platformResult - firstButton;
}

}  // namespace varobel
