#include "ui/fatal_error.h"

#include <string_view>

#include "support/texts.h"

namespace varobel {
namespace {

constexpr const char* lineBreak = "\r\n";

}  // namespace

std::string fatalErrorText(const char* message, std::int32_t code) {
  std::string text = constantText(TextId::errorHeading);
  text += lineBreak;
  text += lineBreak;
  if (code != 0) {
    text += constantText(TextId::errorCodeLabel);
    text += std::to_string(code);
    text += lineBreak;
    text += lineBreak;
  }
  if (message != nullptr && *message != '\0') {
    text += constantText(TextId::errorMessageLabel);
    text += message;
    text += lineBreak;
  }
  return text;
}

std::string allocationFailureText(std::size_t bytes) {
  const std::string_view pattern = constantText(TextId::allocationFailed);
  const std::size_t hole = pattern.find("%d");
  std::string text(pattern.substr(0, hole));
  text += std::to_string(bytes);
  text += pattern.substr(hole + 2);
  return text;
}

}  // namespace varobel
