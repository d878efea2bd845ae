#include "support/random_state.h"

namespace varobel {
namespace {

// Never seeded: every thread, and so every run, draws the same sequence.
thread_local std::uint32_t state = 1;

}  // namespace

std::uint32_t generatorState() { return state; }

void setGeneratorState(std::uint32_t next) { state = next; }

}  // namespace varobel
