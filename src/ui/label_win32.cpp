// The label: a plain child window of the program's own class that paints its one line of text.
#include <iterator>

#include "ui/accessibility_win32.h"
#include "ui/window_parts_win32.h"
#include "ui/window_styles_win32.h"

namespace varobel {
namespace {

// Window extra bytes of the label class.
constexpr int descriptionSlot = 0;        // const ControlDescription*
constexpr int fontSlot = sizeof(LONG_PTR);  // HFONT given with WM_SETFONT

const ControlDescription* descriptionOf(HWND hwnd) {
  return reinterpret_cast<const ControlDescription*>(GetWindowLongPtrW(hwnd, descriptionSlot));
}

void attachDescription(HWND hwnd, LPARAM lParam) {
  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  SetWindowLongPtrW(hwnd, descriptionSlot, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

LRESULT fontGiven(HWND hwnd, WPARAM font, LPARAM redraw) {
  SetWindowLongPtrW(hwnd, fontSlot, static_cast<LONG_PTR>(font));
  if (LOWORD(redraw) != 0) InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}

HFONT fontOf(HWND hwnd) {
  auto* font = reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, fontSlot));
  return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

LRESULT paintLabel(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const ControlDescription* d = descriptionOf(hwnd);
  const ControlStyle style = d != nullptr ? d->style : ControlStyle{};
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, colourBrush(dc, style.background, COLOR_BTNFACE));

  const HGDIOBJ oldFont = SelectObject(dc, fontOf(hwnd));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColourOn(style, COLOR_BTNTEXT, COLOR_BTNFACE));
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  // The window text is what is drawn, so what screen readers read is what is shown. One line
  // of a label shows far fewer characters than this holds.
  wchar_t text[256];
  const int length = GetWindowTextW(hwnd, text, static_cast<int>(std::size(text)));
  DrawTextW(dc, text, length, &client, labelDrawTextFlags(style));
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT CALLBACK labelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: attachDescription(hwnd, lParam); break;
    case WM_ERASEBKGND: return 1;  // painting fills the whole label
    case WM_PAINT: return paintLabel(hwnd);
    case WM_SETFONT: return fontGiven(hwnd, wParam, lParam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(fontOf(hwnd));
    case WM_SETTEXT: InvalidateRect(hwnd, nullptr, FALSE); break;
    case WM_GETOBJECT: annotateForAssistiveTools(hwnd); break;
    case WM_NCDESTROY: clearAccessibleAnnotations(hwnd); break;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

bool registerLabelClass(HINSTANCE instance) {
  return registerOwnClass(instance, labelClassName, labelProc);
}

}  // namespace varobel
