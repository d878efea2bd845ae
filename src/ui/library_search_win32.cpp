#include "ui/startup.h"

#include <windows.h>

namespace varobel {

void restrictLibrarySearch() {
  // Looked up rather than imported, so that a Windows 7 without the update that brought it
  // still starts.
  using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesCall>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDefaultDllDirectories != nullptr &&
      setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return;
  }
  // Without it, at least the working directory leaves the search.
  SetDllDirectoryW(L"");
}

}  // namespace varobel
