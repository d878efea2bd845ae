// The end-to-end suite's eyes inside Wine: reads another program's windows, message boxes,
// focus, memory, working directory, error mode, loaded modules and what an assistive tool
// reads of its controls, and puts texts on the clipboard. It reads
// one command a line from stdin and answers each with one JSON line on stdout; texts travel as
// hex bytes in the system's ANSI code page. Keys and clicks come from outside (xdotool), not
// from here.
#include <windows.h>
#include <winternl.h>
#include <psapi.h>
#include <oleacc.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "probe_json.h"

using varobel::probe::JsonArray;
using varobel::probe::JsonLine;

namespace {

constexpr UINT sendTimeoutMs = 2000;

// The window that the commands look at, chosen by `find` or `wait`.
struct Target {
  HWND window = nullptr;
  DWORD process = 0;
  DWORD thread = 0;
};
Target target;

using Args = std::vector<std::string>;

std::string hexDecode(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
  }
  return bytes;
}

std::string error(const std::string& what) { return JsonLine().name("error", what).str(); }

std::int64_t handleValue(HWND window) {
  return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(window));
}

// GetWindowTextA answers "" for another process's controls; WM_GETTEXT is marshalled.
std::string windowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, sendTimeoutMs,
                           &length)) {
    return {};
  }
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, sendTimeoutMs, &copied);
  text.resize(copied);
  return text;
}

std::string className(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

JsonLine& addRect(JsonLine& json, HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return json.number("x", r.left).number("y", r.top).number("w", r.right - r.left)
      .number("h", r.bottom - r.top);
}

// What a window or control is and shows: the fields every listing shares.
JsonLine describe(HWND window) {
  JsonLine json;
  json.number("hwnd", handleValue(window))
      .number("id", GetWindowLongPtrA(window, GWLP_ID))
      .name("class", className(window))
      .hex("text", windowText(window));
  addRect(json, window);
  json.number("style", static_cast<std::uint32_t>(GetWindowLongPtrA(window, GWL_STYLE)))
      .number("exstyle", static_cast<std::uint32_t>(GetWindowLongPtrA(window, GWL_EXSTYLE)))
      .flag("visible", IsWindowVisible(window))
      .flag("enabled", IsWindowEnabled(window));
  return json;
}

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND w, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> childWindows(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

HWND findTopLevel(const std::string& captionPrefix, bool mustBeVisible) {
  for (HWND w : topLevelWindows()) {
    if (mustBeVisible && !IsWindowVisible(w)) continue;
    if (windowText(w).rfind(captionPrefix, 0) == 0) return w;
  }
  return nullptr;
}

void aim(HWND window) {
  target.window = window;
  target.thread = GetWindowThreadProcessId(window, &target.process);
}

HWND control(const std::string& id) {
  if (id == "0") return target.window;
  return GetDlgItem(target.window, std::atoi(id.c_str()));
}

// The DPI that the window's own program draws it for, where the platform says; else 0.
int dpiOfWindow(HWND window) {
  using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
  const auto dpiForWindow = reinterpret_cast<GetDpiForWindowCall>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return dpiForWindow != nullptr ? static_cast<int>(dpiForWindow(window)) : 0;
}

std::string windowInfo() {
  if (!target.window || !IsWindow(target.window)) return JsonLine().flag("alive", false).str();
  JsonLine json = describe(target.window);
  // The client area in screen coordinates, and the DPI that a program sees on this screen.
  RECT client{};
  GetClientRect(target.window, &client);
  MapWindowPoints(target.window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const int windowDpi = dpiOfWindow(target.window);
  return json.flag("alive", true)
      .number("clientX", client.left).number("clientY", client.top)
      .number("clientW", client.right - client.left)
      .number("clientH", client.bottom - client.top)
      .number("dpi", dpi)
      .number("windowDpi", windowDpi)
      .number("pid", target.process)
      .flag("iconic", IsIconic(target.window))
      .flag("zoomed", IsZoomed(target.window))
      .flag("foreground", GetForegroundWindow() == target.window)
      .hex("foregroundText", windowText(GetForegroundWindow()))
      .str();
}

// find HEXPREFIX: aims at the first top-level window whose caption starts with the prefix.
std::string cmdFind(const Args& a) {
  HWND w = findTopLevel(hexDecode(a.at(1)), false);
  if (!w) return JsonLine().flag("alive", false).str();
  aim(w);
  return windowInfo();
}

// wait HEXPREFIX TIMEOUT_MS: polls until such a window is visible and answers messages.
std::string cmdWait(const Args& a) {
  const std::string prefix = hexDecode(a.at(1));
  const ULONGLONG start = GetTickCount64();
  const ULONGLONG limit = std::strtoull(a.at(2).c_str(), nullptr, 10);
  while (GetTickCount64() - start < limit) {
    HWND w = findTopLevel(prefix, true);
    DWORD_PTR ignored = 0;
    if (w && SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, sendTimeoutMs, &ignored)) {
      aim(w);
      return windowInfo();
    }
    Sleep(1);
  }
  return JsonLine().flag("alive", false).str();
}

std::string cmdControls(const Args&) {
  JsonArray list;
  for (HWND c : childWindows(target.window)) list.add(describe(c).str());
  return JsonLine().raw("controls", list.str()).str();
}

std::string cmdFocus(const Args&) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(target.thread, &info)) return error("GetGUIThreadInfo");
  JsonLine json = info.hwndFocus ? describe(info.hwndFocus) : JsonLine().number("hwnd", 0);
  return json.number("active", handleValue(info.hwndActive))
      .flag("targetActive", info.hwndActive == target.window)
      .flag("menu", (info.flags & GUI_INMENUMODE) != 0)
      .flag("moveSize", (info.flags & GUI_INMOVESIZE) != 0)
      .number("capture", handleValue(info.hwndCapture))
      .str();
}

