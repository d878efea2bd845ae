// Loading the start-up window and running the message loop, in this process.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "ui/runtime.h"
#include "ui/startup.h"
#include "ui/window_description.h"

namespace varobel {
namespace {

// These tests load the start-up window in this process, with its events bound to recorders, and
// run the message loop on it. Each recorder adds the event's name and the window's visibility at
// that moment to this list, which shows both the order of events and that they came before the
// window was shown. Nothing empties the list between tests, so the first three entries belong to
// the first load in the process.
std::vector<std::string> events;

HWND mainHandle() {
  return reinterpret_cast<HWND>(findRegisteredWindow(ids::mainWindow)->liveHandles[0]);
}

void record(const char* name) {
  events.push_back(std::string(name) + (IsWindowVisible(mainHandle()) ? " shown" : " hidden"));
}
void onCreated() { record("created"); }
void onMoved() { record("moved"); }
void onResized() { record("resized"); }

constexpr std::array<EventBinding, 3> recordingBindings{{
    {ids::mainWindowEntry, static_cast<std::int32_t>(WindowEvent::Created), &onCreated},
    {ids::mainWindowEntry, static_cast<std::int32_t>(WindowEvent::Moved), &onMoved},
    {ids::mainWindowEntry, static_cast<std::int32_t>(WindowEvent::Resized), &onResized},
}};

// The main window as it is, its events bound to recorders.
const WindowDescription& recordingDescription() {
  // Static, because a registered window refers to its description by pointer; the same object
  // serves every test here.
  static WindowDescription description = [] {
    WindowDescription changed = mainWindowDescription();
    changed.bindings = recordingBindings;
    return changed;
  }();
  return description;
}

TEST(StartupLoad, RaisesCreatedMovedResizedWhileHiddenThenShowsTheWindow) {
  initRuntime(recordingDescription());
  loadStartupWindow(ids::mainWindow);
  // Guards the range of three entries taken from the list below.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3),
            (std::vector<std::string>{"created hidden", "moved hidden", "resized hidden"}));
  EXPECT_TRUE(IsWindowVisible(mainHandle()));
  EXPECT_TRUE(findRegisteredWindow(ids::mainWindow)->loaded);
  EXPECT_EQ(runtimeState().eventHoldDepth, 0);
  EXPECT_TRUE(runtimeState().oleInitialised);
}

TEST(StartupLoad, ClosingTheWindowEndsTheLoopWithZero) {
  initRuntime(recordingDescription());
  loadStartupWindow(ids::mainWindow);
  // Kept in a local, so the same handle can be tested after the loop has ended.
  const HWND window = mainHandle();
  PostMessageA(window, WM_CLOSE, 0, 0);
  // A planted value: the 0 expected below must have been written by the run of the loop.
  runtimeState().exitCode = 99;
  runMessageLoop();
  EXPECT_TRUE(runtimeState().messageLoopEntered);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(runtimeState().exitCode, 0);
  EXPECT_FALSE(findRegisteredWindow(ids::mainWindow)->loaded);
}

TEST(StartupLoad, AQuitQueuedBeforeTheLoadStaysQueuedForTheLoop) {
  initRuntime(recordingDescription());
  // If loading the window fetched messages until the queue was empty, it would swallow this quit
  // and the 7 would be lost.
  PostQuitMessage(7);
  loadStartupWindow(ids::mainWindow);
  runMessageLoop();
  EXPECT_EQ(runtimeState().exitCode, 7);
  EXPECT_TRUE(IsWindow(mainHandle()));  // the loop ended before anything closed it
}

TEST(StartupLoad, TheLoopReturnsAtOnceWithoutALoadedWindow) {
  initRuntime(recordingDescription());
  // A marker in the thread's queue: a loop that fetched even one message would have taken it.
  PostMessageA(nullptr, WM_USER, 0, 0);
  runMessageLoop();
  EXPECT_TRUE(runtimeState().messageLoopEntered);
  MSG waiting;
  EXPECT_TRUE(PeekMessageA(&waiting, nullptr, WM_USER, WM_USER, PM_REMOVE));  // never fetched
}

}  // namespace
}  // namespace varobel
