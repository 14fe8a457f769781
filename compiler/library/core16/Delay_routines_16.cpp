#include "library/core16/Delay_routines_16.h"

namespace quarlo {

std::span<const Native_block_16> Delay_native_blocks_16() { return {}; }

}  // namespace quarlo
