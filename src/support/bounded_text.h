// Texts of a known bounded size, built in a fixed buffer, so that no path that makes one needs
// the heap.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace varobel {

template <std::size_t Capacity>
class BoundedText {
  static_assert(Capacity > 0);

 public:
  // Appends as much of the code page 936 `text` as fits with `keep` bytes still free after it,
  // never half of a double-byte character.
  BoundedText& append(std::string_view text, std::size_t keep = 0) {
    const std::size_t limit = room > keep ? room - keep : 0;
    std::size_t taken = 0;
    while (taken < text.size()) {
      const bool pair = static_cast<unsigned char>(text[taken]) >= 0x80 && taken + 1 < text.size();
      const std::size_t step = pair ? 2 : 1;
      if (length_ + taken + step > limit) break;
      taken += step;
    }
    for (std::size_t i = 0; i < taken; ++i) bytes_[length_++] = text[i];
    bytes_[length_] = '\0';
    return *this;
  }

  // Appends the value in decimal, with a minus sign when it is negative.
  template <std::integral Integer>
  BoundedText& appendDecimal(Integer value) {
    char digits[24];
    std::size_t at = sizeof digits;
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    bool negative = false;
    if constexpr (std::is_signed_v<Integer>) negative = value < 0;
    if (negative) magnitude = 0 - magnitude;
    do {
      digits[--at] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) digits[--at] = '-';
    return append({digits + at, sizeof digits - at});
  }

  const char* c_str() const { return bytes_; }
  std::string_view view() const { return {bytes_, length_}; }

 private:
  static constexpr std::size_t room = Capacity - 1;  // the zero byte always has its place
  char bytes_[Capacity] = {};
  std::size_t length_ = 0;
};

}  // namespace varobel
