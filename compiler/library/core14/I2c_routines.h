// The software I2C routines of the 14-bit library file: SDA and SCL are
// open-drain lines made by switching each pin's TRIS bit while its latch bit
// is held at 0 (DECLARE INTERNAL_BUS drives the latch instead).
//
//   busout / busout2   W = byte. The first call of a transfer keeps the
//                      control byte in GPR; the second sends the start, the
//                      control byte and W; later calls send W. busout2 ends
//                      the transfer with a stop. Carry set and PP4 bit 0 = 1
//                      when a byte was not acknowledged (a stop was sent).
//   busoutb            W sent as a plain byte (no start, no control byte).
//   busin / busin2     one byte into W and PP1: the first call of the read
//                      phase sends a (repeated) start and the control byte
//                      with bit 0 set; busin acknowledges, busin2 does not
//                      and ends with a stop.
//   businb             one byte with no acknowledge clock.
//   bus@ack            clocks an acknowledge (a stop after the last byte).
//   bus@stp, bus@strt  stop and start conditions.
//
// BPF keeps the state of a transfer between calls: bit 6 control byte
// stored, bit 7 start sent, bit 5 read phase, bit 4 last byte, bit 2 no
// acknowledge clock.
#pragma once

namespace quarlo {

void Write_businb_block_14();   // businb
void Write_busin_block_14();    // busin2, busin, bus@ina, bus@ack
void Write_busoutb_block_14();  // busoutb
void Write_busout_block_14();   // equates, busout2, busout, bus@stp, i2c@fin, the bit and line drivers

}  // namespace quarlo

namespace quarlo {

// The same entries driven through the MSSP module in I2C master mode
// (SCL PORTC,3 and SDA PORTC,4): hbusout, hbusout2, hbusoutb, hbusin,
// hbusin2, hbusinb, hbus@ack, hbus@stp, hbus@strt, hbus@restrt. The last
// byte read is not acknowledged before the stop.
void Write_hbusinb_block_14();    // hbusinb
void Write_hbusin_block_14();     // hbusin2, hbusin, hbus@ina, hbus@ack, hi2c@ex
void Write_hbusoutb_block_14();   // hbusoutb
void Write_hbusout_block_14();    // hbusout2, hbusout, hbus@stp, hi2c@fin, hbus@rst, hbus@st, hbus@wrc
void Write_hbstart_block_14();    // hbus@strt
void Write_hbrestart_block_14();  // hbus@restrt

}  // namespace quarlo
