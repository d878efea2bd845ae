#include "ui/startup.h"

#include <windows.h>
#include <ole2.h>

#include "support/texts.h"
#include "ui/fatal_error.h"
#include "ui/window.h"

namespace varobel {
namespace {

bool isAlive(const RegisteredWindow& window) { return isLiveWindow(window.liveHandles[0]); }

void fireWindowEvent(const RegisteredWindow& window, WindowEvent event) {
  EventRecord record{window.description->id, window.description->entries[0].id,
                     static_cast<std::int32_t>(event)};
  fireEvent(record);
}

// Handles every message already queued; a quit message stays queued for the message loop.
void drainWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

std::size_t readModuleFolder(const void* module, std::span<char16_t, maxPathUnits> folder) {
  // UTF-16, so that any folder name works on any system code page, into room for the longest
  // path the platform takes, so nothing is cut.
  auto* path = reinterpret_cast<wchar_t*>(folder.data());
  const DWORD length =
      GetModuleFileNameW(static_cast<HMODULE>(const_cast<void*>(module)), path, maxPathUnits);
  const std::size_t read = length < maxPathUnits ? length : 0;
  const std::size_t folderLength = folderOfPath({folder.data(), read});
  folder[folderLength] = u'\0';
  return folderLength;
}

std::int32_t startProgram() {
  initRuntime();
  // Whatever the earlier start-up left in the flags and the x87 unit is replaced by the
  // defaults: direction up, all exceptions masked, 64-bit significand, round to nearest.
  asm volatile("cld\n\tfninit" ::: "cc", "memory");
  initGlobals();
  setReleaseHook(releaseGlobals);
  loadStartupWindow(ids::mainWindow);
  runMessageLoop();
  return 0;
}

void initRuntime(const WindowDescription& carried) {
  RuntimeState& state = runtimeState();
  state.processHeap = reinterpret_cast<std::uintptr_t>(GetProcessHeap());
  if (!state.oleInitialised) {
    OleInitialize(nullptr);  // a failure leaves start-up unchanged
    state.oleInitialised = true;
  }
  readModuleFolder(nullptr, state.exeFolder);
  // A failure leaves start-up unchanged.
  SetCurrentDirectoryW(reinterpret_cast<const wchar_t*>(state.exeFolder));
  if (!isReadableDescription(carried) || !registerWindow(carried)) {
    reportFatalError(constantText(TextId::descriptionUnreadable), 0);
  }
}

void initGlobals() {}

void releaseGlobals() {}

void loadStartupWindow(ControlId id) {
  RegisteredWindow* window = findRegisteredWindow(id);
  if (window == nullptr) reportFatalError(constantText(TextId::startupWindowFailed), 0);

  // What creation itself sets off (moves, sizes, focus changes) reaches no handler.
  drainWaitingMessages();
  holdEvents();
  if (!createWindow(*window)) reportFatalError(constantText(TextId::startupWindowFailed), 0);
  drainWaitingMessages();
  resumeEvents();

  fireWindowEvent(*window, WindowEvent::Created);
  if (isAlive(*window)) fireWindowEvent(*window, WindowEvent::Moved);
  if (isAlive(*window)) fireWindowEvent(*window, WindowEvent::Resized);
  if (!isAlive(*window)) return;
  if (window->description->entries[0].visible) showWindowCentred(*window);
  window->loaded = isAlive(*window);
}

void endProgram(std::int32_t exitCode) {
  shutdownRuntime();
  ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace varobel
