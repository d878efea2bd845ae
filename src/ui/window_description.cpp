/*
 * Holds the main window as constant data and hands out references to it. The entries refer to the
 * shared styles, the bindings tie entry ids to handlers, and mainWindow joins both through spans.
 * Start-up checks and registers this description before the window is created from it, so a
 * binding must use an id from the entry list.
 */
#include "ui/window_description.h"

#include <array>

#include "game/handlers.h"

namespace varobel {
namespace {

// "云雀信：70315428", split so that the hex escapes end before the digits.
#define VAROBEL_CONTACT_LINE "\xD4\xC6\xC8\xB8\xD0\xC5\xA3\xBA" "70315428"

// The compiler joins adjacent literals, which works here because the contact line is a macro
// rather than a variable.
constexpr const char caption[] = "Varobel by Quendal  " VAROBEL_CONTACT_LINE;

constexpr ControlStyle labelStyle{
    .alignment = HorizontalAlignment::Centre,
    .centredVertically = true,
    .textColour = rgbColour(0x000000),
    .background = buttonFaceColour,
};

constexpr ControlStyle pushButtonStyle{
    .alignment = HorizontalAlignment::Centre,
    .centredVertically = true,
    .multiLine = true,
};

// Integer input limits the characters, not the value or the length: with textLimit left at 0, both
// -5 and 1000 fit.
constexpr ControlStyle integerEditStyle{
    .autoHorizontalScroll = true,
    .input = InputMode::Integer,
    .border = Border::Sunken,
    .textColour = rgbColour(0x000000),
    .background = rgbColour(0xFFFFFF),
};

// List order matters: ties in the tab order go to the later entry, and the controls are
// created from the last entry to the first.
constexpr std::array<ControlDescription, 5> entries{{
    {ids::mainWindowEntry, ControlKind::Window, "", caption, {50, 50, 350, 137},
     true, false, false, 0},
    {ids::label1, ControlKind::Label, "标签1",
     // 请输入一个0-100之间的数
     "\xC7\xEB\xCA\xE4\xC8\xEB\xD2\xBB\xB8\xF6" "0-100" "\xD6\xAE\xBC\xE4\xB5\xC4\xCA\xFD",
     {24, 16, 152, 24}, true, false, false, 0, labelStyle},
    {ids::nextNumberButton, ControlKind::Button, "按钮_下一个数",
     "\xBC\xCC\xD0\xF8\xB2\xC2\xCF\xC2\xD2\xBB\xB8\xF6",  // 继续猜下一个
     {208, 64, 96, 24}, true, false, true, 0, pushButtonStyle},
    {ids::editBox1, ControlKind::EditBox, "编辑框1", "", {40, 56, 144, 24},
     true, false, true, 0, integerEditStyle},
    {ids::guessButton, ControlKind::Button, "按钮_猜数", "\xB2\xC2\xCA\xFD",  // 猜数
     {208, 24, 96, 24}, true, false, true, 0, pushButtonStyle},
}};

// Created and Clicked are both 0, so an event number means something only together with its entry:
// 0 on guessButton reaches handleGuessClick, 0 on mainWindowEntry handleWindowCreated. Moved and
// Resized have no binding, and fireEvent returns false for them.
constexpr std::array<EventBinding, 3> bindings{{
    {ids::mainWindowEntry, static_cast<std::int32_t>(WindowEvent::Created), &handleWindowCreated},
    {ids::guessButton, static_cast<std::int32_t>(ButtonEvent::Clicked), &handleGuessClick},
    {ids::nextNumberButton, static_cast<std::int32_t>(ButtonEvent::Clicked),
     &handleNextNumberClick},
}};

constexpr WindowDescription mainWindow{
    .id = ids::mainWindow,
    .entries = entries,
    .bindings = bindings,
    .escCloses = true,
    .enterMovesFocus = false,
    .frame = FrameKind::FixedDialog,
    .titleBar = {.systemMenu = true, .minimise = true, .maximise = false},
    .background = buttonFaceColour,
};

}  // namespace

// The registry keeps this object's address, which stays valid because the constant has static
// storage.
const WindowDescription& mainWindowDescription() { return mainWindow; }

const char* contactLine() { return VAROBEL_CONTACT_LINE; }

}  // namespace varobel
