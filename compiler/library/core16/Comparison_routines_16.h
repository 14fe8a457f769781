// Native 16-bit core blocks of the comparison routines, with the register
// contract of the other cores:
//   t@<op>b   left BYTE in PP0, right BYTE in W: PP0H := 0, on into
//   t@<op>w   left WORD in PP0:PP0H, right BYTE in W: PP1H := 0, on into
//   t@<op>    left WORD in PP0:PP0H, right WORD in W (low) and PP1H:
//             PP1 := W, W := the operator's mask (1 greater, 2 equal,
//             4 less), on to
//   t@st      GPR := the mask; the relation of PP0H:PP0 and PP1H:PP1,
//             unsigned; W := 1 when it is one of the mask's, else 0
//             (Z clear exactly when W is 1); out through i@nt.
// op is e (=), ge, gt, le or lt. Each entry is a block of its own, in the
// order of the routine rows, so a byte entry falls into its word entries.
#pragma once

#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Comparison_native_blocks_16();

}  // namespace quarlo
