// The generator's state, one word per thread: 1 until the thread's first draw.
#pragma once

#include <cstdint>

namespace varobel {

std::uint32_t generatorState();
void setGeneratorState(std::uint32_t state);

}  // namespace varobel
