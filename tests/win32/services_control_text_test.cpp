// readControlText and releaseText on a real EDIT control of a registered, loaded window.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "support/control_text.h"
#include "support/texts.h"
#include "ui/runtime.h"

namespace varobel {
namespace {

// These tests put text into a live control and check what readControlText hands back and what
// releaseText returns to the heap. The fixture makes a private heap the runtime's process heap,
// registers a two-entry window description and fills in real window handles, so that testWindow
// and testEdit lead to an actual EDIT control. Each test then compares the busy blocks of that
// heap with the count taken at the end of SetUp, so a leaked, shared or surplus block shows up as
// a wrong number.
constexpr ControlId testWindow = 0x52010055;
constexpr ControlId testEdit = 0x16010055;

// The order counts: SetUp stores the handles in liveHandles by the same index, 0 for the window
// and 1 for the edit box.
constexpr std::array<ControlDescription, 2> entries{{
    {0x06010055, ControlKind::Window, "", "", {0, 0, 300, 100}, true, false, false, 0},
    {testEdit, ControlKind::EditBox, "e", "", {10, 10, 200, 24}, true, false, true, 0},
}};
constexpr WindowDescription description{testWindow, entries, {}, true, false};

// How many blocks of the heap are in use.
int busyBlocks(HANDLE heap) {
  int busy = 0;
  // HeapWalk starts at the first block only when lpData is null, hence the zeroed entry.
  PROCESS_HEAP_ENTRY entry{};
  while (HeapWalk(heap, &entry)) busy += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0 ? 1 : 0;
  return busy;
}

class ControlText : public ::testing::Test {
 protected:
  void SetUp() override {
    // A heap of its own keeps the test framework's allocations out of the count. A maximum size of
    // 0 lets it grow, which the 80001-byte text needs.
    heap = HeapCreate(0, 0, 0);
    ASSERT_NE(heap, nullptr);
    // This has to come before the first read, or the copies would not land in the heap that
    // busyBlocks walks.
    runtimeState().processHeap = reinterpret_cast<std::uintptr_t>(heap);
    ASSERT_TRUE(registerWindow(description));
    window = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10,
                           10, 200, 24, window, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    // The handles and the loaded flag are set by hand, standing in for a regular load of the
    // window.
    RegisteredWindow& registered = *findRegisteredWindow(testWindow);
    registered.liveHandles[0] = reinterpret_cast<NativeWindow>(window);
    registered.liveHandles[1] = reinterpret_cast<NativeWindow>(edit);
    registered.loaded = true;
    // Counted last, so whatever the set-up itself put on the heap belongs to the baseline.
    baseline = busyBlocks(heap);
  }
  void TearDown() override {
    // Destroying the parent also destroys its child controls, so the edit box needs no call of its
    // own.
    DestroyWindow(window);
    runtimeState().processHeap = 0;
    HeapDestroy(heap);
  }

