#include "ui/fatal_error.h"

#include <string_view>

#include "support/texts.h"

namespace varobel {
namespace {

constexpr std::string_view lineBreak = "\r\n";

}  // namespace

FatalErrorText fatalErrorText(const char* message, std::int32_t code) {
  FatalErrorText text;
  text.append(constantText(TextId::errorHeading)).append(lineBreak).append(lineBreak);
  if (code != 0) {
    text.append(constantText(TextId::errorCodeLabel)).appendDecimal(code);
    text.append(lineBreak).append(lineBreak);
  }
  if (message != nullptr && *message != '\0') {
    // However long the message, the line break after it keeps its place.
    text.append(constantText(TextId::errorMessageLabel));
    text.append(message, lineBreak.size()).append(lineBreak);
  }
  return text;
}

BoundedText<64> allocationFailureText(std::size_t bytes) {
  // The built-in pattern holds its "%d" once.
  const std::string_view pattern = constantText(TextId::allocationFailed);
  const std::size_t hole = pattern.find("%d");
  BoundedText<64> text;
  text.append({pattern.data(), hole});
  text.appendDecimal(bytes);
  text.append({pattern.data() + hole + 2, pattern.size() - hole - 2});
  return text;
}

}  // namespace varobel