// text ID: the control's text (0 is the window), its length and, for long texts, only a hash.
std::string cmdText(const Args& a) {
  HWND c = control(a.at(1));
  if (!c) return error("no such control");
  const std::string text = windowText(c);
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char ch : text) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  JsonLine json;
  json.number("len", static_cast<std::int64_t>(text.size())).number("hash", hash);
  if (text.size() <= 65536) json.hex("text", text);
  return json.str();
}

std::string repeated(const Args& a, std::size_t textAt) {
  const std::string unit = hexDecode(a.size() > textAt ? a[textAt] : "");
  const std::size_t count =
      a.size() > textAt + 1 ? std::strtoull(a[textAt + 1].c_str(), nullptr, 10) : 1;
  std::string text;
  text.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

// settext ID HEX [COUNT]: WM_SETTEXT with the bytes, COUNT times over.
std::string cmdSetText(const Args& a) {
  HWND c = control(a.at(1));
  const std::string text = repeated(a, 2);
  DWORD_PTR result = 0;
  const bool sent = SendMessageTimeoutA(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                        SMTO_ABORTIFHUNG, sendTimeoutMs, &result);
  return JsonLine().flag("ok", sent && result).str();
}

// edit ID: where a single-line edit box stands: its first visible character and selection.
std::string cmdEdit(const Args& a) {
  HWND c = control(a.at(1));
  DWORD_PTR first = 0, selection = 0, length = 0;
  SendMessageTimeoutA(c, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_ABORTIFHUNG, sendTimeoutMs, &first);
  SendMessageTimeoutA(c, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, sendTimeoutMs, &selection);
  SendMessageTimeoutA(c, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, sendTimeoutMs, &length);
  return JsonLine()
      .number("first", static_cast<std::int64_t>(first))
      .number("selStart", LOWORD(selection))
      .number("selEnd", HIWORD(selection))
      .number("len", static_cast<std::int64_t>(length))
      .str();
}

bool isIconStatic(HWND c) {
  if (className(c) != "Static" || !IsWindowVisible(c)) return false;
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(c, GWL_STYLE));
  if ((style & SS_TYPEMASK) != SS_ICON) return false;
  DWORD_PTR icon = 0;
  SendMessageTimeoutA(c, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, sendTimeoutMs, &icon);
  return icon != 0;
}

