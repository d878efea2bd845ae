#include "support/wide_text_win32.h"

#include <climits>
#include <cstring>

namespace varobel {
namespace {

// The converters count in int; a longer text than they can take counts as one that does not fit.
bool fitsInt(std::size_t n) { return n <= static_cast<std::size_t>(INT_MAX); }

}  // namespace

std::size_t gbkToUtf16(const char* text, std::size_t bytes, wchar_t* out, std::size_t room) {
  if (text == nullptr || bytes == 0 || !fitsInt(bytes)) return 0;
  const int units = MultiByteToWideChar(textCodePage, 0, text, static_cast<int>(bytes), out,
                                        out != nullptr && fitsInt(room) ? static_cast<int>(room) : 0);
  return units > 0 ? static_cast<std::size_t>(units) : 0;
}

std::size_t utf16ToGbk(const wchar_t* text, std::size_t units, char* out, std::size_t room) {
  if (text == nullptr || units == 0 || !fitsInt(units)) return 0;
  const int bytes = WideCharToMultiByte(textCodePage, 0, text, static_cast<int>(units), out,
                                        out != nullptr && fitsInt(room) ? static_cast<int>(room) : 0,
                                        nullptr, nullptr);
  return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

WideText::WideText(const char* text) {
  if (text == nullptr) return;
  // The terminator is added here, not converted: a lone lead byte at the end must not take
  // the zero byte for its second byte.
  const std::size_t bytes = std::strlen(text);
  const std::size_t units = gbkToUtf16(text, bytes, nullptr, 0);
  if (units < inlineUnits) {
    text_ = inline_;
  } else {
    text_ = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, (units + 1) * sizeof(wchar_t)));
    if (text_ == nullptr) {
      failed_ = true;
      return;
    }
  }
  text_[gbkToUtf16(text, bytes, text_, units)] = L'\0';
}

WideText::~WideText() {
  if (text_ != nullptr && text_ != inline_) HeapFree(GetProcessHeap(), 0, text_);
}

}  // namespace varobel
