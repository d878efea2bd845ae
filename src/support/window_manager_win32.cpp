/*
 * Under Wine, hides a window and shows it again, recording its screen position in the one `kept`
 * record. While that record is keeping, each proposed move goes through decidePlace, whose answer
 * is written back into the WINDOWPOS before the move happens; settlePlace reports the end. On
 * Windows nothing is recorded, so moves pass unchanged.
 */
#include "support/window_manager_win32.h"

#include "support/place_keep.h"

namespace varobel {

namespace {

using WineGetVersion = const char*(__cdecl*)();

WineGetVersion wineGetVersion() {
  // ntdll is mapped in every process, and this call takes no reference, so there is nothing to
  // free.
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr
             ? reinterpret_cast<WineGetVersion>(
                   reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")))
             : nullptr;
}

// The program carries one window that is shown anew.
struct KeptPlace {
  HWND window = nullptr;
  PlaceKeepState state;
};
KeptPlace kept;

// The window keeps the place it has as it is shown anew.
void keepPlaceShownAnew(HWND window) {
  RECT at{};
  if (GetWindowRect(window, &at)) {
    kept = {window, decidePlace(kept.state, PlaceEvent::ShownAnew, {at.left, at.top}).state};
  }
}

}  // namespace

bool runsUnderWine() { return wineGetVersion() != nullptr; }

const char* wineVersion() {
  const WineGetVersion get = wineGetVersion();
  return get != nullptr ? get() : nullptr;
}

void showWindowAnew(HWND window) {
  if (!runsUnderWine() || !IsWindowVisible(window) || IsIconic(window)) return;
  keepPlaceShownAnew(window);
  constexpr UINT inPlace = SWP_NOMOVE | SWP_NOSIZE;
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               inPlace | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  // Without SWP_NOACTIVATE and SWP_NOZORDER, unlike the hiding call, so this one raises and
  // activates.
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, inPlace | SWP_SHOWWINDOW);
}

void restoreWindowAnew(HWND window) {
  if (!runsUnderWine() || !IsIconic(window)) return;
  ShowWindow(window, SW_HIDE);
  ShowWindow(window, SW_RESTORE);
  // Only after the restore: while minimised, GetWindowRect would give the iconic position instead.
  keepPlaceShownAnew(window);
}

bool keepsPlace(HWND window) { return window == kept.window && kept.state.keeping; }

void keepPlace(HWND window, WINDOWPOS* move) {
  // With SWP_NOMOVE, x and y carry no position.
  if (!keepsPlace(window) || (move->flags & SWP_NOMOVE) != 0) return;
  // Where a minimised window goes is the platform's own.
  const PlaceEvent event = IsIconic(window) ? PlaceEvent::Settled : PlaceEvent::MovedOutside;
  const PlaceDecision d = decidePlace(kept.state, event, {move->x, move->y});
  kept.state = d.state;
  move->x = d.place.left;
  move->y = d.place.top;
}

void settlePlace(HWND window) {
  if (window == kept.window) kept.state = decidePlace(kept.state, PlaceEvent::Settled, {}).state;
}

}  // namespace varobel