// boxes: the dialog windows ("#32770") of the target's process: caption, message (its text and
// its static control's rectangle), buttons, icon, the DPI the box is drawn for.
std::string cmdBoxes(const Args&) {
  JsonArray boxes;
  for (HWND w : topLevelWindows()) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process != target.process || className(w) != "#32770" || !IsWindowVisible(w)) continue;
    JsonArray buttons;
    bool icon = false;
    for (HWND c : childWindows(w)) {
      if (className(c) == "Button" && IsWindowVisible(c)) buttons.add(describe(c).str());
      icon = icon || isIconStatic(c);
    }
    HWND message = GetDlgItem(w, 0xFFFF);
    JsonLine messageRect;
    if (message) addRect(messageRect, message);
    JsonLine box = describe(w);
    box.hex("message", message ? windowText(message) : std::string())
        .raw("messageRect", message ? messageRect.str() : "null")
        .number("dpi", dpiOfWindow(w))
        .raw("buttons", buttons.str())
        .flag("icon", icon)
        .flag("foreground", GetForegroundWindow() == w);
    boxes.add(box.str());
  }
  return JsonLine().raw("boxes", boxes.str()).str();
}

// post ID MSG WPARAM LPARAM: PostMessage to a control (0: the window); never blocks on a modal box.
std::string cmdPost(const Args& a) {
  HWND c = control(a.at(1));
  const auto message = static_cast<UINT>(std::strtoul(a.at(2).c_str(), nullptr, 0));
  const auto wParam = static_cast<WPARAM>(std::strtoull(a.at(3).c_str(), nullptr, 0));
  const auto lParam = static_cast<LPARAM>(std::strtoll(a.at(4).c_str(), nullptr, 0));
  return JsonLine().flag("ok", c && PostMessageA(c, message, wParam, lParam)).str();
}

LRESULT hitTest(long x, long y) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(target.window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG,
                      sendTimeoutMs, &answer);
  return static_cast<LRESULT>(answer);
}

// hit CODE: the middle of the window's area whose WM_NCHITTEST answer is CODE (e.g. HTCLOSE),
// so that clicks land on the caption buttons wherever the theme puts them. Each hit test is a
// round trip to the other process, so it scans the caption's middle row, then one column.
std::string cmdHit(const Args& a) {
  const auto code = static_cast<LRESULT>(std::strtoll(a.at(1).c_str(), nullptr, 0));
  RECT r{};
  GetWindowRect(target.window, &r);
  const long row = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  long left = LONG_MAX, right = LONG_MIN;
  for (long x = r.left; x < r.right; ++x) {
    if (hitTest(x, row) != code) continue;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  if (left == LONG_MAX) return JsonLine().flag("found", false).str();
  const long column = (left + right) / 2;
  long top = LONG_MAX, bottom = LONG_MIN;
  for (long y = r.top; y < r.bottom; ++y) {
    if (hitTest(column, y) != code) continue;
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  return JsonLine()
      .flag("found", true)
      .number("x", column)
      .number("y", (top + bottom) / 2)
      .number("left", left)
      .number("top", top)
      .number("right", right)
      .number("bottom", bottom)
      .str();
}

bool putOnClipboard(const std::string& text) {
  bool opened = false;
  for (int attempt = 0; attempt < 100 && !opened; ++attempt) {
    opened = OpenClipboard(nullptr);
    if (!opened) Sleep(10);
  }
  if (!opened) return false;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  bool placed = false;
  if (block) {
    auto* bytes = static_cast<char*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), bytes);
    bytes[text.size()] = '\0';
    GlobalUnlock(block);
    placed = SetClipboardData(CF_TEXT, block) != nullptr;
    if (!placed) GlobalFree(block);
  }
  CloseClipboard();
  return placed;
}

// clip HEX [COUNT]: the bytes, COUNT times over, as the clipboard's text.
std::string cmdClip(const Args& a) {
  const std::string text = repeated(a, 1);
  return JsonLine()
      .flag("ok", putOnClipboard(text))
      .number("len", static_cast<std::int64_t>(text.size()))
      .str();
}

