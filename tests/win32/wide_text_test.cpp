// The conversions between the program's code page 936 texts and UTF-16, on any system code page.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <string_view>

#include "support/wide_text_win32.h"

namespace varobel {
namespace {

struct Pair {
  const char* name;
  std::string_view gbk;
  std::wstring_view utf16;
};

// Both ways the same.
constexpr Pair pairs[] = {
    {"ASCII", "Varobel 42", L"Varobel 42"},
    {"double-byte pairs", "\xCC\xE1\xCA\xBE", L"\x63D0\x793A"},             // 提示
    {"full-width forms", "\xA3\xB4\xA3\xB1\xA3\xAD", L"\xFF14\xFF11\xFF0D"},  // ４１－
    {"mixed", "Varobel by Quendal  \xD4\xC6\xC8\xB8\xD0\xC5\xA3\xBA" "7",
     L"Varobel by Quendal  \x4E91\x96C0\x4FE1\xFF1A" L"7"},  // 云雀信：
};

std::wstring toUtf16(std::string_view gbk) {
  std::wstring out(gbkToUtf16(gbk.data(), gbk.size(), nullptr, 0), L'\0');
  out.resize(gbkToUtf16(gbk.data(), gbk.size(), out.data(), out.size()));
  return out;
}

std::string toGbk(std::wstring_view utf16) {
  std::string out(utf16ToGbk(utf16.data(), utf16.size(), nullptr, 0), '\0');
  out.resize(utf16ToGbk(utf16.data(), utf16.size(), out.data(), out.size()));
  return out;
}

TEST(TextConversion, ReadsAndWritesCodePage936WhateverTheSystemCodePage) {
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(toUtf16(p.gbk), p.utf16);
    EXPECT_EQ(toGbk(p.utf16), p.gbk);
    EXPECT_STREQ(WideText(std::string(p.gbk).c_str()).get(), std::wstring(p.utf16).c_str());
  }
}

TEST(TextConversion, GivesTheDefaultCharacterForWhatTheOtherSideCannotHold) {
  // A lone lead byte at the end: it must not take a following byte for its second one.
  EXPECT_EQ(toUtf16("4\xB2"), L"4?");
  EXPECT_STREQ(WideText("4\xB2").get(), L"4?");
  // An emoji (a surrogate pair) and an ideograph outside code page 936.
  EXPECT_EQ(toGbk(L"4\xD83D\xDE00" L"1"), "4??1");
  EXPECT_EQ(toGbk(L"4\x9FC3"), "4?");
}

TEST(TextConversion, EmptyAndAbsentTexts) {
  EXPECT_EQ(gbkToUtf16("", 0, nullptr, 0), 0u);
  EXPECT_EQ(utf16ToGbk(L"", 0, nullptr, 0), 0u);
  EXPECT_EQ(gbkToUtf16(nullptr, 3, nullptr, 0), 0u);
  EXPECT_STREQ(WideText("").get(), L"");
  EXPECT_EQ(WideText(nullptr).get(), nullptr);
}

TEST(TextConversion, TooSmallARoomGivesNothingRatherThanACutText) {
  wchar_t out[1] = {L'x'};
  EXPECT_EQ(gbkToUtf16("\xCC\xE1\xCA\xBE", 4, out, 1), 0u);
  char bytes[3] = {};
  EXPECT_EQ(utf16ToGbk(L"\x63D0\x793A", 2, bytes, 3), 0u);
}

TEST(TextConversion, ALongTextIsConvertedWhole) {
  std::string gbk;
  std::wstring utf16;
  for (int i = 0; i < 5000; ++i) {
    gbk += "\xB2\xC2" "7";  // 猜7
    utf16 += L"\x731C" L"7";
  }
  const WideText wide(gbk.c_str());
  ASSERT_FALSE(wide.failed());
  EXPECT_EQ(std::wstring(wide.get()), utf16);
}

}  // namespace
}  // namespace varobel
