// The one pair of conversions between the program's code page 936 texts and the UTF-16 of the
// platform's wide ("W") functions. Code page 936 is named on every call, never the system's
// own, so the window reads and shows right whatever the system's code page is.
#pragma once

#include <windows.h>

#include <cstddef>

namespace varobel {

inline constexpr UINT textCodePage = 936;

// The UTF-16 units of the code page 936 bytes text[0, bytes) written to `out`; with a null
// `out`, only how many there are. A lone lead byte at the end becomes the converter's default
// character. 0 when the text is empty or does not fit.
std::size_t gbkToUtf16(const char* text, std::size_t bytes, wchar_t* out, std::size_t room);

// The code page 936 bytes of the UTF-16 text[0, units) written to `out`; with a null `out`,
// only how many there are. A character that code page 936 cannot hold becomes the converter's
// default character. 0 when the text is empty or does not fit.
std::size_t utf16ToGbk(const wchar_t* text, std::size_t units, char* out, std::size_t room);

// A code page 936 text, zero byte included, as a zero-terminated UTF-16 text for as long as
// this object lives. Every text of the program's own fits in the object itself; only a longer
// one takes a block of the process heap. A null text stays null.
class WideText {
 public:
  explicit WideText(const char* text);
  ~WideText();
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;

  // Null for a null text, and for a long text whose block the heap could not supply.
  const wchar_t* get() const { return text_; }
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t inlineUnits = 256;
  wchar_t inline_[inlineUnits];
  wchar_t* text_ = nullptr;
  bool failed_ = false;
};

}  // namespace varobel
