#include "library/core16/Data_routines_16.h"

namespace quarlo {

std::span<const Native_block_16> Data_native_blocks_16() { return {}; }

}  // namespace quarlo
