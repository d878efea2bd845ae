// A test build of the program's start-up: runs one start-up or service path chosen on the
// command line, reports every message box it meets on stdout (hex) and closes it with OK.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "../box_watch.h"
#include "probe_run.h"
#include "support/control_text.h"
#include "ui/runtime.h"
#include "ui/startup.h"
#include "ui/window_description.h"

namespace {

using namespace varobel;

void emit(const char* key, std::string_view bytes) {
  std::printf("%s=", key);
  for (const char byte : bytes) std::printf("%02X", static_cast<unsigned char>(byte));
  std::printf("\n");
  std::fflush(stdout);  // the process may end by ExitProcess, which flushes nothing
}

// A window's text as the platform holds it (UTF-16), in code page 936 bytes whatever the
// system's code page: on an English system the A functions would hand out question marks.
std::string windowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  std::string bytes(text.size() * 2, '\0');
  bytes.resize(static_cast<std::size_t>(
      WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                          static_cast<int>(bytes.size()), nullptr, nullptr)));
  return bytes;
}

using boxwatch::className;

HWND mainWindow() {
  const RegisteredWindow* window = findRegisteredWindow(ids::mainWindow);
  return window != nullptr ? reinterpret_cast<HWND>(window->liveHandles[0]) : nullptr;
}

// What the box shows besides its texts: its visible buttons by id, and an icon.
struct BoxParts {
  std::string buttons;
  bool icon = false;
};

BOOL CALLBACK describeChild(HWND child, LPARAM partsPointer) {
  if (!IsWindowVisible(child)) return TRUE;
  auto& parts = *reinterpret_cast<BoxParts*>(partsPointer);
  const std::string kind = className(child);
  if (_stricmp(kind.c_str(), "Button") == 0) {
    parts.buttons += (parts.buttons.empty() ? "" : " ") + std::to_string(GetDlgCtrlID(child));
  } else if (_stricmp(kind.c_str(), "Static") == 0 &&
             (GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
             SendMessageA(child, STM_GETICON, 0, 0) != 0) {
    parts.icon = true;
  }
  return TRUE;
}

void reportBox(HWND box) {
  emit("caption", windowText(box));
  emit("text", windowText(GetDlgItem(box, 0xFFFF)));
  emit("codePage", std::to_string(GetACP()));
  BoxParts parts;
  EnumChildWindows(box, describeChild, reinterpret_cast<LPARAM>(&parts));
  emit("buttons", parts.buttons);
  emit("icon", parts.icon ? "yes" : "no");
  emit("owner", GetWindow(box, GW_OWNER) == nullptr ? "none" : "some");
  if (const HWND main = mainWindow(); main != nullptr && IsWindow(main)) {
    emit("mainEnabled", IsWindowEnabled(main) ? "yes" : "no");
  }
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

bool refuseEditBoxes = false;

LRESULT CALLBACK watchWindows(int code, WPARAM wParam, LPARAM lParam) {
  boxwatch::noteOpeningBox(code, wParam);
  if (code == HCBT_CREATEWND && refuseEditBoxes) {
    const char* kind = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->lpszClass;
    if (!IS_INTRESOURCE(kind) && _stricmp(kind, "EDIT") == 0) return 1;  // creation fails
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void markReleaseHook() { emit("releaseHook", "ran"); }

HWND editBox() {
  const RegisteredWindow* window = findRegisteredWindow(ids::mainWindow);
  const int index = entryIndex(*window, ids::editBox1);
  return reinterpret_cast<HWND>(window->liveHandles[static_cast<std::size_t>(index)]);
}

void loadMainWindow() {
  initRuntime();
  setReleaseHook(markReleaseHook);
  loadStartupWindow(ids::mainWindow);
}

void readEditBox() {
  char* text = readControlText(ids::mainWindow, ids::editBox1);
  emit("read", text != nullptr ? text : "(null)");
  releaseText(text);
}

void brokenDescription() {
  // Two entries with one id: the description cannot be read.
  const auto& main = mainWindowDescription();
  static std::array<ControlDescription, 5> entries;
  std::copy(main.entries.begin(), main.entries.end(), entries.begin());
  entries[2].id = entries[3].id;
  static WindowDescription broken = main;
  broken.entries = entries;
  setReleaseHook(markReleaseHook);
  initRuntime(broken);
}

void unknownStartupWindow() {
  initRuntime();
  setReleaseHook(markReleaseHook);
  loadStartupWindow(0x52019999);
}

void controlCannotBeCreated() {
  refuseEditBoxes = true;
  loadMainWindow();
}

void windowNotLoaded() {
  initRuntime();
  setReleaseHook(markReleaseHook);
  readEditBox();
}

void editBoxGone() {
  loadMainWindow();
  DestroyWindow(editBox());
  readEditBox();
}

void heapExhausted() {
  loadMainWindow();
  const std::string digits(20000, '7');
  SetWindowTextA(editBox(), digits.c_str());
  // A heap that cannot grow past 4 KiB stands in for a process out of memory.
  runtimeState().processHeap = reinterpret_cast<std::uintptr_t>(HeapCreate(0, 0x1000, 0x1000));
  readEditBox();
}

// Both folders in UTF-8, so that any name reads back the same on any code page.
void workingFolder() {
  initRuntime();
  emit("exeFolder", probe::utf8Of(reinterpret_cast<const wchar_t*>(runtimeState().exeFolder)));
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  emit("cwd", probe::utf8Of(folder));
}

void readLoaded() {
  loadMainWindow();
  SetWindowTextA(editBox(), "42");
  readEditBox();
}

struct Scenario {
  const char* name;
  void (*run)();
};

constexpr Scenario scenarios[] = {
    {"broken-description", brokenDescription},
    {"unknown-startup-window", unknownStartupWindow},
    {"control-cannot-be-created", controlCannotBeCreated},
    {"window-not-loaded", windowNotLoaded},
    {"edit-box-gone", editBoxGone},
    {"heap-exhausted", heapExhausted},
    {"working-folder", workingFolder},
    {"read-loaded", readLoaded},
};

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  varobel::boxwatch::reader = reportBox;
  SetWindowsHookExA(WH_CBT, watchWindows, nullptr, GetCurrentThreadId());
  for (const Scenario& scenario : scenarios) {
    if (argc == 2 && std::strcmp(argv[1], scenario.name) == 0) {
      scenario.run();
      emit("returned", "yes");
      return 0;
    }
  }
  std::fprintf(stderr, "unknown scenario\n");
  return 2;
}
