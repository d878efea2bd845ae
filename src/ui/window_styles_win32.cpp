/*
 * Turns the typed description into what Win32 takes: style bits, class names, text flags, colours
 * and brushes. The style functions start from the bits common to a kind of window and add one for
 * each field that asks for it. textColourOn and colourBrush both resolve fixed colours through
 * colourRef, so text and background agree on byte order. System colours are read on each call, so
 * a changed colour scheme shows at the next request.
 */
#include "ui/window_styles_win32.h"

#include "ui/colour_contrast.h"

namespace varobel {
namespace {

DWORD commonChildStyles(const ControlDescription& control) {
  // WS_VISIBLE is left out because createWindow shows the visible controls only once they have
  // been created.
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (control.tabStop) style |= WS_TABSTOP;
  if (control.disabled) style |= WS_DISABLED;
  return style;
}

DWORD buttonStyles(const ControlStyle& s) {
  // The description's pushButtonStyle becomes BS_PUSHBUTTON, BS_CENTER, BS_VCENTER and
  // BS_MULTILINE.
  DWORD style = s.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  switch (s.alignment) {
    case HorizontalAlignment::Left: style |= BS_LEFT; break;
    case HorizontalAlignment::Centre: style |= BS_CENTER; break;
    case HorizontalAlignment::Right: style |= BS_RIGHT; break;
  }
  if (s.centredVertically) style |= BS_VCENTER;
  if (s.multiLine) style |= BS_MULTILINE;
  return style;
}

DWORD editStyles(const ControlStyle& s) {
  DWORD style = 0;
  switch (s.alignment) {
    case HorizontalAlignment::Left: style |= ES_LEFT; break;
    case HorizontalAlignment::Centre: style |= ES_CENTER; break;
    case HorizontalAlignment::Right: style |= ES_RIGHT; break;
  }
  if (s.multiLine) style |= ES_MULTILINE;
  if (s.autoHorizontalScroll) style |= ES_AUTOHSCROLL;
  if (s.readOnly) style |= ES_READONLY;
  if (s.password) style |= ES_PASSWORD;
  // The field is inverted here: edit controls hide the selection by default, and the style bit
  // turns that off.
  if (!s.hideSelectionWithoutFocus) style |= ES_NOHIDESEL;
  // InputMode::Integer is the edit box's own character filter: ES_NUMBER would refuse '-'.
  return style;
}

}  // namespace

bool registerOwnClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  // A class already registered under this name counts as success and keeps its own procedure; the
  // one passed in is then ignored.
  if (GetClassInfoExW(instance, name, &existing)) return true;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = procedure;
  // Room for three pointer-sized values per window, 24 bytes in a 64-bit build, which the system
  // sets to zero.
  wc.cbWndExtra = 3 * sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The null brush erases nothing, so the class's procedure has to paint the background itself.
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = name;
  return RegisterClassExW(&wc) != 0;
}

Win32Styles mainWindowStyles(const WindowDescription& window) {
  DWORD style = WS_CAPTION | WS_CLIPCHILDREN;  // WS_CAPTION carries the dialog frame
  if (window.frame == FrameKind::Sizable) style |= WS_THICKFRAME;
  if (window.titleBar.systemMenu) style |= WS_SYSMENU;
  // The minimise and maximise boxes need WS_SYSMENU as well.
  if (window.titleBar.minimise) style |= WS_MINIMIZEBOX;
  if (window.titleBar.maximise) style |= WS_MAXIMIZEBOX;
  if (!window.entries.empty() && window.entries[0].disabled) style |= WS_DISABLED;
  return {style, 0};
}

Win32Styles controlStyles(const ControlDescription& control) {
  DWORD style = commonChildStyles(control);
  switch (control.kind) {
    case ControlKind::Button: style |= buttonStyles(control.style); break;
    case ControlKind::EditBox: style |= editStyles(control.style); break;
    // A label gets no bits for its alignment; labelDrawTextFlags supplies that when the text is
    // drawn.
    case ControlKind::Label:
    case ControlKind::Window: break;
  }
  const DWORD exStyle = control.style.border == Border::Sunken ? WS_EX_CLIENTEDGE : 0;
  return {style, exStyle};
}

const wchar_t* controlClassName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return labelClassName;
    case ControlKind::Button: return L"BUTTON";
    case ControlKind::EditBox: return L"EDIT";
    case ControlKind::Window: break;
  }
  return nullptr;
}

UINT labelDrawTextFlags(const ControlStyle& style) {
  // Without DT_NOPREFIX a '&' underlines the character after it.
  UINT flags = DT_SINGLELINE | DT_NOCLIP;
  switch (style.alignment) {
    case HorizontalAlignment::Left: flags |= DT_LEFT; break;
    case HorizontalAlignment::Centre: flags |= DT_CENTER; break;
    case HorizontalAlignment::Right: flags |= DT_RIGHT; break;
  }
  // DT_VCENTER takes effect only together with DT_SINGLELINE, which is set above.
  if (style.centredVertically) flags |= DT_VCENTER;
  return flags;
}

COLORREF colourRef(const Colour& colour, int fallback) {
  switch (colour.source) {
    case ColourSource::ButtonFace: return GetSysColor(COLOR_BTNFACE);
    case ColourSource::Rgb:
      // COLORREF keeps red in the lowest byte, so 0xFF8000 becomes 0x0080FF. The fallback is a
      // system colour index, not a colour.
      return RGB((colour.rgb >> 16) & 0xFF, (colour.rgb >> 8) & 0xFF, colour.rgb & 0xFF);
    case ColourSource::SystemDefault: break;
  }
  return GetSysColor(fallback);
}

COLORREF textColourOn(const ControlStyle& style, int schemeText, int schemeBackground) {
  const auto asRgb = [](COLORREF c) {
    return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
  };
  const COLORREF fixed = colourRef(style.textColour, schemeText);
  const COLORREF background = colourRef(style.background, schemeBackground);
  // A fixed colour chosen for a light scheme can vanish on a dark one; if standsOut rejects the
  // pair, the scheme's own text colour is used.
  return standsOut(asRgb(fixed), asRgb(background)) ? fixed : GetSysColor(schemeText);
}

HBRUSH colourBrush(HDC dc, const Colour& colour, int fallback) {
  switch (colour.source) {
    case ColourSource::ButtonFace: return GetSysColorBrush(COLOR_BTNFACE);
    case ColourSource::Rgb:
      // DC_BRUSH paints in the colour stored in this device context, so the brush is right only
      // for dc, and only until that colour is set again. The brushes returned here belong to the
      // system, and the caller must not delete them.
      SetDCBrushColor(dc, colourRef(colour, fallback));
      return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    case ColourSource::SystemDefault: break;
  }
  return GetSysColorBrush(fallback);
}

}  // namespace varobel
