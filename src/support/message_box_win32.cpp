#include "support/message_box.h"

#include <windows.h>

#include "support/wide_text_win32.h"

namespace varobel {

MessageBoxResult showMessageBox(const char* message, std::uint32_t buttons,
                                std::optional<const char*> title) {
  const WideText text(messageBoxText(message));
  const WideText caption(messageBoxCaption(title));
  // A text too long for the heap to convert is a box that could not be shown.
  if (text.failed() || caption.failed()) return messageBoxResult(0);
  const HWND before = GetActiveWindow();
  const int answer = MessageBoxW(nullptr, text.get(), caption.get(), messageBoxStyle(buttons));
  // A box without owner leaves no window active once it closes; keys would go nowhere.
  if (before != nullptr && IsWindow(before) && GetActiveWindow() != before) {
    SetActiveWindow(before);
  }
  return messageBoxResult(answer);
}

}  // namespace varobel