HANDLE openTargetProcess() {
  return OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, target.process);
}

std::string cmdMem(const Args&) {
  HANDLE process = openTargetProcess();
  if (!process) return error("OpenProcess");
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  const bool read = GetProcessMemoryInfo(
      process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  CloseHandle(process);
  if (!read) return error("GetProcessMemoryInfo");
  return JsonLine()
      .number("workingSet", static_cast<std::int64_t>(counters.WorkingSetSize))
      .number("peakWorkingSet", static_cast<std::int64_t>(counters.PeakWorkingSetSize))
      .number("private", static_cast<std::int64_t>(counters.PrivateUsage))
      .number("pagefile", static_cast<std::int64_t>(counters.PagefileUsage))
      .str();
}

template <typename T>
bool readRemote(HANDLE process, std::uintptr_t address, T& value) {
  SIZE_T got = 0;
  return ReadProcessMemory(process, reinterpret_cast<LPCVOID>(address), &value, sizeof value,
                           &got) &&
         got == sizeof value;
}

// cwd: the target process's current directory, UTF-8, read from its process parameters.
std::string cmdCwd(const Args&) {
  // x64 layout: PEB.ProcessParameters at 0x20; RTL_USER_PROCESS_PARAMETERS.CurrentDirectory
  // (a UNICODE_STRING DosPath followed by a handle) at 0x38.
  constexpr std::uintptr_t pebParameters = 0x20, parametersCurrentDirectory = 0x38;
  HANDLE process = openTargetProcess();
  if (!process) return error("OpenProcess");
  PROCESS_BASIC_INFORMATION basic{};
  ULONG got = 0;
  std::uintptr_t parameters = 0;
  UNICODE_STRING dosPath{};
  std::wstring path;
  bool read = NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic,
                                        &got) == 0 &&
              readRemote(process, reinterpret_cast<std::uintptr_t>(basic.PebBaseAddress) +
                                      pebParameters, parameters) &&
              readRemote(process, parameters + parametersCurrentDirectory, dosPath);
  if (read) {
    path.resize(dosPath.Length / sizeof(wchar_t));
    SIZE_T copied = 0;
    read = ReadProcessMemory(process, dosPath.Buffer, path.data(), dosPath.Length, &copied);
  }
  CloseHandle(process);
  if (!read) return error("ReadProcessMemory");
  std::string utf8(path.size() * 4 + 1, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
                                    utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return JsonLine().hex("cwd", utf8).str();
}

// errormode: the target process's error mode, as GetErrorMode answers inside it: a thread
// started there at GetErrorMode (kernel32 lies at the same address in every process) ends with
// the answer as its exit code.
std::string cmdErrorMode(const Args&) {
  HANDLE process = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION |
                                   PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ,
                               FALSE, target.process);
  if (!process) return error("OpenProcess");
  const auto start =
      reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void (*)()>(&GetErrorMode));
  HANDLE thread = CreateRemoteThread(process, nullptr, 0, start, nullptr, 0, nullptr);
  DWORD mode = 0;
  const bool read = thread && WaitForSingleObject(thread, 5000) == WAIT_OBJECT_0 &&
                    GetExitCodeThread(thread, &mode);
  if (thread) CloseHandle(thread);
  CloseHandle(process);
  if (!read) return error("GetErrorMode in the target");
  return JsonLine().number("mode", mode).str();
}

// show CMD: ShowWindow(CMD) on the target from this process, as another program or a desktop
// shell can; the answer is whether the window was visible before.
std::string cmdShow(const Args& a) {
  const int command = std::atoi(a.at(1).c_str());
  return JsonLine().flag("wasVisible", ShowWindow(target.window, command)).str();
}

// other HEXPREFIX: another top-level window, by its caption, read without aiming at it.
std::string cmdOther(const Args& a) {
  HWND w = findTopLevel(hexDecode(a.at(1)), false);
  if (!w) return JsonLine().flag("alive", false).str();
  return describe(w).flag("alive", true).flag("foreground", GetForegroundWindow() == w).str();
}

