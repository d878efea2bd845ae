#include "support/place_keep.h"

namespace varobel {

PlaceDecision decidePlace(const PlaceKeepState& state, PlaceEvent event, ScreenPoint at) {
  switch (event) {
    case PlaceEvent::ShownAnew: return {{true, at}, at};
    case PlaceEvent::MovedOutside: {
      if (!state.keeping || at == state.place) return {state, at};
      // The first move elsewhere, or a repeat of the one undone: asked back.
      const bool undo = state.timesUndone == 0 ||
                        (at == state.undone && state.timesUndone < timesUndoneAtMost);
      if (!undo) return {PlaceKeepState{}, at};
      const auto times = static_cast<unsigned char>(state.timesUndone + 1);
      return {{true, state.place, at, times}, state.place};
    }
    case PlaceEvent::Settled: return {PlaceKeepState{}, at};
  }
  return {state, at};
}

}  // namespace varobel
