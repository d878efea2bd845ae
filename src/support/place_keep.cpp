#include "support/place_keep.h"

namespace varobel {

PlaceDecision decidePlace(const PlaceKeepState& state, PlaceEvent event, ScreenPoint at) {
  switch (event) {
    case PlaceEvent::ShownAnew: return {{true, at}, at};
    case PlaceEvent::MovedOutside:
      // Undone once: the place asked for again is where the window manager then puts it.
      if (state.keeping && at != state.place) return {PlaceKeepState{}, state.place};
      return {state, at};
    case PlaceEvent::Settled: return {PlaceKeepState{}, at};
  }
  return {state, at};
}

}  // namespace varobel