// stack: the visible top-level windows as the platform stacks them, the topmost first.
std::string cmdStack(const Args&) {
  JsonArray windows;
  for (HWND w : topLevelWindows()) {
    if (!IsWindowVisible(w)) continue;
    windows.add(JsonLine().number("hwnd", handleValue(w)).hex("text", windowText(w)).str());
  }
  return JsonLine().raw("windows", windows.str()).str();
}

// place HEXPREFIX X Y W H: moves another top-level window, found by its caption, to that
// rectangle on top of the others without activating it, as another program can.
std::string cmdPlace(const Args& a) {
  HWND w = findTopLevel(hexDecode(a.at(1)), true);
  if (!w) return error("no such window");
  const int x = std::atoi(a.at(2).c_str()), y = std::atoi(a.at(3).c_str());
  const int width = std::atoi(a.at(4).c_str()), height = std::atoi(a.at(5).c_str());
  return JsonLine()
      .flag("ok", SetWindowPos(w, HWND_TOP, x, y, width, height, SWP_NOACTIVATE))
      .str();
}

std::string cmdScreen(const Args&) {
  return JsonLine()
      .number("w", GetSystemMetrics(SM_CXSCREEN))
      .number("h", GetSystemMetrics(SM_CYSCREEN))
      .str();
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& m = info.rcMonitor;
  const RECT& w = info.rcWork;
  JsonLine line;
  line.number("x", m.left).number("y", m.top).number("w", m.right - m.left);
  line.number("h", m.bottom - m.top).number("workX", w.left).number("workY", w.top);
  line.number("workW", w.right - w.left).number("workH", w.bottom - w.top);
  line.flag("primary", (info.dwFlags & MONITORINFOF_PRIMARY) != 0);
  reinterpret_cast<JsonArray*>(list)->add(line.str());
  return TRUE;
}

// monitors: the monitors as the platform shows them, each with its work area.
std::string cmdMonitors(const Args&) {
  JsonArray monitors;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
  return JsonLine().raw("monitors", monitors.str()).str();
}

std::string cmdInfo(const Args&) { return windowInfo(); }

// loaded MODULE: whether a module of that file name (any case) is in the target's process.
std::string cmdLoaded(const Args& a) {
  HANDLE process = openTargetProcess();
  if (!process) return error("OpenProcess");
  std::vector<HMODULE> modules(512);
  DWORD needed = 0;
  bool listed = EnumProcessModules(process, modules.data(),
                                   static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed);
  if (listed && needed > modules.size() * sizeof(HMODULE)) {
    modules.resize(needed / sizeof(HMODULE));
    listed = EnumProcessModules(process, modules.data(),
                                static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed);
  }
  bool found = false;
  std::size_t count = 0;
  if (listed) {
    count = std::min<std::size_t>(needed / sizeof(HMODULE), modules.size());
    for (std::size_t i = 0; i < count && !found; ++i) {
      char name[MAX_PATH] = {};
      GetModuleBaseNameA(process, modules[i], name, sizeof name);
      found = lstrcmpiA(name, a.at(1).c_str()) == 0;
    }
  }
  CloseHandle(process);
  if (!listed) return error("EnumProcessModules");
  return JsonLine().flag("loaded", found).number("modules", static_cast<std::int64_t>(count)).str();
}

