#include "support/message_box.h"

#include <windows.h>

namespace varobel {

MessageBoxResult showMessageBox(const char* message, std::uint32_t buttons,
                                std::optional<const char*> title) {
  const HWND before = GetActiveWindow();
  const int answer = MessageBoxA(nullptr, messageBoxText(message), messageBoxCaption(title),
                                 messageBoxStyle(buttons));
  // A box without owner leaves no window active once it closes; keys would go nowhere.
  if (before != nullptr && IsWindow(before) && GetActiveWindow() != before) {
    SetActiveWindow(before);
  }
  return messageBoxResult(answer);
}

}  // namespace varobel
