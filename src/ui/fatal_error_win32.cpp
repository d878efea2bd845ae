#include "ui/fatal_error.h"

#include <windows.h>

#include <string>

#include "support/texts.h"
#include "ui/runtime.h"
#include "ui/startup.h"

namespace varobel {

void reportFatalError(const char* message, std::int32_t code) {
  holdEvents();  // never resumed: this call does not return
  const std::string text = fatalErrorText(message, code);
  MessageBoxA(nullptr, text.c_str(), constantText(TextId::errorCaption), MB_ICONERROR);
  setReleaseHook(nullptr);  // discarded, not called
  endProgram(-1);
}

}  // namespace varobel
