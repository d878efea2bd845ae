// The running program's process-wide record: event delivery, the release hook, live windows.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string_view>

#include "ui/window_description.h"

namespace varobel {

// An opaque platform window handle (an HWND on Windows); 0 when there is none.
using NativeWindow = std::uintptr_t;

struct EventRecord {
  ControlId window;
  ControlId entry;
  std::int32_t event;
  bool hasResult = false;
  std::int32_t result = 0;
};

// A registered window: its description and, once created, the live handle of each entry
// (liveHandles[i] belongs to description->entries[i]; index 0 is the window itself).
struct RegisteredWindow {
  const WindowDescription* description = nullptr;
  static constexpr std::size_t maxEntries = maxWindowEntries;
  NativeWindow liveHandles[maxEntries] = {};
  bool loaded = false;
};

// The longest path the platform takes, in UTF-16 units, terminator included.
inline constexpr std::size_t maxPathUnits = 32768;

struct RuntimeState {
  bool oleInitialised = false;
  char16_t exeFolder[maxPathUnits] = {};  // zero-terminated UTF-16
  RegisteredWindow windowRegistry[1];  // the program carries one window
  std::int32_t eventHoldDepth = 0;
  bool messageLoopEntered = false;
  void (*releaseHook)() = nullptr;
  std::uintptr_t processHeap = 0;  // the heap of the texts handed out to callers; 0 before start-up
  std::int32_t exitCode = 0;       // the value carried by the quit message that ended the loop

  ~RuntimeState();  // runs shutdownRuntime once more during the library's exit
};

RuntimeState& runtimeState();

// Registered window by its ControlId, or null.
RegisteredWindow* findRegisteredWindow(ControlId window);

// The registered window whose own live handle this is, or null.
RegisteredWindow* findRegisteredWindowByHandle(NativeWindow window);

// A description fit to build a window from: entries present and within RegisteredWindow's room,
// the window's own entry first and only there, known kinds, unique ids, texts present, sizes not
// negative, and every binding naming one of the entries.
bool isReadableDescription(const WindowDescription& description);

// Enters a description in the registry, replacing one with the same window id; false when the
// registry is full. Its live handles start empty.
bool registerWindow(const WindowDescription& description);

// True when the window has been loaded and its live window has not been forgotten since.
bool isLoadedAndAlive(const RegisteredWindow& window);

// The index of the entry with this id in the window's description, or -1.
int entryIndex(const RegisteredWindow& window, ControlId entry);

// How many units of a module path make its folder: those before its last backslash, with that
// backslash kept where it is the root ("C:\", "\"), since "C:" alone names the drive's current
// folder; 0 without a backslash.
std::size_t folderOfPath(std::u16string_view path);

// Delivers an event to its bound handler at once; false when held or unbound.
bool fireEvent(EventRecord& record);

void holdEvents();    // eventHoldDepth + 1
void resumeEvents();  // eventHoldDepth - 1, not below 0

void setReleaseHook(void (*hook)());
void shutdownRuntime();

// Called by the window layer on a window's last message: forgets it, and reports whether the
// quit message is now due (no loaded window left alive and the loop has been entered).
bool forgetLiveWindow(NativeWindow window);

}  // namespace varobel
