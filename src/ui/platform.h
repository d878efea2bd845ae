// The platform calls that the portable runtime makes at shutdown.
#pragma once

namespace varobel {

// OleUninitialize on the user-interface thread.
void uninitialiseOle();

}  // namespace varobel
