#include "support/restore_step.h"

namespace varobel {

namespace {

// The leading number of a version ("10" of "10.0-rc2"), or -1 where there is none; a number too
// long to be a version is none either.
int majorVersion(const char* version) {
  int major = 0;
  int digits = 0;
  for (const char* c = version; *c >= '0' && *c <= '9'; ++c) {
    if (++digits > 4) return -1;
    major = major * 10 + (*c - '0');
  }
  return digits > 0 ? major : -1;
}

constexpr int firstWineNeedingItAfterRestoreCommand = 10;
constexpr int firstWineMergingRequests = 10;

}  // namespace

RestoreDecision decideRestore(const RestoreWatchState& state, RestoreEvent event,
                              const char* wineVersion) {
  const int major = wineVersion != nullptr ? majorVersion(wineVersion) : -1;
  RestoreDecision d{state, false, false};
  switch (event) {
    case RestoreEvent::Minimised: d.state = {true, false}; break;
    case RestoreEvent::RestoreCommand:
      // The restore's own WM_QUERYOPEN and new size come next: they are this restore's.
      d.showAnew = major >= firstWineNeedingItAfterRestoreCommand;
      d.state = {false, true};
      break;
    case RestoreEvent::OpenQueried:
      if (!state.restoring && major >= firstWineMergingRequests) {
        d.restoreAnew = true;
        d.state.restoring = true;  // the step's own restore asks again, and is let through
      }
      break;
    case RestoreEvent::Restored:
      d.showAnew = wineVersion != nullptr && state.minimised && !state.restoring;
      d.state = RestoreWatchState{};
      break;
  }
  return d;
}

}  // namespace varobel
