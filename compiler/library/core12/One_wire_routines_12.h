// The 1-wire routines of the 12-bit library file: the entries of the 14-bit
// ones (ow@out, ow@in with the byte in PP1, ow@rst1, ow@rst2, ow@rst and
// ow@fin); the line is driven low by b@lo and released by i@bi.
#pragma once

namespace quarlo {

void Write_owrite_block_12();    // ow@out
void Write_oread_block_12();     // ow@in
void Write_owreset1_block_12();  // ow@rst1
void Write_owreset2_block_12();  // ow@rst2
void Write_owreset_block_12();   // ow@rst, ow@fin

}  // namespace quarlo
