/*
 * Keeps one process-wide state and answers from it which windows are registered, which are live
 * and where an event goes. A description is checked by isReadableDescription, then registerWindow
 * stores its address; creating the window fills liveHandles, and forgetLiveWindow empties them
 * again. fireEvent goes from window id to description to binding and calls the handler directly,
 * unless a hold is in force. shutdownRuntime takes a hold that it does not lift.
 */
#include "ui/runtime.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ui/platform.h"

namespace varobel {
namespace {

// Constant-initialised, so start-up code in other translation units can use it before main; its
// destructor makes the final shutdown call.
constinit RuntimeState state;

bool isKnownKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::Window:
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::EditBox:
      return true;
  }
  // A value outside the enumerators, which a cast can produce, ends up here.
  return false;
}

bool isReadableEntry(const ControlDescription& entry, bool first) {
  // Comparing the two truths rejects both a label at index 0 and a second window entry at index 2.
  // Sizes of 0 pass.
  return isKnownKind(entry.kind) && (entry.kind == ControlKind::Window) == first &&
         entry.name != nullptr && entry.text != nullptr && entry.geometry.width >= 0 &&
         entry.geometry.height >= 0;
}

bool hasEntry(std::span<const ControlDescription> entries, ControlId id) {
  return std::any_of(entries.begin(), entries.end(),
                     [id](const ControlDescription& entry) { return entry.id == id; });
}

const EventBinding* findBinding(const WindowDescription& description, ControlId entry,
                                std::int32_t event) {
  for (const EventBinding& binding : description.bindings) {
    // A binding without a handler binds nothing.
    if (binding.entry == entry && binding.event == event && binding.handler != nullptr) {
      return &binding;
    }
  }
  return nullptr;
}

}  // namespace

RuntimeState::~RuntimeState() {
  // Only the shared instance shuts the runtime down; destroying another RuntimeState leaves it
  // running.
  if (this == &state) shutdownRuntime();
}

RuntimeState& runtimeState() { return state; }

RegisteredWindow* findRegisteredWindow(ControlId window) {
  for (RegisteredWindow& registered : state.windowRegistry) {
    if (registered.description != nullptr && registered.description->id == window) {
      return &registered;
    }
  }
  return nullptr;
}

RegisteredWindow* findRegisteredWindowByHandle(NativeWindow window) {
  // A registered window that has not been created also holds 0 here, so without this test 0 would
  // match it.
  if (window == 0) return nullptr;
  for (RegisteredWindow& registered : state.windowRegistry) {
    if (registered.description != nullptr && registered.liveHandles[0] == window) {
      return &registered;
    }
  }
  return nullptr;
}

bool isReadableDescription(const WindowDescription& description) {
  const auto entries = description.entries;
  if (description.id == 0 || entries.empty() || entries.size() > RegisteredWindow::maxEntries) {
    return false;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Looking only at the entries before i is enough: of two equal ids, the later one finds the
    // earlier.
    if (!isReadableEntry(entries[i], i == 0) || hasEntry(entries.first(i), entries[i].id)) {
      return false;
    }
  }
  return std::all_of(
      description.bindings.begin(), description.bindings.end(),
      [entries](const EventBinding& binding) { return hasEntry(entries, binding.entry); });
}

bool registerWindow(const WindowDescription& description) {
  RegisteredWindow* slot = findRegisteredWindow(description.id);
  for (RegisteredWindow& registered : state.windowRegistry) {
    // An entry with the same id wins; otherwise the first free slot is taken, since slot is no
    // longer null after that.
    if (slot == nullptr && registered.description == nullptr) slot = &registered;
  }
  if (slot == nullptr) return false;
  *slot = RegisteredWindow{};
  // Only the address is kept, so the description must outlive its registration.
  slot->description = &description;
  return true;
}

bool isLoadedAndAlive(const RegisteredWindow& window) {
  return window.description != nullptr && window.loaded && window.liveHandles[0] != 0;
}

int entryIndex(const RegisteredWindow& window, ControlId entry) {
  if (window.description == nullptr) return -1;
  const auto entries = window.description->entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].id == entry) return static_cast<int>(i);
  }
  return -1;
}

std::size_t folderOfPath(std::u16string_view path) {
  const std::size_t separator = path.rfind(u'\\');
  if (separator == std::u16string_view::npos) return 0;
  // "C:\app\x.exe" has its last backslash at 6 and gives 6, "C:\app"; "C:\x.exe" has it at 2,
  // after the colon, and gives 3. Testing for 0 first keeps separator - 1 from wrapping round.
  const bool isRoot = separator == 0 || path[separator - 1] == u':';
  return isRoot ? separator + 1 : separator;
}

bool fireEvent(EventRecord& record) {
  // The handlers return nothing, so a record never comes back with a result.
  record.hasResult = false;
  record.result = 0;
  if (state.eventHoldDepth > 0) return false;
  const RegisteredWindow* window = findRegisteredWindow(record.window);
  if (window == nullptr || entryIndex(*window, record.entry) < 0) return false;
  const EventBinding* binding = findBinding(*window->description, record.entry, record.event);
  if (binding == nullptr) return false;
  binding->handler();
  return true;
}

void holdEvents() {
  // Stops at the maximum because signed overflow is undefined. Holds nest: after two of them,
  // events flow again only after two resumes.
  if (state.eventHoldDepth < std::numeric_limits<std::int32_t>::max()) ++state.eventHoldDepth;
}

void resumeEvents() {
  if (state.eventHoldDepth > 0) --state.eventHoldDepth;
}

void setReleaseHook(void (*hook)()) { state.releaseHook = hook; }

void shutdownRuntime() {
  holdEvents();
  // Cleared before the call, so that a shutdown from inside the hook cannot run it again.
  if (void (*const hook)() = state.releaseHook) {
    state.releaseHook = nullptr;
    // The hook runs with events held but before OLE is closed, so it can still use OLE.
    hook();
  }
  // The runtime holds no platform resources of its own: windows, controls and their icons go
  // with the main window.
  if (state.oleInitialised) {
    uninitialiseOle();
    state.oleInitialised = false;
  }
}

bool forgetLiveWindow(NativeWindow window) {
  RegisteredWindow* registered = findRegisteredWindowByHandle(window);
  if (registered == nullptr) return false;
  // With the handle cleared, a second call for the same window finds nothing and returns false.
  std::fill(std::begin(registered->liveHandles), std::end(registered->liveHandles), 0);
  registered->loaded = false;
  return state.messageLoopEntered &&
         std::none_of(std::begin(state.windowRegistry), std::end(state.windowRegistry),
                      [](const RegisteredWindow& other) { return isLoadedAndAlive(other); });
}

}  // namespace varobel
