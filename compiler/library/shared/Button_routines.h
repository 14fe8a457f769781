// The BUTTON routine but@n of both library files: one debounced, auto-
// repeating read of a push button per call. The workspace byte of the
// program carries the state from one call to the next.
//
//   14-bit core: W = workspace, GEN = port address, GENH = mask, PP6 bit 0 =
//   the level of a pressed button, PP5 = delay, PP5H = rate, PP6H bit 0 =
//   the state to jump on -> W = new workspace, carry = jump; the pin made an
//   input through its TRIS bit (port address with bit 7 set); the debounce
//   is BUTTON_DELAY ms of dl@ms; out through i@nt.                34 words
//   12-bit core: the same with PP3 (level), PP2 (delay), PP2H (rate), PP3H
//   (state) -> PP0 = new workspace, carry = jump; the pin made an input by
//   i@bi. The debounce counts BUTTON_DELAY passes of dlus@w itself: a call
//   of dl@ms would be the third level of the two-level return stack.
//                                        32 words, 40 with a debounce time
//
// Outcomes: not pressed -> 0, jump when the state is 0. First press
// (workspace 0): the delay after the debounce (14-bit: a delay of 0 or 1
// gives 254 or 255 without debounce; 12-bit: a delay of 0 gives 255 without
// debounce), jump when the state is 1. Held: 255 stays 255, 1 becomes the
// rate and jumps when the state is 1, any other value counts down by one and
// jumps when the state is 0.
#pragma once

namespace quarlo {

void Write_button_block_14();  // but@n
void Write_button_block_12();  // but@n

}  // namespace quarlo
