/*
 * Checks decidePlace, which answers one event with the place a window goes to and the state to
 * pass in at the next event. A kept place is held against moves from outside, but only so far: the
 * same move is undone three times, while a fourth try, or a different move after an undo, wins and
 * ends the keeping. Each row brings its own starting state, so no row depends on another.
 */
#include "support/place_keep.h"

#include <gtest/gtest.h>

namespace varobel {
namespace {

using E = PlaceEvent;

constexpr PlaceKeepState unkept{};
// The members left out stay at their defaults, with no undo counted. Rows expecting {true, {10,
// 20}} rely on this too: showing the window anew must wipe an earlier undo.
constexpr PlaceKeepState keepingAt785x432{true, {785, 432}};
// Kept at (785, 432), the move to (785, 393) undone so many times.
constexpr PlaceKeepState undoneOnce{true, {785, 432}, {785, 393}, 1};
constexpr PlaceKeepState undoneTwice{true, {785, 432}, {785, 393}, 2};
// The last count that still keeps: the same move from here yields (785, 393) and unkept.
constexpr PlaceKeepState undoneThrice{true, {785, 432}, {785, 393}, 3};

TEST(PlaceKeep, EachEventInEachState) {
  struct Case {
    const char* name;
    PlaceKeepState before;
    PlaceEvent event;
    ScreenPoint at;
    ScreenPoint place;  // where the window goes
    PlaceKeepState after;
  };
  const Case cases[] = {
      {"shown anew: its place is kept", unkept, E::ShownAnew, {785, 432}, {785, 432},
       keepingAt785x432},
      {"shown anew again: the new place is kept", keepingAt785x432, E::ShownAnew, {10, 20},
       {10, 20}, {true, {10, 20}}},
      {"shown anew after an undo: kept afresh", undoneOnce, E::ShownAnew, {10, 20}, {10, 20},
       {true, {10, 20}}},
      {"moved up by the title's height: undone, still kept", keepingAt785x432, E::MovedOutside,
       {785, 393}, {785, 432}, undoneOnce},
      {"moved sideways: undone too", keepingAt785x432, E::MovedOutside, {800, 432}, {785, 432},
       {true, {785, 432}, {800, 432}, 1}},
      {"the same move again: undone again", undoneOnce, E::MovedOutside, {785, 393}, {785, 432},
       undoneTwice},
      {"the same move a third time: undone", undoneTwice, E::MovedOutside, {785, 393},
       {785, 432}, undoneThrice},
      {"the same move a fourth time: the window manager's place, let go", undoneThrice,
       E::MovedOutside, {785, 393}, {785, 393}, unkept},
      {"another move after one undone: goes, let go", undoneOnce, E::MovedOutside, {900, 500},
       {900, 500}, unkept},
      {"moved to where it is kept: still kept", keepingAt785x432, E::MovedOutside, {785, 432},
       {785, 432}, keepingAt785x432},
      {"moved to where it is kept after an undo: still kept", undoneOnce, E::MovedOutside,
       {785, 432}, {785, 432}, undoneOnce},
      {"moved while nothing is kept: goes there", unkept, E::MovedOutside, {785, 393}, {785, 393},
       unkept},
      {"settled: let go", keepingAt785x432, E::Settled, {0, 0}, {0, 0}, unkept},
      {"settled after an undo: let go", undoneTwice, E::Settled, {0, 0}, {0, 0}, unkept},
      {"settled while nothing is kept", unkept, E::Settled, {0, 0}, {0, 0}, unkept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlaceDecision d = decidePlace(c.before, c.event, c.at);
    EXPECT_EQ(d.place, c.place);
    // Checked beside the place because a wrong count shows only later: after one undo or two, the
    // same move gets the same place.
    EXPECT_EQ(d.state, c.after);
  }
}

}  // namespace
}  // namespace varobel
