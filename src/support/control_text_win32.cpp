#include "support/control_text.h"

#include <windows.h>

#include <iterator>

#include "support/texts.h"
#include "support/wide_text_win32.h"
#include "ui/fatal_error.h"
#include "ui/runtime.h"

namespace varobel {
namespace {

HANDLE textHeap() {
  const std::uintptr_t heap = runtimeState().processHeap;
  return heap != 0 ? reinterpret_cast<HANDLE>(heap) : GetProcessHeap();
}

HWND liveControl(ControlId windowId, ControlId controlId) {
  const RegisteredWindow* window = findRegisteredWindow(windowId);
  if (window == nullptr || !window->loaded) {
    reportFatalError(constantText(TextId::windowNotLoaded), 0);
  }
  const int index = entryIndex(*window, controlId);
  const HWND control =
      index < 0 ? nullptr
                : reinterpret_cast<HWND>(window->liveHandles[static_cast<std::size_t>(index)]);
  if (control == nullptr || !IsWindow(control)) {
    reportFatalError(constantText(TextId::controlNotLoaded), 0);
  }
  return control;
}

char* allocateText(std::size_t bytes) {
  void* block = HeapAlloc(textHeap(), 0, bytes);
  if (block == nullptr) reportFatalError(allocationFailureText(bytes).c_str(), 0);
  return static_cast<char*>(block);
}

// Any text typed or pasted in the usual way is read as UTF-16 into this buffer, then handed out
// as exactly its code page 936 bytes. Only the user interface thread reads texts.
wchar_t wideBuffer[32768];

// Reads at most `units` units of the control's text into `wide`; returns how many the platform
// copied, which may be fewer than it reported.
std::size_t readWide(HWND control, wchar_t* wide, std::size_t units) {
  const int copied = GetWindowTextW(control, wide, static_cast<int>(units) + 1);
  return copied > 0 ? static_cast<std::size_t>(copied) : 0;
}

char* copyThroughBuffer(HWND control, std::size_t units) {
  const std::size_t read = readWide(control, wideBuffer, units);
  const std::size_t length = utf16ToGbk(wideBuffer, read, nullptr, 0);
  if (length == 0) return nullptr;
  char* text = allocateText(length + 1);
  utf16ToGbk(wideBuffer, read, text, length);
  text[length] = '\0';
  return text;
}

// A longer text gets one block for both forms: the UTF-16 text is read into its back and its
// code page 936 form, never more than two bytes a unit, written to the front; the block then
// shrinks in place to exactly that text. So the copy handed out stays the only allocation.
char* copyInOneBlock(HWND control, std::size_t units) {
  const std::size_t room = 2 * units;
  // Past the room and its zero byte; `room` is even, so the UTF-16 text stays aligned.
  const std::size_t wideAt = room + sizeof(wchar_t);
  char* block = allocateText(wideAt + (units + 1) * sizeof(wchar_t));
  auto* wide = reinterpret_cast<wchar_t*>(block + wideAt);
  const std::size_t length = utf16ToGbk(wide, readWide(control, wide, units), block, room);
  if (length == 0) {
    HeapFree(textHeap(), 0, block);
    return nullptr;
  }
  block[length] = '\0';
  HeapReAlloc(textHeap(), HEAP_REALLOC_IN_PLACE_ONLY, block, length + 1);
  return block;
}

}  // namespace

char* readControlText(ControlId windowId, ControlId controlId) {
  const HWND control = liveControl(windowId, controlId);
  const int reported = GetWindowTextLengthW(control);
  if (reported <= 0) return nullptr;
  const auto units = static_cast<std::size_t>(reported);
  return units < std::size(wideBuffer) ? copyThroughBuffer(control, units)
                                       : copyInOneBlock(control, units);
}

void releaseText(const char* text) {
  if (text == nullptr || isConstantText(text)) return;
  HeapFree(textHeap(), 0, const_cast<char*>(text));
}

}  // namespace varobel
