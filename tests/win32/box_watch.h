// Test support: catches each message box that this thread opens, from a WH_CBT hook, and hands
// it to a reader once the box's modal loop runs (a box activates while it is still being filled
// in). The reader closes the box.
#pragma once

#include <windows.h>

#include <string>

namespace varobel::boxwatch {

inline std::string className(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

using Reader = void (*)(HWND box);
inline Reader reader = nullptr;
inline HWND openingBox = nullptr;

inline void CALLBACK readOpenedBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (reader != nullptr) reader(openingBox);
}

// For the hook: notes a box that has just activated, to be read from the box's own loop.
inline void noteOpeningBox(int code, WPARAM wParam) {
  const HWND window = reinterpret_cast<HWND>(wParam);
  if (code != HCBT_ACTIVATE || window == openingBox || className(window) != "#32770") return;
  openingBox = window;
  SetTimer(nullptr, 0, 0, readOpenedBox);
}

}  // namespace varobel::boxwatch
