// The process entry point: error mode, the program, and the exit path.
#include <windows.h>

#include <cstdlib>

#include "ui/startup.h"

// The library's default terminate handler writes the demangled name of an uncaught exception
// to stderr, which a GUI program does not have. Ending at once instead keeps the name
// demangler, a third of the executable, out of it.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything loads a library at run time (the first window loads the theme library).
  varobel::restrictLibrarySearch();
  // A missing disk or an unopenable file must not stop the program with a system dialog.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  varobel::startProgram();
  varobel::shutdownRuntime();
  // Returning lets the library's exit run the static destructors, then ExitProcess.
  return varobel::runtimeState().exitCode;
}
