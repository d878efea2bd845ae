// A live main window made from its description in this process, for the window tests.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>

#include "ui/runtime.h"
#include "ui/window.h"
#include "ui/window_description.h"

namespace varobel {

// Clicks on the buttons of countingDescription, counted.
inline int guessClicks = 0;
inline int nextClicks = 0;
inline void countGuess() { ++guessClicks; }
inline void countNext() { ++nextClicks; }

inline constexpr std::array<EventBinding, 2> countingBindings{{
    {ids::guessButton, static_cast<std::int32_t>(ButtonEvent::Clicked), &countGuess},
    {ids::nextNumberButton, static_cast<std::int32_t>(ButtonEvent::Clicked), &countNext},
}};

// The main window as it is, with its buttons bound to counters instead of the game.
inline const WindowDescription& countingDescription() {
  static const WindowDescription description = [] {
    WindowDescription changed = mainWindowDescription();
    changed.bindings = countingBindings;
    return changed;
  }();
  return description;
}

class LiveWindowTest : public ::testing::Test {
 protected:
  // Builds from `description` (registered with the runtime, so that its events are delivered).
  void build(const WindowDescription& description) {
    ASSERT_TRUE(registerWindow(description));
    window = findRegisteredWindow(description.id);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(createWindow(*window));
  }
  void SetUp() override { build(mainWindowDescription()); }
  void TearDown() override {
    if (window != nullptr && IsWindow(main())) DestroyWindow(main());
  }

  HWND main() const { return reinterpret_cast<HWND>(window->liveHandles[0]); }
  std::size_t indexOf(ControlId id) const {
    const auto entries = window->description->entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].id == id) return i;
    }
    ADD_FAILURE() << "no entry " << id;
    return 0;
  }
  HWND control(ControlId id) const {
    return reinterpret_cast<HWND>(window->liveHandles[indexOf(id)]);
  }
  const ControlDescription& entry(ControlId id) const {
    return window->description->entries[indexOf(id)];
  }
  // Read as UTF-16, so that the expected texts are written down as the characters they are.
  static std::wstring textOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    const int length = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
  }

  RegisteredWindow* window = nullptr;
};

}  // namespace varobel
