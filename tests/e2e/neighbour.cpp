// Another program's window on the desktop: a plain top-level window with a message loop of its
// own, captioned "Neighbour", so that the game is tried beside a program that can take the
// foreground from it. It counts the keys that reach it in its caption ("Neighbour 3"), so a test
// can see where keys went. Ends when its window is closed.
#include <windows.h>

#include <cstdio>

namespace {

int keysSeen = 0;

void showCount(HWND hwnd) {
  char caption[32];
  std::snprintf(caption, sizeof caption, "Neighbour %d", keysSeen);
  SetWindowTextA(hwnd, caption);
}

LRESULT CALLBACK neighbourProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = neighbourProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "VarobelNeighbour";
  if (!RegisterClassA(&wc)) return 1;
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "Neighbour 0", WS_OVERLAPPEDWINDOW, 40, 40,
                              480, 320, nullptr, nullptr, instance, nullptr);
  if (hwnd == nullptr) return 1;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  MSG msg;
  // Counted in the loop: a key that reaches this thread while none of its windows has the
  // focus comes without a window.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_KEYDOWN) {
      ++keysSeen;
      showCount(hwnd);
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