  HANDLE heap = nullptr;
  HWND window = nullptr, edit = nullptr;
  int baseline = 0;
};

TEST_F(ControlText, HandsOutAFreshBlockOfExactlyTheTextAndItsZeroByte) {
  struct Case {
    const char* typed;
    // The size includes the closing zero byte: "42" is 2 + 1 = 3.
    std::size_t bytes;
  } const cases[] = {
      {"42", 3},
      {"\xB2\xC2\xCA\xFD", 5},  // 猜数: two bytes a character
      {"-12abc", 7},
  };
  for (const Case& c : cases) {
    SetWindowTextA(edit, c.typed);
    char* first = readControlText(testWindow, testEdit);
    char* second = readControlText(testWindow, testEdit);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(HeapSize(heap, 0, first), c.bytes);
    // Comparing c.bytes bytes covers the zero byte too.
    EXPECT_EQ(std::memcmp(first, c.typed, c.bytes), 0) << c.typed;
    SetWindowTextA(edit, "999");  // later typing leaves the copies alone
    EXPECT_STREQ(first, c.typed);
    // Both copies are still held here, so a read that reused one buffer would give baseline + 1.
    EXPECT_EQ(busyBlocks(heap), baseline + 2);
    releaseText(first);
    releaseText(second);
    EXPECT_EQ(busyBlocks(heap), baseline);
  }
}

TEST_F(ControlText, HandsOutTheCodePage936BytesOfWhatTheBoxShows) {
  struct Case {
    const wchar_t* shown;
    std::string_view bytes;
  } const cases[] = {
      {L"\x731C\x6570", "\xB2\xC2\xCA\xFD"},         // 猜数
      {L"\xFF14\xFF11", "\xA3\xB4\xA3\xB1"},         // ４１, pasted in full width
      {L"4\xD83D\xDE00" L"1", "4??1"},                // an emoji: what code page 936 cannot hold
      {L"4\x9FC3", "4?"},                             // an ideograph outside code page 936
  };
  for (const Case& c : cases) {
    // Set as UTF-16, so the box holds these exact units whatever the system code page is. The
    // emoji is a surrogate pair, and each of its two units becomes one question mark.
    SetWindowTextW(edit, c.shown);
    char* text = readControlText(testWindow, testEdit);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string_view(text), c.bytes);
    EXPECT_EQ(HeapSize(heap, 0, text), c.bytes.size() + 1);
    releaseText(text);
    EXPECT_EQ(busyBlocks(heap), baseline);
  }
}

TEST_F(ControlText, ALongPastedTextIsOneBlockOfExactlyItsBytes) {
  // Longer than any usual text: each 猜 takes one unit shown and two bytes handed out.
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  const std::wstring shown(40000, L'\x731C');
  SetWindowTextW(edit, shown.c_str());
  // Makes sure the box holds the whole text before the copy is judged.
  ASSERT_EQ(GetWindowTextLengthW(edit), 40000);
  char* text = readControlText(testWindow, testEdit);
  ASSERT_NE(text, nullptr);
  // 40000 characters of two bytes each and one zero byte: 40000 * 2 + 1 = 80001.
  EXPECT_EQ(HeapSize(heap, 0, text), 80001u);
  std::string expected;
  for (int i = 0; i < 40000; ++i) expected += "\xB2\xC2";
  EXPECT_EQ(std::string_view(text), expected);
  EXPECT_EQ(busyBlocks(heap), baseline + 1);
  releaseText(text);
  EXPECT_EQ(busyBlocks(heap), baseline);
}

TEST_F(ControlText, AnEmptyBoxGivesNullAndAllocatesNothing) {
  SetWindowTextA(edit, "");
  // An empty text is null, not a one-byte block holding just the zero.
  EXPECT_EQ(readControlText(testWindow, testEdit), nullptr);
  EXPECT_EQ(busyBlocks(heap), baseline);
}

TEST_F(ControlText, ReleaseLeavesNullAndBuiltInTextsAlone) {
  SetWindowTextA(edit, "7");
  // One real block stays held, so the count below is baseline + 1 only if the next three releases
  // free nothing.
  char* held = readControlText(testWindow, testEdit);
  releaseText(nullptr);
  releaseText(constantText(TextId::empty));
  releaseText(constantText(TextId::hintTitle));
  EXPECT_EQ(busyBlocks(heap), baseline + 1);
  // With a null block, HeapValidate checks the entire heap.
  EXPECT_TRUE(HeapValidate(heap, 0, nullptr));
  releaseText(held);
  EXPECT_EQ(busyBlocks(heap), baseline);
}

// A control that reports a longer text than it then copies, as the platform may do.
constexpr int reportedLength = 12;
const char* copiedText = "";

// An ANSI window: the platform hands it the A messages whichever flavour the caller used.
LRESULT CALLBACK overstatingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETTEXTLENGTH: return reportedLength;
    case WM_GETTEXT:
      // lstrcpynA writes at most wParam bytes, closing zero included.
      lstrcpynA(reinterpret_cast<char*>(lParam), copiedText, static_cast<int>(wParam));
      // The result is the length really copied, for instance 4 where WM_GETTEXTLENGTH said 12.
      return lstrlenA(reinterpret_cast<char*>(lParam));
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

TEST_F(ControlText, AControlThatCopiesLessThanItReportsGivesExactlyWhatItCopied) {
  WNDCLASSA overstating{};
  overstating.lpfnWndProc = overstatingProc;
  overstating.hInstance = GetModuleHandleA(nullptr);
  overstating.lpszClassName = "VarobelOverstatingText";
  ASSERT_NE(RegisterClassA(&overstating), 0);
  HWND control = CreateWindowExA(0, overstating.lpszClassName, "", WS_CHILD, 0, 0, 10, 10, window,
                                 nullptr, overstating.hInstance, nullptr);
  ASSERT_NE(control, nullptr);
  // From here on testEdit leads to this control instead of the fixture's edit box.
  findRegisteredWindow(testWindow)->liveHandles[1] = reinterpret_cast<NativeWindow>(control);

  copiedText = "\xB2\xC2\xCA\xFD";  // 猜数
  char* text = readControlText(testWindow, testEdit);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "\xB2\xC2\xCA\xFD");
  // 4 bytes copied and a zero make 5; a block sized by the reported length would have 12 + 1 = 13.
  EXPECT_EQ(HeapSize(heap, 0, text), 5u);
  releaseText(text);
  EXPECT_EQ(busyBlocks(heap), baseline);

  copiedText = "";  // nothing at all: no text, and nothing left allocated
  EXPECT_EQ(readControlText(testWindow, testEdit), nullptr);
  EXPECT_EQ(busyBlocks(heap), baseline);
}

}  // namespace
}  // namespace varobel
