/*
 * Pumps the thread's messages until WM_QUIT, offering each to the live main window's key handling
 * before normal dispatch.
 */
#include <windows.h>

#include "ui/startup.h"
#include "ui/window.h"

namespace varobel {
namespace {

RegisteredWindow* liveLoadedWindow() {
  for (RegisteredWindow& window : runtimeState().windowRegistry) {
    if (isLoadedAndAlive(window) && IsWindow(reinterpret_cast<HWND>(window.liveHandles[0]))) {
      return &window;
    }
  }
  return nullptr;
}

}  // namespace

void runMessageLoop() {
  RuntimeState& state = runtimeState();
  state.messageLoopEntered = true;
  // Without a window nothing might ever post WM_QUIT, and GetMessageW would wait forever.
  if (liveLoadedWindow() == nullptr) return;
  MSG message;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      state.exitCode = static_cast<std::int32_t>(message.wParam);
      return;
    }
    if (got == -1) return;  // only for invalid arguments, which this call never passes
    // Looked up again for each message, since dispatching the previous one may have destroyed the
    // window.
    RegisteredWindow* window = liveLoadedWindow();
    if (window != nullptr && preTranslateMessage(*window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace varobel
