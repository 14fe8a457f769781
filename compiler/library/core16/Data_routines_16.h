// Native 16-bit core routine blocks: the data routines.
#pragma once

#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Data_native_blocks_16();

}  // namespace quarlo
