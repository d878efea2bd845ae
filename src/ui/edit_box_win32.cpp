// The edit box: typed-character filter, its colours, and one text line centred in the box.
#include "ui/accessibility_win32.h"
#include "ui/char_filter.h"
#include "ui/window_parts_win32.h"
#include "ui/window_styles_win32.h"

namespace varobel {
namespace {

// The box's entry in the description; a box that is not one of ours has the plain default style.
const ControlStyle& styleOf(HWND hwnd) {
  static constexpr ControlStyle plain{};
  const ControlOwner owner = ownerOfControl(hwnd);
  return owner.window != nullptr ? owner.window->description->entries[owner.entry].style : plain;
}

// Height of one text line in the box's font, measured on `sample`.
int lineHeight(HWND hwnd, const wchar_t* sample) {
  HDC dc = GetDC(hwnd);
  auto* font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
  const HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc, sample, lstrlenW(sample), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cy;
}

int textLineHeight(HWND hwnd) { return lineHeight(hwnd, L"W"); }

// The inside of the sunken edge, in window coordinates.
RECT insideFrame(HWND hwnd) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  RECT inside{0, 0, window.right - window.left, window.bottom - window.top};
  const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  int dx = 0, dy = 0;
  if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
    dx += GetSystemMetrics(SM_CXEDGE);
    dy += GetSystemMetrics(SM_CYEDGE);
  }
  if ((style & WS_BORDER) != 0) {
    dx += GetSystemMetrics(SM_CXBORDER);
    dy += GetSystemMetrics(SM_CYBORDER);
  }
  InflateRect(&inside, -dx, -dy);
  return inside;
}

// The client area shrinks to one line, centred; what lies above and below joins the frame.
LRESULT centreTextLine(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const LRESULT answer = callControlsOwn(hwnd, WM_NCCALCSIZE, wParam, lParam);
  const bool multiLine = (GetWindowLongPtrW(hwnd, GWL_STYLE) & ES_MULTILINE) != 0;
  if (multiLine) return answer;
  RECT& client = wParam != 0 ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                             : *reinterpret_cast<RECT*>(lParam);
  const int line = textLineHeight(hwnd);
  const LONG available = client.bottom - client.top;
  if (line > 0 && available > line) {
    client.top += (available - line) / 2;
    client.bottom = client.top + line;
  }
  return answer;
}

// Paints the bands between the edge and the text line in the box's background colour.
LRESULT paintFrame(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const LRESULT answer = callControlsOwn(hwnd, WM_NCPAINT, wParam, lParam);
  RECT window{};
  GetWindowRect(hwnd, &window);
  RECT client{};
  GetClientRect(hwnd, &client);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -window.left, -window.top);
  const RECT inside = insideFrame(hwnd);
  const RECT above{inside.left, inside.top, inside.right, client.top};
  const RECT below{inside.left, client.bottom, inside.right, inside.bottom};
  HDC dc = GetWindowDC(hwnd);
  HBRUSH brush = colourBrush(dc, styleOf(hwnd).background, COLOR_WINDOW);
  if (above.bottom > above.top) FillRect(dc, &above, brush);
  if (below.bottom > below.top) FillRect(dc, &below, brush);
  ReleaseDC(hwnd, dc);
  return answer;
}

// A click on the bands counts as a click in the box.
LRESULT hitTest(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const LRESULT answer = callControlsOwn(hwnd, WM_NCHITTEST, wParam, lParam);
  if (answer != HTBORDER && answer != HTNOWHERE) return answer;
  RECT window{};
  GetWindowRect(hwnd, &window);
  RECT inside = insideFrame(hwnd);
  OffsetRect(&inside, window.left, window.top);
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PtInRect(&inside, at) ? HTCLIENT : answer;
}

LRESULT fontChanged(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const LRESULT answer = callControlsOwn(hwnd, WM_SETFONT, wParam, lParam);
  // A new font means a new line height: have the frame worked out again.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return answer;
}

LRESULT colours(HWND hwnd, HDC dc) {
  const ControlStyle& style = styleOf(hwnd);
  SetTextColor(dc, textColourOn(style, COLOR_WINDOWTEXT, COLOR_WINDOW));
  SetBkColor(dc, colourRef(style.background, COLOR_WINDOW));
  return reinterpret_cast<LRESULT>(colourBrush(dc, style.background, COLOR_WINDOW));
}

// The filter sees the UTF-16 code units of typed characters; pasted text never comes this way.
bool typedCharacterRefused(HWND hwnd, WPARAM code) {
  return !acceptTypedCharacter(styleOf(hwnd).input, static_cast<std::uint32_t>(code));
}

LRESULT CALLBACK editBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      if (typedCharacterRefused(hwnd, wParam)) return 0;  // dropped without a sound
      break;
    case reflected(WM_CTLCOLOREDIT):
    case reflected(WM_CTLCOLORSTATIC): return colours(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_NCCALCSIZE: return centreTextLine(hwnd, wParam, lParam);
    case WM_NCPAINT: return paintFrame(hwnd, wParam, lParam);
    case WM_NCHITTEST: return hitTest(hwnd, wParam, lParam);
    case WM_SETFONT: return fontChanged(hwnd, wParam, lParam);
    case WM_GETOBJECT: annotateForAssistiveTools(hwnd); break;
    case WM_NCDESTROY: clearAccessibleAnnotations(hwnd); break;
    default: break;
  }
  return callControlsOwn(hwnd, message, wParam, lParam);
}

// A box lower than one line of double-byte text plus its sunken edge is made that tall.
void keepMinimumHeight(HWND hwnd) {
  const int needed = lineHeight(hwnd, L"\x4E2D") + 2 * GetSystemMetrics(SM_CYEDGE);  // 中
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (r.bottom - r.top >= needed) return;
  SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, needed,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void prepareEditBox(HWND edit, RegisteredWindow& window, std::size_t entry) {
  const ControlDescription& d = window.description->entries[entry];
  const std::int32_t limit = d.style.textLimit > 0 ? d.style.textLimit : 0;
  SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
  subclassControl(edit, editBoxProc);
  // The font arrived before the subclass: work the frame out again with it.
  SetWindowPos(edit, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  keepMinimumHeight(edit);
}

}  // namespace varobel
