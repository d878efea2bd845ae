/*
 * Replaces message boxes, control texts and OLE shutdown with recorders, so that code using them
 * runs without a user interface. A test sets the answers in one shared object, runs the code and
 * reads back the calls in order. Handed-out and freed blocks are counted separately, so a text
 * that is not released shows as a difference.
 */
#include "ui_services_double.h"

#include <algorithm>
#include <cstring>

#include "support/control_text.h"
#include "support/texts.h"
#include "ui/platform.h"

namespace varobel {
namespace doubles {

int oleUninitialiseCalls = 0;

UiServicesDouble& uiServices() {
  static UiServicesDouble services;
  return services;
}

// This also frees the texts kept in givenBack. The OLE counter lies outside the object and has to
// be zeroed separately.
void resetUiServices() { uiServices() = UiServicesDouble{}; }

}  // namespace doubles

using doubles::uiServices;

MessageBoxResult showMessageBox(const char* message, std::uint32_t buttons,
                                std::optional<const char*> title) {
  auto& services = uiServices();
  services.calls.push_back("box");
  services.boxes.push_back({message != nullptr ? message : "<null>", buttons, title.has_value(),
                            title && *title != nullptr ? *title : ""});
  return services.boxResult;
}

char* readControlText(ControlId window, ControlId control) {
  auto& services = uiServices();
  services.calls.push_back("read");
  services.readWindows.push_back(window);
  services.readControls.push_back(control);
  if (!services.controlText || services.controlText->empty()) return nullptr;
  const std::string& text = *services.controlText;
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  ++services.blocksHandedOut;
  return copy;
}

void releaseText(const char* text) {
  auto& services = uiServices();
  services.calls.push_back("release");
  services.released.push_back(text);
  // Null and constant texts are recorded as released but own no heap block, so they are not
  // counted as freed.
  if (text == nullptr || isConstantText(text)) return;
  ++services.blocksFreed;
  char* const block = const_cast<char*>(text);
  std::memset(block, '9', std::strlen(block));
  services.givenBack.emplace_back(block);
}

void uninitialiseOle() { ++doubles::oleUninitialiseCalls; }

}  // namespace varobel
