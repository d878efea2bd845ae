// Helpers shared by the number conversion tests: bit patterns and readable texts.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace varobel::test {

// A heap copy of exactly the text and its terminator, so that the address
// sanitizer reports any read past the end.
class ExactText {
 public:
  explicit ExactText(const std::string& text) : bytes_(new char[text.size() + 1]) {
    std::memcpy(bytes_.get(), text.c_str(), text.size() + 1);
  }
  const char* get() const { return bytes_.get(); }

 private:
  std::unique_ptr<char[]> bytes_;
};

inline uint64_t bitsOf(double value) { return std::bit_cast<uint64_t>(value); }

inline std::string hexBits(double value) {
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(bitsOf(value)));
  return buffer;
}

// The text with bytes outside printable ASCII as \xNN, cut to a readable length.
inline std::string printable(const std::string& text) {
  std::string out = "'";
  for (size_t i = 0; i < text.size() && i < 200; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    }
  }
  if (text.size() > 200) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out + "'";
}

}  // namespace varobel::test
