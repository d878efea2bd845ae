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

}  // namespace

RestoreDecision decideRestore(const RestoreWatchState& state, RestoreEvent event,
                              const char* wineVersion) {
  const bool wine = wineVersion != nullptr;
  RestoreDecision d{state, false};
  switch (event) {
    case RestoreEvent::Minimised: d.state.minimised = true; break;
    case RestoreEvent::RestoreCommand:
      // The restore's own new size comes next: it is this restore, not another's.
      d.showAnew = wine && majorVersion(wineVersion) >= firstWineNeedingItAfterRestoreCommand;
      d.state = RestoreWatchState{};
      break;
    case RestoreEvent::Restored:
      d.showAnew = wine && state.minimised;
      d.state = RestoreWatchState{};
      break;
  }
  return d;
}

}  // namespace varobel
