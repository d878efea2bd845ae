// The main window and its controls as constant, typed data: kinds, ids, geometry, flags, bindings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace varobel {

using ControlId = std::uint32_t;

// The most entries (the window's own included) that a window description may hold.
inline constexpr std::size_t maxWindowEntries = 8;

enum class ControlKind : std::uint8_t { Window, Label, Button, EditBox };

// Event numbers are counted per kind of source.
enum class WindowEvent : std::int32_t { Created = 0, CloseQuery = 1, Moved = 3, Resized = 4 };
enum class ButtonEvent : std::int32_t { Clicked = 0 };

struct Geometry {
  std::int32_t left, top, width, height;
};

// A colour is either one of the system's own or a fixed RGB value (0xRRGGBB).
enum class ColourSource : std::uint8_t { SystemDefault, ButtonFace, Rgb };
struct Colour {
  ColourSource source = ColourSource::SystemDefault;
  std::uint32_t rgb = 0;
};
inline constexpr Colour systemDefaultColour{};
inline constexpr Colour buttonFaceColour{ColourSource::ButtonFace, 0};
constexpr Colour rgbColour(std::uint32_t rgb) { return {ColourSource::Rgb, rgb}; }

enum class HorizontalAlignment : std::uint8_t { Left, Centre, Right };
// Integer: typed digits and '-' only, also their full-width forms.
enum class InputMode : std::uint8_t { AnyText, Integer };
enum class Border : std::uint8_t { None, Sunken };

// What a control shows and how it takes input. One set of fields serves every kind; each kind
// reads the ones that mean something for it (noted beside them).
struct ControlStyle {
  HorizontalAlignment alignment = HorizontalAlignment::Left;
  bool centredVertically = false;  // label, button
  bool multiLine = false;          // button: wraps its text; edit box: several lines
  bool defaultButton = false;      // button: Enter clicks it
  bool autoHorizontalScroll = false;  // edit box
  bool readOnly = false;              // edit box
  bool password = false;              // edit box
  bool hideSelectionWithoutFocus = true;  // edit box
  std::int32_t textLimit = 0;             // edit box: 0 leaves the platform's maximum
  InputMode input = InputMode::AnyText;   // edit box
  Border border = Border::None;
  Colour textColour = systemDefaultColour;
  Colour background = systemDefaultColour;
};

struct ControlDescription {
  ControlId id;
  ControlKind kind;
  const char* name;  // the control's own name, UTF-8 (empty for the window)
  const char* text;  // what it shows, code page 936; the window's caption for the window entry
  Geometry geometry;
  bool visible, disabled, tabStop;
  std::int32_t tabOrder;
  ControlStyle style = {};
};

using EventHandler = void (*)();

struct EventBinding {
  ControlId entry;
  std::int32_t event;
  EventHandler handler;
};

enum class FrameKind : std::uint8_t { FixedDialog, Sizable };

struct TitleBarButtons {
  bool systemMenu = true;  // also the close button
  bool minimise = true;
  bool maximise = false;
};

struct WindowDescription {
  ControlId id;                                 // the window's ControlId
  std::span<const ControlDescription> entries;  // the window's own entry first, then its controls
  std::span<const EventBinding> bindings;
  bool escCloses;
  bool enterMovesFocus;
  FrameKind frame = FrameKind::FixedDialog;
  TitleBarButtons titleBar = {};
  Colour background = buttonFaceColour;
};

namespace ids {
inline constexpr ControlId mainWindow = 0x52010001;
inline constexpr ControlId mainWindowEntry = 0x06010000;
inline constexpr ControlId label1 = 0x1601000A;
inline constexpr ControlId nextNumberButton = 0x16010009;
inline constexpr ControlId editBox1 = 0x16010008;
inline constexpr ControlId guessButton = 0x16010007;
}  // namespace ids

// The main window's description (the handlers it binds live in src/game).
const WindowDescription& mainWindowDescription();

// The contact line after the author's name, code page 936; the caption and the executable's
// version record both carry it.
const char* contactLine();

}  // namespace varobel
