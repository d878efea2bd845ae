/*
 * Wraps the OLE call so that callers need no Windows headers.
 */
#include "ui/platform.h"

#include <windows.h>
#include <ole2.h>

namespace varobel {

void uninitialiseOle() { OleUninitialize(); }

}  // namespace varobel
