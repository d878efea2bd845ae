#include "ui/fatal_error.h"

#include <windows.h>

#include "support/texts.h"
#include "support/wide_text_win32.h"
#include "ui/runtime.h"
#include "ui/startup.h"

namespace varobel {

void reportFatalError(const char* message, std::int32_t code) {
  holdEvents();  // never resumed: this call does not return
  const FatalErrorText text = fatalErrorText(message, code);
  const WideText body(text.c_str());
  const WideText caption(constantText(TextId::errorCaption));
  MessageBoxW(nullptr, body.get(), caption.get(), MB_ICONERROR);
  setReleaseHook(nullptr);  // discarded, not called
  endProgram(-1);
}

}  // namespace varobel
