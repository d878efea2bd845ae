// A one-line JSON writer for the probe's replies: numbers, flags, ASCII names and hex-coded bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varobel::probe {

class JsonLine {
 public:
  JsonLine() { out_ = "{"; }

  JsonLine& number(std::string_view key, std::int64_t value) {
    return raw(key, std::to_string(value));
  }
  JsonLine& flag(std::string_view key, bool value) { return raw(key, value ? "true" : "false"); }
  // Only for ASCII names such as class names: quotes and backslashes are dropped.
  JsonLine& name(std::string_view key, std::string_view value) {
    std::string quoted = "\"";
    for (char c : value) {
      if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) quoted += c;
    }
    return raw(key, quoted + "\"");
  }
  // Texts travel as hex so that GBK bytes, line breaks and zero bytes arrive unchanged.
  JsonLine& hex(std::string_view key, std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string coded = "\"";
    coded.reserve(bytes.size() * 2 + 2);
    for (char c : bytes) {
      const auto b = static_cast<unsigned char>(c);
      coded += digits[b >> 4];
      coded += digits[b & 0xF];
    }
    return raw(key, coded + "\"");
  }
  // An already formed JSON value, e.g. an array of JsonLine objects.
  JsonLine& raw(std::string_view key, std::string_view json) {
    if (out_.size() > 1) out_ += ',';
    out_ += '"';
    out_ += key;
    out_ += "\":";
    out_ += json;
    return *this;
  }
  std::string str() const { return out_ + "}"; }

 private:
  std::string out_;
};

// Joins already formed JSON values into an array.
class JsonArray {
 public:
  void add(const std::string& json) {
    if (!items_.empty()) items_ += ',';
    items_ += json;
  }
  std::string str() const { return "[" + items_ + "]"; }

 private:
  std::string items_;
};

}  // namespace varobel::probe
