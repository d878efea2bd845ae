// The generator's per-thread state in a Win32 TLS slot. mingw's thread_local would bring a whole
// threads library into a program that has one thread; a slot holds the state itself.
#include "support/random_state.h"

#include <windows.h>

namespace varobel {
namespace {

// Stored as state ^ 1, so that a thread's slot, zero until first set, reads as the start value 1.
constexpr std::uint32_t startValue = 1;

const DWORD slot = TlsAlloc();

// Where no slot could be had: one state for all, which still serves the program's one thread.
std::uint32_t sharedState = startValue;

}  // namespace

std::uint32_t generatorState() {
  if (slot == TLS_OUT_OF_INDEXES) return sharedState;
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(TlsGetValue(slot))) ^
         startValue;
}

void setGeneratorState(std::uint32_t state) {
  if (slot == TLS_OUT_OF_INDEXES) {
    sharedState = state;
    return;
  }
  TlsSetValue(slot, reinterpret_cast<void*>(std::uintptr_t{state ^ startValue}));
}

}  // namespace varobel
