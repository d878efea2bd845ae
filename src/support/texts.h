// The program's built-in texts (code page 936), all held in one read-only block.
#pragma once

namespace varobel {

enum class TextId {
  empty,
  hintTitle,
  answerOutOfRange,
  answerCorrect,
  answerTooSmall,
  answerTooLarge,
  defaultCaption,
  errorCaption,
  errorHeading,
  errorCodeLabel,
  errorMessageLabel,
  descriptionUnreadable,
  startupWindowFailed,
  windowNotLoaded,
  controlNotLoaded,
  allocationFailed,
  count
};

// The built-in text with this id; never null.
const char* constantText(TextId id);

// True when `text` points into the block of built-in texts; such texts are never freed.
bool isConstantText(const char* text);

}  // namespace varobel
