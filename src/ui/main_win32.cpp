// The process entry point: error mode, the program, and the exit path.
#include <windows.h>

#include "ui/startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A missing disk or an unopenable file must not stop the program with a system dialog.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  varobel::startProgram();
  varobel::shutdownRuntime();
  // Returning lets the library's exit run the static destructors, then ExitProcess.
  return varobel::runtimeState().exitCode;
}
