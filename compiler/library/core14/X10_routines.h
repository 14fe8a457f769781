// The X-10 routines of the 14-bit library file: GEN, GENH the data pin
// (receive: the interface's output, low while it hears a carrier burst;
// send: its input, high for a burst), GEN2, GEN2H the zero-crossing pin.
//
//   x@in / x@in2    one frame: PP1H the house code, W = PP1 the key code
//                   (fifth key bit in bit 4); x@in2 gives up when the
//                   count in PP6H:PP6 runs out (carry clear, W = 255)
//   x@out / x@out2  the frame of PP5H (house) and PP5 (key) sent W times
//                   (twice)
//   x@zn            returns just after the zero-crossing pin changes
#pragma once

namespace quarlo {

void Write_xin_block_14();     // x@in (and x@in2 when both are wanted)
void Write_xin_gb_block_14();  // x@in2 alone
void Write_xout_block_14();    // x@out2, x@out, x@otlt, then x@zn

}  // namespace quarlo
