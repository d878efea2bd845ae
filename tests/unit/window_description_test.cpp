/*
 * Checks the built-in description of the main window: its caption, and the links between its
 * entries and event bindings. Bindings refer to entries by id alone, so a mistyped or repeated id
 * would compile and show up only as an event that finds no handler or the wrong one.
 */
#include "ui/window_description.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace varobel {
namespace {

TEST(MainWindowDescription, CaptionIsTheAuthorThenTwoSpacesThenTheContactLine) {
  const std::string caption = mainWindowDescription().entries[0].text;
  const std::string contact = contactLine();
  EXPECT_EQ(caption, "Varobel by Quendal  " + contact);
  // The colon takes two bytes in this encoding, hence the + 2 below: there must be text both
  // before it and after it.
  const std::size_t colon = contact.find("\xA3\xBA");  // full-width colon
  ASSERT_NE(colon, std::string::npos);
  EXPECT_GT(colon, 0u);
  EXPECT_LT(colon + 2, contact.size());
}

TEST(MainWindowDescription, EntriesAndBindingsHangTogether) {
  const WindowDescription& w = mainWindowDescription();
  ASSERT_FALSE(w.entries.empty());
  EXPECT_EQ(w.entries[0].kind, ControlKind::Window);
  std::set<ControlId> seen;
  for (const ControlDescription& e : w.entries) {
    EXPECT_TRUE(seen.insert(e.id).second) << "duplicate id " << e.id;
    EXPECT_NE(e.text, nullptr);
    EXPECT_NE(e.name, nullptr);
    // Entries are compared by address, so just the first one, the window itself, is exempt from
    // this check.
    if (&e != &w.entries[0]) {
      EXPECT_NE(e.kind, ControlKind::Window);
    }
  }
  for (const EventBinding& b : w.bindings) {
    EXPECT_NE(b.handler, nullptr);
    const ControlDescription* entry = nullptr;
    for (const ControlDescription& e : w.entries) {
      if (e.id == b.entry) entry = &e;
    }
    // This has to stop the test, because the lines below read the entry's kind through the
    // pointer.
    ASSERT_NE(entry, nullptr) << "binding names no entry: " << b.entry;
    // Only the events that this window's kinds raise: the window's Created, a button's Clicked.
    const bool known = (entry->kind == ControlKind::Window &&
                        b.event == static_cast<std::int32_t>(WindowEvent::Created)) ||
                       (entry->kind == ControlKind::Button &&
                        b.event == static_cast<std::int32_t>(ButtonEvent::Clicked));
    EXPECT_TRUE(known) << "entry " << b.entry << " event " << b.event;
  }
}

}  // namespace
}  // namespace varobel
