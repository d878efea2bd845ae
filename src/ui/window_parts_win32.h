// What the pieces of the live main window (frame, label, edit box, buttons, keys) share.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <span>

#include "ui/focus.h"
#include "ui/runtime.h"

namespace varobel {

// A message that the window hands back to the control that sent it (a notification or a
// colour request), so that each control owns its own handling.
constexpr UINT reflected(UINT message) { return WM_USER + 0x1C00 + message; }

inline HWND asHwnd(NativeWindow window) { return reinterpret_cast<HWND>(window); }
inline NativeWindow asNative(HWND window) { return reinterpret_cast<NativeWindow>(window); }

// The live state of each entry, read from its window (its own visible flag, not its parent's).
struct LiveStates {
  std::array<LiveControlState, RegisteredWindow::maxEntries> states{};
  std::size_t count = 0;
  std::span<const LiveControlState> view() const { return {states.data(), count}; }
};
LiveStates readLiveStates(const RegisteredWindow& window);

// The entry whose control is `control` or holds it, or noEntry.
std::size_t entryOfHandle(const RegisteredWindow& window, HWND control);

// The first control of the focus order, or null when none can take the focus.
HWND firstInFocusOrder(const RegisteredWindow& window);

// Raises the Clicked event of the button at `entry`.
void raiseClick(const RegisteredWindow& window, std::size_t entry);

// The registered window that owns the main window `hwnd`, or null.
RegisteredWindow* registeredWindowOf(HWND hwnd);

// Puts `procedure` in front of the control's own procedure, which is kept in the control's
// user data; `procedure` hands every message on with callControlsOwn.
void subclassControl(HWND control, WNDPROC procedure);

// Passes a message on to the control's own procedure; at WM_NCDESTROY that procedure is put
// back first, so the control ends as it was made.
LRESULT callControlsOwn(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// The registered window that owns a control of its main window, and the control's entry in it;
// null and noEntry for a window that is not one of ours.
struct ControlOwner {
  RegisteredWindow* window = nullptr;
  std::size_t entry = noEntry;
};
ControlOwner ownerOfControl(HWND control);

// Control set-up after creation: each installs what its kind needs (subclass, font, limits).
bool registerLabelClass(HINSTANCE instance);
void prepareButton(HWND button, RegisteredWindow& window, std::size_t entry);
void prepareEditBox(HWND edit, RegisteredWindow& window, std::size_t entry);

}  // namespace varobel
