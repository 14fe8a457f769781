// The software I2C routines of the 12-bit library file (the entries of the
// 14-bit ones; the received byte in PP1). Lines change by the TRIS
// shadow macro tris_num_bit (DECLARE INTERNAL_BUS: by the latch). BPF: bit
// 2 control byte stored, 3 read phase, 4 start sent, 5 last byte, 6 raw
// read, 7 the statement's remaining bytes skipped after a byte that was not
// acknowledged. Nothing here nests a call below another: the core's stack
// has two levels.
#pragma once

namespace quarlo {

void Write_businb_block_12();   // businb
void Write_busin_block_12();    // busin2, busin, bus@ina, bus@ack, b@il, bus@ska
void Write_busoutb_block_12();  // busoutb
void Write_bstart_block_12();   // bus@strt
void Write_busout_block_12();   // equates, busout2, busout, bus@stp, i2c@fin, b@strt, b@cw, b@gb

}  // namespace quarlo
