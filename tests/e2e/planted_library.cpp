// A library of the tests' own, put beside a program under the name of one that the platform
// loads at run time. When anything loads it, it leaves a file beside itself that names the
// program it was loaded into; it does nothing else.
#include <windows.h>

namespace {

constexpr DWORD pathUnits = 32768;
wchar_t libraryPath[pathUnits];
wchar_t programPath[pathUnits];

void leaveMarker(HMODULE self) {
  const DWORD length = GetModuleFileNameW(self, libraryPath, pathUnits);
  if (length == 0 || length >= pathUnits) return;
  DWORD folderEnd = length;
  while (folderEnd > 0 && libraryPath[folderEnd - 1] != L'\\') --folderEnd;
  const wchar_t name[] = L"planted-library-was-loaded.txt";
  if (folderEnd + sizeof name / sizeof name[0] > pathUnits) return;
  for (DWORD i = 0; i < sizeof name / sizeof name[0]; ++i) libraryPath[folderEnd + i] = name[i];

  const HANDLE marker = CreateFileW(libraryPath, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker == INVALID_HANDLE_VALUE) return;
  const DWORD programLength = GetModuleFileNameW(nullptr, programPath, pathUnits);
  char line[4 * pathUnits];
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, programPath, static_cast<int>(programLength),
                                        line, static_cast<int>(sizeof line) - 1, nullptr, nullptr);
  line[bytes > 0 ? bytes : 0] = '\n';
  DWORD written = 0;
  WriteFile(marker, line, static_cast<DWORD>(bytes > 0 ? bytes + 1 : 1), &written, nullptr);
  CloseHandle(marker);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) leaveMarker(self);
  return TRUE;
}
