// The start-up benchmark's yardstick: the least a Win32 window program does — one window with a
// button, one message box — built exactly like varobel.exe.
#include <windows.h>

namespace {

constexpr int buttonId = 100;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == buttonId && HIWORD(wParam) == BN_CLICKED) {
        MessageBoxA(nullptr, "baseline", "baseline", MB_OK | MB_TASKMODAL);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
#ifdef VAROBEL_RESTRICTED_SEARCH
  // The end-to-end suite's control: the same program, its library search restricted to the
  // system folder at its first line, as the game does.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
#endif
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = "VarobelBaseline";
  RegisterClassA(&windowClass);

  const int width = 350, height = 137;
  HWND window = CreateWindowExA(
      0, windowClass.lpszClassName, "Varobel baseline", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
      (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
      width, height, nullptr, nullptr, instance, nullptr);
  CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 208, 24,
                  96, 24, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttonId)),
                  instance, nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
