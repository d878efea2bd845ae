// Modal message boxes: the style and caption rules, the result table, and the box itself.
#pragma once

#include <cstdint>
#include <optional>

namespace varobel {

// Which button closed a box: 0 OK, 1 Cancel, 2 Abort, 3 Retry, 4 Ignore, 5 Yes, 6 No.
using MessageBoxResult = std::int32_t;

inline constexpr std::uint32_t mbSystemModal = 0x1000;
inline constexpr std::uint32_t mbTaskModal = 0x2000;

// The box's style: task-modal unless the caller asked for system-modal.
std::uint32_t messageBoxStyle(std::uint32_t buttons);

// Whether a box of this style is owned by the window that waits for it: under Wine a task-modal
// one is, so that a window manager keeps it above that window. A system-modal box disables no
// window, and a box disables its owner: it keeps none. On Windows no box has an owner.
bool messageBoxOwned(std::uint32_t style, bool underWine);

// The caption: the given title unchanged (null included), "信息：" when none is given.
const char* messageBoxCaption(std::optional<const char*> title);

// The body: the message unchanged, the empty text for a null message.
const char* messageBoxText(const char* message);

// The platform's answer (IDOK..IDNO) as a MessageBoxResult; anything else counts as OK.
MessageBoxResult messageBoxResult(int platformResult);

// Shows the box, on the monitor of the window that was active, and waits until it is closed; that
// window is active again afterwards, and the foreground window too when it is the program's.
MessageBoxResult showMessageBox(const char* message, std::uint32_t buttons,
                                std::optional<const char*> title = std::nullopt);

}  // namespace varobel
