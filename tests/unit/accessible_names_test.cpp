/*
 * Checks which roles and names accessibleAnnotations gives to the controls of a window. Each case
 * builds a list of control descriptions, annotationsOf turns the outcome into values that compare
 * by content, and the whole list is compared in order, so a missing, extra or misplaced annotation
 * fails as well. The last check runs the real main window's description through the same path.
 */
#include "ui/accessible_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace varobel {
namespace {

// An annotation as a test writes it down: the name's bytes, or none.
struct Expected {
  // Zero-based index into the described entries. The window takes index 0 in the cases that have
  // entries, so the first control is 1.
  std::size_t entry;
  AccessibleRole role;
  std::optional<std::string> name;
  friend bool operator==(const Expected&, const Expected&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Expected.
void PrintTo(const Expected& e, std::ostream* out) {
  *out << "{entry " << e.entry << ", "
       << (e.role == AccessibleRole::StaticText ? "static text" : "platform's role") << ", "
       << (e.name ? "\"" + *e.name + "\"" : std::string("no name")) << "}";
}

std::vector<Expected> annotationsOf(std::span<const ControlDescription> entries) {
  std::vector<Expected> result;
  const AccessibleAnnotations annotations = accessibleAnnotations(entries);
  for (const AccessibleAnnotation& a : annotations.view()) {
    // The name is copied while annotations is still alive, and null becomes nullopt, which keeps
    // it apart from an empty name.
    result.push_back({a.entry, a.role,
                      a.name != nullptr ? std::optional<std::string>(a.name) : std::nullopt});
  }
  return result;
}

ControlDescription of(ControlKind kind, const char* text) {
  return {1, kind, "", text, {}, true, false, kind != ControlKind::Label, 0};
}
const ControlDescription window = of(ControlKind::Window, "caption");
ControlDescription label(const char* text) { return of(ControlKind::Label, text); }
const ControlDescription edit = of(ControlKind::EditBox, "");
const ControlDescription button = of(ControlKind::Button, "button");

constexpr AccessibleRole staticText = AccessibleRole::StaticText;
constexpr AccessibleRole platforms = AccessibleRole::PlatformDefault;

TEST(AccessibleAnnotations, LabelsAreStaticTextAndNameTheEditBoxAfterThem) {
  // 请输入一个0-100之间的数
  const std::string prompt =
      "\xC7\xEB\xCA\xE4\xC8\xEB\xD2\xBB\xB8\xF6" "0-100" "\xD6\xAE\xBC\xE4\xB5\xC4\xCA\xFD";
  struct Case {
    const char* name;
    std::vector<ControlDescription> entries;
    std::vector<Expected> expected;
  };
  // Entries not listed as expected must get no annotation at all. The last case has nine entries:
  // the label at index 7 is still annotated, the edit box at index 8 is not.
  const Case cases[] = {
      {"the nearest label before each edit box names it",
       {window, label("a"), edit, label("b"), button, edit},
       {{1, staticText, "a"}, {2, platforms, "a"}, {3, staticText, "b"}, {5, platforms, "b"}}},
      {"an edit box before any label keeps the platform's name",
       {window, edit, label("a"), button},
       {{2, staticText, "a"}}},
      {"a label without text names nothing, not even through an earlier label",
       {window, label("a"), label(""), edit, label(nullptr), edit},
       {{1, staticText, "a"}, {2, staticText, std::nullopt}, {4, staticText, std::nullopt}}},
      {"the window and buttons keep what the platform gives them",
       {window, button, button}, {}},
      {"no entries", {}, {}},
      {"only the first maxWindowEntries count",
       {window, label("a"), button, button, button, button, button, label("b"), edit},
       {{1, staticText, "a"}, {7, staticText, "b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(annotationsOf(c.entries), c.expected);
  }
  SCOPED_TRACE("the main window");
  // Entry 2 gets no annotation, yet the prompt at 1 still names entry 3.
  EXPECT_EQ(annotationsOf(mainWindowDescription().entries),
            (std::vector<Expected>{{1, staticText, prompt}, {3, platforms, prompt}}));
}

}  // namespace
}  // namespace varobel
