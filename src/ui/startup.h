// The life of the process: start-up, loading the start-up window, the message loop and the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/runtime.h"
#include "ui/window_description.h"

namespace varobel {

// Libraries loaded at run time come from the system folder only: a file of the same name lying
// beside the program (in a downloads folder, say) is never loaded into it. Call it first.
void restrictLibrarySearch();

// Prepares the runtime, loads the main window and runs the message loop; returns 0 when the
// loop has ended.
std::int32_t startProgram();

// OLE, the executable's folder as the working directory, and the carried window description,
// checked and registered. Ends the run with a fatal error when the description is unreadable.
void initRuntime(const WindowDescription& carried = mainWindowDescription());

// The folder of a module (the executable for null) as zero-terminated UTF-16 in `folder`,
// however long; returns its length.
std::size_t readModuleFolder(const void* module, std::span<char16_t, maxPathUnits> folder);

void initGlobals();     // the game's globals live in zero-initialised storage: nothing to do
void releaseGlobals();  // and nothing to give back

// Creates the registered window with this id, raises its Created, Moved and Resized events and
// shows it. Ends the run with a fatal error when the id is unknown or the window cannot be made.
void loadStartupWindow(ControlId window);

// Dispatches messages until the quit message; its value becomes RuntimeState::exitCode.
void runMessageLoop();

// shutdownRuntime, then ends the process with this exit code.
[[noreturn]] void endProgram(std::int32_t exitCode);

}  // namespace varobel
