/*
 * Checks decideRestore, which takes a state, an event and the Wine version, and answers with two
 * requests, showAnew and restoreAnew, and the next state. The first test takes single events from
 * named states, the next two hold the state fixed and vary the version, and the last passes each
 * returned state into the next call, as a whole restore does. No step here expects both requests
 * at once, and the Windows rows expect neither.
 */
#include "support/restore_step.h"

#include <gtest/gtest.h>

#include <vector>

namespace varobel {
namespace {

using E = RestoreEvent;

constexpr RestoreWatchState shown{false, false};
constexpr RestoreWatchState minimised{true, false};
// SC_RESTORE clears the first flag as it sets the second, so the OpenQueried that follows does not
// ask for restoreAnew and the final Restored does not ask for showAnew.
constexpr RestoreWatchState restoringByCommand{false, true};
// Here the first flag stays set while the step's own restore is in hand. The second flag is what
// keeps the repeated OpenQueried from asking for yet another restore.
constexpr RestoreWatchState restoringAnew{true, true};

TEST(RestoreStep, EachEventInEachStateOnEachPlatform) {
  struct Case {
    const char* name;
    const char* wine;  // nullptr: Windows
    RestoreWatchState before;
    RestoreEvent event;
    bool showAnew;
    bool restoreAnew;
    RestoreWatchState after;
  };
  // Restored asks for showAnew only from {true, false} under Wine. With "10.0" the same event from
  // {true, true}, {false, true} or {false, false} asks for nothing, and neither does {true, false}
  // on Windows.
  const Case cases[] = {
      {"minimised, Wine 8", "8.0", shown, E::Minimised, false, false, minimised},
      {"minimised, Windows", nullptr, shown, E::Minimised, false, false, minimised},
      {"minimised while its own restore was in hand", "10.0", restoringAnew, E::Minimised, false,
       false, minimised},
      {"SC_RESTORE, Wine 8: the window would vanish", "8.0", minimised, E::RestoreCommand,
       false, false, restoringByCommand},
      {"SC_RESTORE, Wine 10: the keys would go nowhere", "10.0", minimised, E::RestoreCommand,
       true, false, restoringByCommand},
      {"SC_RESTORE, Windows", nullptr, minimised, E::RestoreCommand, false, false,
       restoringByCommand},
      {"restore asked, Wine 8: let through", "8.0", minimised, E::OpenQueried, false, false,
       minimised},
      {"restore asked, Wine 10: the request would be merged away", "10.0", minimised,
       E::OpenQueried, false, true, restoringAnew},
      {"restore asked, Windows", nullptr, minimised, E::OpenQueried, false, false, minimised},
      {"restore asked by SC_RESTORE, Wine 10", "10.0", restoringByCommand, E::OpenQueried,
       false, false, restoringByCommand},
      {"restore asked again by the step itself, Wine 10", "10.0", restoringAnew, E::OpenQueried,
       false, false, restoringAnew},
      {"restored otherwise, Wine 8", "8.0", minimised, E::Restored, true, false, shown},
      {"restored without being asked, Wine 10", "10.0", minimised, E::Restored, true, false,
       shown},
      {"restored otherwise, Windows", nullptr, minimised, E::Restored, false, false, shown},
      {"restored by the step itself, Wine 10", "10.0", restoringAnew, E::Restored, false, false,
       shown},
      {"restored by SC_RESTORE", "10.0", restoringByCommand, E::Restored, false, false, shown},
      {"a new size of a window that was not minimised", "10.0", shown, E::Restored, false,
       false, shown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RestoreDecision d = decideRestore(c.before, c.event, c.wine);
    EXPECT_EQ(d.showAnew, c.showAnew);
    EXPECT_EQ(d.restoreAnew, c.restoreAnew);
    EXPECT_EQ(d.state, c.after);
  }
}

// The leading number has to be compared as a number: as text, "8.0" would sort after "10.0" and be
// taken. A suffix does no harm, as "10.0-rc2" shows, but the digits must come first.
TEST(RestoreStep, AfterRestoreCommandByWineVersion) {
  struct Case {
    const char* version;
    bool showAnew;
  };
  const Case cases[] = {
      {"8.0", false},   {"8.0.2", false}, {"9.0", false},  // 9: not measured, so not taken
      {"9.22", false},  {"10.0", true},   {"10.0-rc2", true}, {"11.5", true},
      {"100.0", true},
      {"", false},  // unreadable versions
      {"wine-10.0", false}, {"x", false}, {"123456.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(decideRestore(minimised, E::RestoreCommand, c.version).showAnew, c.showAnew);
  }
}

// The other request, on another event, starts at the same version as showAnew above. Moving the
// bound for one of them alone makes one of these two tests fail.
TEST(RestoreStep, DeclinedRestoreByWineVersion) {
  struct Case {
    const char* version;
    bool restoreAnew;
  };
  const Case cases[] = {
      {"8.0", false}, {"9.22", false}, {"10.0", true}, {"10.0-rc2", true}, {"11.5", true},
      {"", false},    {"x", false},    {"123456.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(decideRestore(minimised, E::OpenQueried, c.version).restoreAnew, c.restoreAnew);
  }
}

// The messages of whole restores, as each Wine tells them, and what the step does at each.
TEST(RestoreStep, RestoresAsEachWineTellsThem) {
  struct Step {
    RestoreEvent event;
    bool showAnew;
    // Defaults to false so that a step names it only where a restore is declined and asked for
    // again.
    bool restoreAnew = false;
  };
  struct Case {
    const char* name;
    const char* wine;
    std::vector<Step> steps;
  };
  // In the last walk OpenQueried turns {true, false} into {true, true}, SC_RESTORE turns that into
  // {false, true} with showAnew, and Restored ends at {false, false}. The first table has no row
  // for SC_RESTORE from {true, true}, so this walk alone covers it.
  const Case cases[] = {
      {"Wine 8: by the window manager, then by another program",
       "8.0",
       {{E::Minimised, false}, {E::RestoreCommand, false}, {E::OpenQueried, false},
        {E::Restored, false}, {E::Minimised, false}, {E::OpenQueried, false},
        {E::Restored, true}}},
      {"Wine 10: by the window manager twice",
       "10.0",
       {{E::Minimised, false}, {E::RestoreCommand, true}, {E::OpenQueried, false},
        {E::Restored, false}, {E::Minimised, false}, {E::RestoreCommand, true},
        {E::OpenQueried, false}, {E::Restored, false}}},
      {"Wine 10: by another program, declined and done again through hidden, twice",
       "10.0",
       {{E::Minimised, false}, {E::OpenQueried, false, true}, {E::OpenQueried, false},
        {E::Restored, false}, {E::Minimised, false}, {E::OpenQueried, false, true},
        {E::OpenQueried, false}, {E::Restored, false}}},
      {"Wine 10: by another program, then by the window manager before the step's own",
       "10.0",
       {{E::Minimised, false}, {E::OpenQueried, false, true}, {E::RestoreCommand, true},
        {E::OpenQueried, false}, {E::Restored, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreWatchState state{};
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // The index tells apart steps with the same event, such as the two OpenQueried in a row.
      SCOPED_TRACE(i);
      const RestoreDecision d = decideRestore(state, c.steps[i].event, c.wine);
      EXPECT_EQ(d.showAnew, c.steps[i].showAnew);
      EXPECT_EQ(d.restoreAnew, c.steps[i].restoreAnew);
      state = d.state;
    }
    // A flag left set would carry over into the next minimise and restore, so each walk must end
    // with both cleared.
    EXPECT_EQ(state, shown);
  }
}

}  // namespace
}  // namespace varobel
