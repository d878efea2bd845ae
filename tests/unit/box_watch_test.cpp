/*
 * Checks decideBoxWatch, which takes a state and an event and returns the actions to carry out
 * together with the next state. The first test feeds it single events from chosen states and
 * checks both halves of the answer. The second plays whole rounds, handing each returned state to
 * the next call, and checks the actions at each step and the state at the end.
 */
#include "support/box_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace varobel {
namespace {

using E = BoxEvent;

// Actions spelt out by name, so that each case says what it expects.
struct Act {
  // Order matters: the constants and cases below fill these by position, and five bools that swap
  // places still compile.
  bool raiseBox, activateBox, showWindowAnew, raiseWindow, handBack;
};
BoxActions actions(Act a) {
  return {a.raiseBox, a.activateBox, a.showWindowAnew, a.raiseWindow, a.handBack};
}
constexpr Act none{false, false, false, false, false};
constexpr Act raise{true, false, false, false, false};
constexpr Act raiseAndActivate{true, true, false, false, false};

// ProgramLeft sets the first flag. The second is set by an activation from outside that arrives
// while the first is set.
constexpr BoxWatchState fresh{false, false};
constexpr BoxWatchState left{true, false};
constexpr BoxWatchState broughtBack{true, true};

TEST(BoxWatch, EachEventInEachState) {
  struct Case {
    const char* name;
    BoxWatchState before;
    BoxEvent event;
    Act expected;
    BoxWatchState after;
  };
  // The same activation from outside asks for nothing in fresh, where it is the box opening, but
  // raises the box once the player has left. Hiding keeps the state because closing still depends
  // on it: from left, closing raises the window, while from broughtBack hiding has already asked
  // to show the window anew and closing asks for nothing. Closing resets both flags from all three
  // states.
  const Case cases[] = {
      {"the player goes to another program", fresh, E::ProgramLeft, none, left},
      {"and again, after a window manager brought the box back", broughtBack, E::ProgramLeft,
       none, broughtBack},
      {"the box opens and activates", fresh, E::BoxActivatedFromOutside, none, fresh},
      {"a window manager brings the box back", left, E::BoxActivatedFromOutside, raise,
       broughtBack},
      {"and again", broughtBack, E::BoxActivatedFromOutside, raise, broughtBack},
      {"the program itself activated the box", left, E::BoxActivatedByProgram, none, left},
      {"the program activated it before the player left", fresh, E::BoxActivatedByProgram, none,
       fresh},
      {"a click on the waiting window", fresh, E::WaitingWindowClicked, raiseAndActivate, fresh},
      {"a click after the player left", left, E::WaitingWindowClicked, raiseAndActivate, left},
      {"a click after a window manager brought it back", broughtBack, E::WaitingWindowClicked,
       raiseAndActivate, broughtBack},
      {"a raise of the waiting window", fresh, E::WaitingWindowRaised, raise, fresh},
      {"a raise after the player left", left, E::WaitingWindowRaised, raise, left},
      {"the box hides, the player never left", fresh, E::BoxHiding,
       {false, false, false, false, true}, fresh},
      {"the box hides, the player left and clicked back", left, E::BoxHiding,
       {false, false, false, false, true}, left},
      {"the box hides after a window manager brought it back", broughtBack, E::BoxHiding,
       {false, false, true, false, true}, broughtBack},
      {"closed, the player never left", fresh, E::BoxClosed, none, fresh},
      {"closed after the player left and clicked back", left, E::BoxClosed,
       {false, false, false, true, false}, fresh},
      {"closed after a window manager brought it back", broughtBack, E::BoxClosed, none, fresh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BoxDecision d = decideBoxWatch(c.before, c.event);
    // EXPECT rather than ASSERT, so a wrong action does not hide a wrong next state.
    EXPECT_EQ(d.actions, actions(c.expected));
    EXPECT_EQ(d.state, c.after);
  }
}

// What each desktop tells the program as the player leaves the box and comes back, in the order
// it tells it (measured under Wine 8), and what the watch must do at each.
TEST(BoxWatch, RoundsAsTheDesktopsTellThem) {
  struct Step {
    BoxEvent event;
    Act expected;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the openbox round the second step sets both flags, and they stay set until hiding, which
  // therefore shows the window anew. In the plain X round no activation from outside comes, so
  // only the first flag is set: hiding just hands back, and closing raises the window.
  const Case cases[] = {
      {"openbox: caption click, client area click, activation of the window, closed",
       {{E::ProgramLeft, none},
        {E::BoxActivatedFromOutside, raise},  // the caption: only the box's activation comes
        {E::ProgramLeft, none},
        {E::BoxActivatedFromOutside, raise},  // the client area: the activation, then the click
        {E::WaitingWindowClicked, raiseAndActivate},
        {E::BoxActivatedByProgram, none},
        {E::ProgramLeft, none},
        {E::BoxActivatedFromOutside, raise},
        {E::BoxHiding, {false, false, true, false, true}},
        {E::BoxClosed, none}}},
      {"plain X or a virtual desktop: clicks only, closed",
       {{E::ProgramLeft, none},
        {E::WaitingWindowClicked, raiseAndActivate},
        {E::BoxActivatedByProgram, none},
        {E::ProgramLeft, none},
        {E::WaitingWindowClicked, raiseAndActivate},
        {E::BoxActivatedByProgram, none},
        {E::BoxHiding, {false, false, false, false, true}},
        {E::BoxClosed, {false, false, false, true, false}}}},
      {"the player never leaves",
       {{E::BoxActivatedFromOutside, none},
        {E::BoxHiding, {false, false, false, false, true}},
        {E::BoxClosed, none}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This start must behave like fresh: the last round opens with an activation from outside and
    // expects no action.
    BoxWatchState state{};
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // The same event can occur several times in a round, so the index tells which step failed.
      SCOPED_TRACE(i);
      const BoxDecision d = decideBoxWatch(state, c.steps[i].event);
      EXPECT_EQ(d.actions, actions(c.steps[i].expected));
      // The round goes on after a failed step with the state actually returned, so one wrong
      // transition can make later steps fail too.
      state = d.state;
    }
    EXPECT_EQ(state, BoxWatchState{}) << "a closed box leaves nothing for the next one";
  }
}

}  // namespace
}  // namespace varobel
