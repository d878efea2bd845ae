/*
 * Drives event delivery, the window registry, shutdown and the checks on descriptions with a small
 * window described here, without creating a real one: live handles are plain numbers. The fixture
 * resets the shared runtime state and registers the description before each of its tests. Handlers
 * append to one list, from which a test reads what ran and in which order. The tests of
 * descriptions and of folder paths stand outside the fixture and need none of that state.
 */
#include "ui/runtime.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window_description.h"
#include "ui_services_double.h"

namespace varobel {
namespace {

constexpr ControlId testWindow = 0x52010077;
constexpr ControlId testEntry = 0x06010077;
constexpr ControlId testButton = 0x16010071;
constexpr ControlId testEdit = 0x16010072;

// Bindings hold plain function pointers, which cannot capture anything, so the handlers report
// through this list at namespace scope.
std::vector<std::string> ran;
void onCreated() { ran.push_back("created"); }
void onClicked() { ran.push_back("clicked"); }
void onRelease() { ran.push_back("release"); }

// A fresh click event for the button while the handler runs; it must not be delivered.
void fireClickFromRelease() {
  ran.push_back("release");
  EventRecord click{testWindow, testButton, static_cast<std::int32_t>(ButtonEvent::Clicked)};
  // If the click did get through, onClicked would add its own entry before this one, so the list
  // would show the delivery twice over.
  if (fireEvent(click)) ran.push_back("delivered during shutdown");
}

// The window's own entry has to come first; a description with another kind at index 0 is rejected
// below.
constexpr ControlDescription windowEntry{
    testEntry, ControlKind::Window, "", "caption", {0, 0, 100, 50}, true, false, false, 0};
constexpr ControlDescription buttonEntry{
    testButton, ControlKind::Button, "b", "go", {1, 1, 10, 10}, true, false, true, 0};
constexpr ControlDescription editEntry{
    testEdit, ControlKind::EditBox, "e", "", {1, 20, 10, 10}, true, false, true, 0};

constexpr std::array<ControlDescription, 3> entries{windowEntry, buttonEntry, editEntry};
constexpr std::array<EventBinding, 3> bindings{{
    {testEntry, static_cast<std::int32_t>(WindowEvent::Created), &onCreated},
    {testButton, static_cast<std::int32_t>(ButtonEvent::Clicked), &onClicked},
    {testEdit, static_cast<std::int32_t>(ButtonEvent::Clicked), nullptr},  // binds nothing
}};
constexpr WindowDescription description{testWindow, entries, bindings, true, false};

class Runtime : public ::testing::Test {
 protected:
  void SetUp() override {
    // Holds, the release hook and the loop flag live in this shared state, so what one test leaves
    // behind would change event delivery in the next.
    runtimeState() = RuntimeState{};
    doubles::oleUninitialiseCalls = 0;
    ran.clear();
    ASSERT_TRUE(registerWindow(description));
  }
  void TearDown() override { runtimeState() = RuntimeState{}; }