// mingw-w64's liboleacc.a defines IID_IAccessible as an import stub, whose bytes are a thunk's:
// with it every AccessibleObjectFromWindow answers E_NOINTERFACE. Ours, written out.
constexpr IID accessibleInterface{0x618736e0, 0x3c3d, 0x11cf,
                                  {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// acc ID: the control as an assistive tool reads it (Microsoft Active Accessibility, its client
// object): the role, whether it has a name, and the name in the ANSI code page.
std::string cmdAcc(const Args& a) {
  static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(com)) return error("CoInitializeEx");
  HWND c = control(a.at(1));
  if (!c) return error("no such control");
  IAccessible* object = nullptr;
  const HRESULT found = AccessibleObjectFromWindow(c, static_cast<DWORD>(OBJID_CLIENT),
                                                   accessibleInterface,
                                                   reinterpret_cast<void**>(&object));
  if (FAILED(found) || !object) return error("AccessibleObjectFromWindow");
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  VariantInit(&role);
  const HRESULT roleRead = object->get_accRole(self, &role);
  BSTR name = nullptr;
  const HRESULT nameRead = object->get_accName(self, &name);
  std::string ansi;
  if (name) {
    const int units = static_cast<int>(SysStringLen(name));
    const int bytes = WideCharToMultiByte(CP_ACP, 0, name, units, nullptr, 0, nullptr, nullptr);
    ansi.resize(static_cast<std::size_t>(bytes > 0 ? bytes : 0));
    if (bytes > 0) {
      WideCharToMultiByte(CP_ACP, 0, name, units, ansi.data(), bytes, nullptr, nullptr);
    }
  }
  JsonLine json;
  json.number("role", roleRead == S_OK && role.vt == VT_I4 ? role.lVal : -1)
      .number("nameResult", static_cast<std::uint32_t>(nameRead))
      .flag("named", nameRead == S_OK && name != nullptr)
      .hex("name", ansi);
  SysFreeString(name);
  VariantClear(&role);
  object->Release();
  return json.str();
}

struct Command {
  const char* name;
  std::size_t arguments;  // the fewest it needs
  bool needsTarget;
  std::function<std::string(const Args&)> run;
};

const Command commands[] = {
    {"screen", 0, false, cmdScreen},   {"find", 1, false, cmdFind},
    {"wait", 2, false, cmdWait},       {"info", 0, false, cmdInfo},
    {"controls", 0, true, cmdControls}, {"focus", 0, true, cmdFocus},
    {"text", 1, true, cmdText},        {"settext", 1, true, cmdSetText},
    {"edit", 1, true, cmdEdit},        {"boxes", 0, true, cmdBoxes},
    {"post", 4, true, cmdPost},        {"hit", 1, true, cmdHit},
    {"clip", 0, false, cmdClip},       {"mem", 0, true, cmdMem},
    {"cwd", 0, true, cmdCwd},          {"errormode", 0, true, cmdErrorMode},
    {"show", 1, true, cmdShow},        {"other", 1, false, cmdOther},
    {"stack", 0, false, cmdStack},     {"place", 5, false, cmdPlace},
    {"loaded", 1, true, cmdLoaded},    {"acc", 1, true, cmdAcc},
    {"monitors", 0, false, cmdMonitors},
};

std::string run(const std::string& line) {
  Args args;
  std::istringstream words(line);
  for (std::string w; words >> w;) args.push_back(w);
  if (args.empty()) return error("empty command");
  for (const Command& c : commands) {
    if (args[0] != c.name) continue;
    if (args.size() < c.arguments + 1) return error("missing arguments");
    if (c.needsTarget && !IsWindow(target.window)) return error("no target window");
    return c.run(args);
  }
  return error("unknown command");
}

// The probe reads the screen as the player sees it, in the screen's own pixels: declared aware of
// the DPI, it is not scaled where the platform scales a program that is not (Wine 10, Windows).
void seeTheScreensOwnPixels() {
  using SetContextCall = BOOL(WINAPI*)(HANDLE);
  const auto setContext = reinterpret_cast<SetContextCall>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  const auto perMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
  if (setContext == nullptr || !setContext(perMonitorAwareV2)) SetProcessDPIAware();
}

}  // namespace

int main() {
  seeTheScreensOwnPixels();
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  std::string line;
  for (int c; (c = std::fgetc(stdin)) != EOF;) {
    if (c != '\n') {
      if (c != '\r') line += static_cast<char>(c);
      continue;
    }
    if (line == "quit") break;
    const std::string reply = run(line) + "\n";
    std::fwrite(reply.data(), 1, reply.size(), stdout);
    std::fflush(stdout);
    line.clear();
  }
  return 0;
}
