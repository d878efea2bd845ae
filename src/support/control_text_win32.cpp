#include "support/control_text.h"

#include <windows.h>

#include <cstring>

#include "support/texts.h"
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

}  // namespace

char* readControlText(ControlId windowId, ControlId controlId) {
  const HWND control = liveControl(windowId, controlId);
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return nullptr;
  const std::size_t bufferBytes = static_cast<std::size_t>(length) + 1;
  char* text = allocateText(bufferBytes);
  GetWindowTextA(control, text, length + 1);
  text[length] = '\0';
  // The reported length can exceed what the text holds; hand out exactly length + 1 bytes.
  const std::size_t actual = std::strlen(text);
  if (actual + 1 == bufferBytes) return text;
  char* exact = actual == 0 ? nullptr : allocateText(actual + 1);
  if (exact != nullptr) std::memcpy(exact, text, actual + 1);
  HeapFree(textHeap(), 0, text);
  return exact;
}

void releaseText(const char* text) {
  if (text == nullptr || isConstantText(text)) return;
  HeapFree(textHeap(), 0, const_cast<char*>(text));
}

}  // namespace varobel