  static bool fire(ControlId window, ControlId entry, std::int32_t event) {
    // The record starts with a result already set, so the check below shows that fireEvent clears
    // it, whether or not a handler is found.
    EventRecord record{window, entry, event, true, 7};
    const bool delivered = fireEvent(record);
    EXPECT_FALSE(record.hasResult);
    return delivered;
  }
  // The literal 0 has to equal ButtonEvent::Clicked, the event number under which the button is
  // bound.
  static bool fireClick() { return fire(testWindow, testButton, 0); }
};

TEST_F(Runtime, DeliversABoundEventAtOnce) {
  EXPECT_TRUE(fire(testWindow, testEntry, static_cast<std::int32_t>(WindowEvent::Created)));
  EXPECT_TRUE(fireClick());
  EXPECT_EQ(ran, (std::vector<std::string>{"created", "clicked"}));
}

// The lookup can fail at the window, at the entry, at the event number or at a null handler, and
// each of these must report that nothing was delivered.
TEST_F(Runtime, FindsNoHandlerForUnboundOrUnknownEvents) {
  struct Case {
    ControlId window, entry;
    std::int32_t event;
  } const cases[] = {
      {testWindow, testEntry, static_cast<std::int32_t>(WindowEvent::Moved)},
      {testWindow, testEntry, static_cast<std::int32_t>(WindowEvent::CloseQuery)},
      {testWindow, testEdit, 0},    // a binding without a handler
      {testWindow, 0x16019999, 0},  // no such entry
      {0x52019999, testButton, 0},  // no such window
  };
  for (const Case& c : cases) EXPECT_FALSE(fire(c.window, c.entry, c.event)) << c.entry;
  EXPECT_TRUE(ran.empty());
}

TEST_F(Runtime, HoldsEventsUntilEveryHoldIsResumed) {
  holdEvents();
  holdEvents();
  EXPECT_FALSE(fireClick());
  resumeEvents();
  EXPECT_FALSE(fireClick());
  resumeEvents();
  EXPECT_TRUE(fireClick());
  // If this surplus resume took the depth to -1, the next hold would only bring it back to 0 and
  // the click after it would be delivered.
  resumeEvents();  // never below zero
  EXPECT_EQ(runtimeState().eventHoldDepth, 0);
  holdEvents();
  EXPECT_FALSE(fireClick());
  EXPECT_EQ(ran, std::vector<std::string>{"clicked"});
}

// The first shutdown clears the hook and the OLE flag, which leaves the second with nothing to run
// or uninitialise. Events stay undeliverable afterwards, although the window was registered and
// bound.
TEST_F(Runtime, ShutdownRunsTheHookAndUninitialisesOleOnceHoweverOftenCalled) {
  runtimeState().oleInitialised = true;
  setReleaseHook(onCreated);
  setReleaseHook(onRelease);  // the later hook replaces the earlier one
  shutdownRuntime();
  shutdownRuntime();
  { RuntimeState other; }  // another record's end does not shut the program down
  EXPECT_EQ(ran, std::vector<std::string>{"release"});
  EXPECT_EQ(doubles::oleUninitialiseCalls, 1);
  EXPECT_FALSE(runtimeState().oleInitialised);
  EXPECT_EQ(runtimeState().releaseHook, nullptr);
  EXPECT_FALSE(fireClick());
}

TEST_F(Runtime, NothingIsDeliveredFromTheReleaseHook) {
  setReleaseHook(fireClickFromRelease);
  shutdownRuntime();
  EXPECT_EQ(ran, std::vector<std::string>{"release"});
}

TEST_F(Runtime, ForgettingTheLastLoadedWindowMakesTheQuitDueOnceTheLoopRuns) {
  RegisteredWindow& window = *findRegisteredWindow(testWindow);
  // Forgetting the window's handle wipes the whole record, so the handles and the loaded flag have
  // to be set again before the second round.
  const auto load = [&window] {
    window.liveHandles[0] = 0x1000;
    window.liveHandles[1] = 0x1010;
    window.loaded = true;
  };
  load();
  // Slot 0 holds the window's own handle. Forgetting it also drops the controls' handles, and the
  // return value says whether the program should now quit, which needs messageLoopEntered to be
  // set.
  EXPECT_FALSE(forgetLiveWindow(0x1000));  // the loop has not been entered yet
  EXPECT_FALSE(window.loaded);
  EXPECT_EQ(window.liveHandles[1], 0u);

  load();
  runtimeState().messageLoopEntered = true;
  EXPECT_FALSE(forgetLiveWindow(0x2000));  // not one of ours
  // Zero marks a slot without a handle, such as that of the edit box, which load leaves alone. It
  // must not match such a slot and unload the window.
  EXPECT_FALSE(forgetLiveWindow(0));
  EXPECT_TRUE(isLoadedAndAlive(window));
  EXPECT_TRUE(forgetLiveWindow(0x1000));
  EXPECT_FALSE(isLoadedAndAlive(window));
  EXPECT_EQ(findRegisteredWindowByHandle(0x1000), nullptr);
}

// Registering the same id again starts a fresh record, so the loaded flag is gone. A description
// with another id is refused while the single place is taken.
TEST_F(Runtime, RegistryKeepsOneWindowAndReplacesItById) {
  EXPECT_EQ(findRegisteredWindow(testWindow)->description, &description);
  EXPECT_EQ(findRegisteredWindow(ids::mainWindow), nullptr);
  findRegisteredWindow(testWindow)->loaded = true;
  EXPECT_TRUE(registerWindow(description));
  EXPECT_FALSE(findRegisteredWindow(testWindow)->loaded);
  EXPECT_FALSE(registerWindow(mainWindowDescription()));  // no room for a second window
  EXPECT_EQ(entryIndex(*findRegisteredWindow(testWindow), testEdit), 2);
  EXPECT_EQ(entryIndex(*findRegisteredWindow(testWindow), 0x16019999), -1);
}

TEST(ReadableDescription, AcceptsTheMainWindow) {
  EXPECT_TRUE(isReadableDescription(mainWindowDescription()));
  EXPECT_TRUE(isReadableDescription(description));
}

TEST(ReadableDescription, RejectsBrokenDescriptions) {
  using Entries = std::array<ControlDescription, 3>;
  // Starts from a copy of the valid entries and changes one field, so that everything else in the
  // description stays as in the accepted case.
  const auto with = [](std::size_t index, auto change) {
    Entries changed = entries;
    change(changed[index]);
    return changed;
  };
  const Entries broken[] = {
      with(0, [](ControlDescription& e) { e.kind = ControlKind::Button; }),
      with(1, [](ControlDescription& e) { e.kind = ControlKind::Window; }),
      with(1, [](ControlDescription& e) { e.kind = static_cast<ControlKind>(9); }),
      with(2, [](ControlDescription& e) { e.id = testButton; }),
      with(2, [](ControlDescription& e) { e.text = nullptr; }),
      with(1, [](ControlDescription& e) { e.name = nullptr; }),
      with(1, [](ControlDescription& e) { e.geometry.width = -1; }),
      with(0, [](ControlDescription& e) { e.geometry.height = -5; }),
  };
  for (const Entries& e : broken) {
    EXPECT_FALSE(isReadableDescription({testWindow, e, bindings, true, false}));
  }

  // The remaining cases break the description as a whole: no entries, one entry more than a
  // registered window can hold, a binding whose id belongs to no entry, and a window id of zero.
  const std::array<ControlDescription, RegisteredWindow::maxEntries + 1> tooMany{};
  const EventBinding strayBinding[] = {{0x16019999, 0, &onClicked}};
  EXPECT_FALSE(isReadableDescription({testWindow, {}, {}, true, false}));
  EXPECT_FALSE(isReadableDescription({testWindow, tooMany, {}, true, false}));
  EXPECT_FALSE(isReadableDescription({testWindow, entries, strayBinding, true, false}));
  EXPECT_FALSE(isReadableDescription({0, entries, bindings, true, false}));
}

// folderOfPath returns a length, not a string. For C:\games\varobel.exe the last backslash is at
// index 8, which gives 8 and leaves it out. For C:\varobel.exe it is at index 2 and is kept, which
// gives 3. Without a backslash the length is 0.
TEST(FolderOfPath, SplitsAtTheLastBackslashAndKeepsARootsOwn) {
  struct Case {
    std::u16string_view path;
    std::u16string_view folder;
  } const cases[] = {
      {u"C:\\games\\varobel.exe", u"C:\\games"},
      {u"C:\\varobel.exe", u"C:\\"},  // "C:" alone would be the drive's current folder
      {u"\\\\?\\C:\\varobel.exe", u"\\\\?\\C:\\"},
      {u"\\\\server\\share\\varobel.exe", u"\\\\server\\share"},
      {u"\\varobel.exe", u"\\"},
      {u"varobel.exe", u""},
      {u"", u""},
      // 表 is 0x95 0x5C in code page 932: in UTF-16 no part of a character is a backslash.
      {u"C:\\\u8868\\a.exe", u"C:\\\u8868"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(cases[i].path.substr(0, folderOfPath(cases[i].path)) == cases[i].folder)
        << "case " << i;
  }
}

}  // namespace
}  // namespace varobel
