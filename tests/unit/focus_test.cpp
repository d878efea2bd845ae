/*
 * Checks the tab order worked out from a window description and the live visible and enabled
 * flags, and the step from one control to the next in it. An order is a list of positions in the
 * description, not of ids, and live states are matched to entries by the same positions. The
 * helpers translate between positions and ids, so that the cases can name controls.
 */
#include "ui/focus.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace varobel {
namespace {

// The entries must be the ones the order was worked out from, since each number in the order is
// used as an index into them without a check.
std::vector<ControlId> idsOf(std::span<const ControlDescription> entries,
                             const FocusOrder& order) {
  std::vector<ControlId> result;
  for (std::size_t i : order.view()) result.push_back(entries[i].id);
  return result;
}

std::array<LiveControlState, 5> allShown() {
  std::array<LiveControlState, 5> live{};
  live.fill({true, true});
  return live;
}

// Gives noEntry for an id that is not in the description. The cases below index the live array
// with the result directly, so they may name only ids that the main window has.
std::size_t indexOf(ControlId id) {
  const auto entries = mainWindowDescription().entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].id == id) return i;
  }
  return noEntry;
}

TEST(FocusOrder, MainWindowFollowsLiveVisibilityAndEnabledState) {
  struct Case {
    const char* name;
    // An id of 0 here or in disabled means that no control is changed.
    ControlId hidden;
    ControlId disabled;
    std::vector<ControlId> expected;
  };
  const Case cases[] = {
      {"all shown", 0, 0, {ids::guessButton, ids::editBox1, ids::nextNumberButton}},
      {"edit box hidden", ids::editBox1, 0, {ids::guessButton, ids::nextNumberButton}},
      {"guess button disabled", 0, ids::guessButton, {ids::editBox1, ids::nextNumberButton}},
      {"one hidden, one disabled", ids::nextNumberButton, ids::guessButton, {ids::editBox1}},
  };
  const auto entries = mainWindowDescription().entries;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto live = allShown();
    if (c.hidden != 0) live[indexOf(c.hidden)].visible = false;
    if (c.disabled != 0) live[indexOf(c.disabled)].enabled = false;
    EXPECT_EQ(idsOf(entries, focusOrder(entries, live)), c.expected);
  }
}

TEST(FocusOrder, SortsByTabOrderNumberWithTiesInReverseListOrder) {
  // Walking the list backwards gives f, e, b, a: the numbers must move a to the front and e
  // to the back, while f and b, tied at 0, keep the later entry first.
  const std::array<ControlDescription, 7> entries{{
      {1, ControlKind::Window, "", "", {}, true, false, true, 0},
      {2, ControlKind::Button, "a", "", {}, true, false, true, -3},
      {3, ControlKind::EditBox, "b", "", {}, true, false, true, 0},
      {4, ControlKind::Label, "c", "", {}, true, false, true, 0},    // a label never takes it
      {5, ControlKind::Button, "d", "", {}, true, false, false, 0},  // no tab stop
      {6, ControlKind::Button, "e", "", {}, true, false, true, 5},
      {7, ControlKind::Button, "f", "", {}, true, false, true, 0},
  }};
  std::array<LiveControlState, 7> live{};
  live.fill({true, true});
  // The ids in order are a (-3), f and b (both 0, later entry first) and e (5). The window entry
  // is left out although its tab stop flag is set.
  EXPECT_EQ(idsOf(entries, focusOrder(entries, live)), (std::vector<ControlId>{2, 7, 3, 6}));
}

TEST(FocusOrder, EntriesWithoutLiveStateCountAsHidden) {
  const auto entries = mainWindowDescription().entries;
  // Three states cover positions 0 to 2. The edit box and the guess button lie beyond them and
  // drop out, which leaves the next-number button at position 2.
  const std::array<LiveControlState, 3> live{{{true, true}, {true, true}, {true, true}}};
  EXPECT_EQ(idsOf(entries, focusOrder(entries, live)),
            (std::vector<ControlId>{ids::nextNumberButton}));
  EXPECT_TRUE(focusOrder(entries, {}).empty());
}

TEST(FocusOrder, NextAndPreviousWrapAround) {
  // These are positions, walked in the order 4, 3, 2. A current position outside the list, such as
  // 1, enters at the front going forward and at the back going backward.
  const std::vector<std::size_t> order{4, 3, 2};
  struct Case {
    std::size_t current;
    bool forward;
    std::size_t expected;
  };
  const Case cases[] = {
      {4, true, 3},  {3, true, 2},  {2, true, 4},         // Tab, back to the first
      {4, false, 2}, {2, false, 3}, {3, false, 4},        // Shift+Tab, round to the last
      {1, true, 4},  {1, false, 2}, {noEntry, true, 4},   // from outside the order
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nextInFocusOrder(order, c.current, c.forward), c.expected)
        << "from " << c.current << (c.forward ? " forward" : " backward");
  }
  EXPECT_EQ(nextInFocusOrder({}, 4, true), noEntry);
  const std::vector<std::size_t> single{3};
  EXPECT_EQ(nextInFocusOrder(single, 3, true), 3u);
  EXPECT_EQ(nextInFocusOrder(single, 3, false), 3u);
}

}  // namespace
}  // namespace varobel
