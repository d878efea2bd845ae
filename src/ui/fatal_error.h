// The fatal-error report: its text, and ending the run after an error the program cannot survive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/bounded_text.h"

namespace varobel {

// Room for the heading, a code and any of the program's own messages; a longer message is cut
// at a character boundary.
using FatalErrorText = BoundedText<512>;

// "运行时出错!" CR LF CR LF, then "错误代码：" code CR LF CR LF when the code is not 0, then
// "错误信息：" message CR LF when the message is neither null nor empty.
FatalErrorText fatalErrorText(const char* message, std::int32_t code);

// "分配 <bytes> 字节内存失败!": the message for a heap that could not supply `bytes`.
BoundedText<64> allocationFailureText(std::size_t bytes);

// Holds events for good, shows the error box, discards the release hook and ends the process
// with exit code -1.
[[noreturn]] void reportFatalError(const char* message, std::int32_t code);

}  // namespace varobel
