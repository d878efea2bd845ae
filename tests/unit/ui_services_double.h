// A stand-in for the message box, the control text and the platform seam in native tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/message_box.h"
#include "ui/window_description.h"

namespace varobel::doubles {

struct ShownBox {
  std::string message;
  std::uint32_t buttons;
  bool titleGiven;
  std::string title;
};

struct UiServicesDouble {
  // What the next readControlText hands out; nullopt stands for an empty control (null).
  std::optional<std::string> controlText;
  MessageBoxResult boxResult = 0;

  std::vector<std::string> calls;  // "read", "release", "box", in order
  std::vector<ControlId> readWindows, readControls;
  std::vector<ShownBox> boxes;
  std::vector<const char*> released;
  // Given-back texts, overwritten with '9's and kept until the next reset, so that reading one
  // after its release reads a different number in every build.
  std::vector<std::unique_ptr<char[]>> givenBack;
  int blocksHandedOut = 0;
  int blocksFreed = 0;
};

// Cleared by reset(); every call of the services above is recorded here.
UiServicesDouble& uiServices();
void resetUiServices();

// OleUninitialize calls so far (a plain counter: it may be read during the library's exit).
extern int oleUninitialiseCalls;

}  // namespace varobel::doubles
