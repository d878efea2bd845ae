/*
 * Checks the decision about what a key press does in a window, given its description, the live
 * control states and the focused control. The decision comes back as a value, a kind of action and
 * the position of the control it concerns, so no real window is needed. The first test uses the
 * main window, the others made-up windows with default buttons and mnemonics.
 */
#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include <array>

namespace varobel {
namespace {

constexpr KeyPress plain(Key key) { return {key}; }
// Modifiers that are not named stay off. Designated initialisers must follow the order in which
// the members are declared, also where a case below sets several.
constexpr KeyPress shift(Key key) { return {.key = key, .shift = true}; }
constexpr KeyPress ctrl(Key key) { return {.key = key, .ctrl = true}; }
constexpr KeyPress alt(char c) { return {.key = Key::Character, .character = c, .alt = true}; }

// Gives the position of an id in the description. noEntry also stands for no focus in the cases
// below, so an id missing from the window would quietly turn a case into one with nothing focused.
std::size_t indexOf(const WindowDescription& w, ControlId id) {
  for (std::size_t i = 0; i < w.entries.size(); ++i) {
    if (w.entries[i].id == id) return i;
  }
  return noEntry;
}

// Actions that concern no particular control carry noEntry, and the tests compare the entry as
// well as the kind. A decision that left a stray position in it would fail.
constexpr KeyAction act(KeyActionKind kind, std::size_t entry = noEntry) { return {kind, entry}; }

TEST(KeyDecision, MainWindowKeys) {
  const WindowDescription& w = mainWindowDescription();
  std::array<LiveControlState, 5> live{};
  live.fill({true, true});
  const std::size_t guess = indexOf(w, ids::guessButton);
  const std::size_t edit = indexOf(w, ids::editBox1);
  struct Case {
    const char* name;
    KeyPress press;
    // The second member, false when left out, says that the control wants the key for itself. Tab,
    // Esc and Enter are then all passed on, before any meaning they have for the window.
    FocusedControl focused;
    KeyAction expected;
  };
  // Nothing and PassOn are different answers. Plain Enter gives Nothing because this window has no
  // default button, while Shift+Enter is not a key the window handles and is passed on.
  const Case cases[] = {
      {"Tab", plain(Key::Tab), {guess}, act(KeyActionKind::FocusNext)},
      {"Shift+Tab", shift(Key::Tab), {edit}, act(KeyActionKind::FocusPrevious)},
      {"Tab with nothing focused", plain(Key::Tab), {noEntry}, act(KeyActionKind::FocusNext)},
      {"Ctrl+Tab", ctrl(Key::Tab), {guess}, act(KeyActionKind::PassOn)},
      {"Ctrl+Shift+Tab", {.key = Key::Tab, .ctrl = true, .shift = true}, {guess},
       act(KeyActionKind::PassOn)},
      {"Enter on a plain button", plain(Key::Enter), {guess}, act(KeyActionKind::Nothing)},
      {"Enter in the edit box", plain(Key::Enter), {edit}, act(KeyActionKind::Nothing)},
      {"Shift+Enter", shift(Key::Enter), {edit}, act(KeyActionKind::PassOn)},
      {"Esc in the edit box", plain(Key::Escape), {edit}, act(KeyActionKind::Close)},
      {"Esc on a button", plain(Key::Escape), {guess}, act(KeyActionKind::Close)},
      {"Esc with nothing focused", plain(Key::Escape), {noEntry}, act(KeyActionKind::Close)},
      {"Shift+Esc", shift(Key::Escape), {guess}, act(KeyActionKind::PassOn)},
      {"F1", plain(Key::F1), {guess}, act(KeyActionKind::PassOn)},
      {"Left", plain(Key::Left), {edit}, act(KeyActionKind::PassOn)},
      {"Down", plain(Key::Down), {guess}, act(KeyActionKind::PassOn)},
      {"Alt+A without mnemonics", alt('A'), {guess}, act(KeyActionKind::PassOn)},
      {"another key", plain(Key::Other), {edit}, act(KeyActionKind::PassOn)},
      {"Tab wanted by the control", plain(Key::Tab), {edit, true}, act(KeyActionKind::PassOn)},
      {"Esc wanted by the control", plain(Key::Escape), {edit, true}, act(KeyActionKind::PassOn)},
      {"Enter wanted by the control", plain(Key::Enter), {edit, true},
       act(KeyActionKind::PassOn)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyAction got = decideKey(w, live, c.press, c.focused);
    EXPECT_EQ(got.kind, c.expected.kind);
    EXPECT_EQ(got.entry, c.expected.entry);
  }
}

// A window that has what the main window lacks: default buttons and mnemonics.
constexpr ControlStyle defaultStyle{.defaultButton = true};
// Actions and focus use positions, which are one less than the ids: the button named default has
// id 3 and position 2. Two buttons have the default style, so that the tests can tell whether a
// disabled one is skipped. In the label's text only the N is marked, as a doubled ampersand marks
// no character.
constexpr std::array<ControlDescription, 7> otherEntries{{
    {1, ControlKind::Window, "", "", {}, true, false, false, 0},
    {2, ControlKind::Button, "plain", "&Go", {}, true, false, true, 0},
    {3, ControlKind::Button, "default", "O&K", {}, true, false, true, 0, defaultStyle},
    {4, ControlKind::Label, "label", "&Name && &&x", {}, true, false, false, 0},
    {5, ControlKind::EditBox, "edit", "", {}, true, false, true, 0},
    {6, ControlKind::Button, "disabled", "&Delete", {}, true, true, true, 0, defaultStyle},
    {7, ControlKind::Button, "hidden", "&Help", {}, false, false, true, 0},
}};
constexpr WindowDescription otherWindow{1, otherEntries, {}, false, false};
// Differs from otherWindow only in the last flag, which makes Enter move the focus on unless an
// enabled default button has it.
constexpr WindowDescription movingWindow{1, otherEntries, {}, false, true};

TEST(KeyDecision, EnterDefaultButtonsAndMnemonics) {
  std::array<LiveControlState, 7> live{};
  live.fill({true, true});
  // Positions 5 and 6 are the buttons named disabled and hidden. The live states are set to agree
  // with their descriptions.
  live[5].enabled = false;
  live[6].visible = false;
  struct Case {
    const char* name;
    const WindowDescription* window;
    KeyPress press;
    std::size_t focused;
    KeyAction expected;
  };
  // Alt+N finds the label at position 3, which cannot take the focus, so the edit box after it at
  // position 4 gets it. Alt+D and Alt+H do match a mnemonic, but their buttons cannot be clicked:
  // the answer is Nothing, whereas Alt+X matches none and is passed on.
  const Case cases[] = {
      {"Enter on the default button", &otherWindow, plain(Key::Enter), 2,
       act(KeyActionKind::ClickButton, 2)},
      {"Enter elsewhere clicks the first enabled default", &otherWindow, plain(Key::Enter), 4,
       act(KeyActionKind::ClickButton, 2)},
      {"Enter on a disabled default button", &otherWindow, plain(Key::Enter), 5,
       act(KeyActionKind::ClickButton, 2)},
      {"Enter moves the focus", &movingWindow, plain(Key::Enter), 4,
       act(KeyActionKind::FocusNext)},
      {"Enter moving, but on the default button", &movingWindow, plain(Key::Enter), 2,
       act(KeyActionKind::ClickButton, 2)},
      {"Esc without Esc-closes", &otherWindow, plain(Key::Escape), 1, act(KeyActionKind::PassOn)},
      {"Alt+G clicks", &otherWindow, alt('G'), 4, act(KeyActionKind::ClickButton, 1)},
      {"Alt+k, case ignored", &otherWindow, alt('k'), 4, act(KeyActionKind::ClickButton, 2)},
      {"Alt+N on a label focuses the next control", &otherWindow, alt('N'), 1,
       act(KeyActionKind::FocusControl, 4)},
      {"&& marks nothing", &otherWindow, alt('X'), 1, act(KeyActionKind::PassOn)},
      {"Alt+D on a disabled button", &otherWindow, alt('D'), 1, act(KeyActionKind::Nothing)},
      {"Alt+H on a hidden button", &otherWindow, alt('H'), 1, act(KeyActionKind::Nothing)},
      {"Ctrl+Alt+G", &otherWindow, {.key = Key::Character, .character = 'G', .ctrl = true,
       .alt = true}, 1, act(KeyActionKind::PassOn)},
      {"G without Alt", &otherWindow, {.key = Key::Character, .character = 'G'}, 1,
       act(KeyActionKind::PassOn)},
      {"Alt with a non-alphanumeric", &otherWindow, alt('&'), 1, act(KeyActionKind::PassOn)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The false means that the focused control does not want the key for itself.
    const KeyAction got = decideKey(*c.window, live, c.press, {c.focused, false});
    EXPECT_EQ(got.kind, c.expected.kind);
    EXPECT_EQ(got.entry, c.expected.entry);
  }
}

// Enter falls back to Nothing once both default buttons are disabled. The focus is on the plain
// button at position 1, which shows that Enter does not click a button merely because it is
// focused.
TEST(KeyDecision, NoDefaultButtonWhenAllAreDisabled) {
  std::array<LiveControlState, 7> live{};
  live.fill({true, true});
  live[2].enabled = false;
  live[5].enabled = false;
  EXPECT_EQ(decideKey(otherWindow, live, plain(Key::Enter), {1, false}),
            act(KeyActionKind::Nothing));
  // Without live state nothing counts as enabled.
  EXPECT_EQ(decideKey(otherWindow, {}, plain(Key::Enter), {2, false}),
            act(KeyActionKind::Nothing));
}

}  // namespace
}  // namespace varobel
