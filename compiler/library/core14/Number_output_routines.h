// The number output routines of the 14-bit library file: a value printed as
// text, digit by digit, through the character dispatcher ch@snd on the
// channel the calling statement selected in BPFH.
//
//   out@bin / out@hex / out@dec          PP2H:PP2, digit count in GEN4H
//   out@binb / out@hexb / out@decb       byte in W, free width
//   out@binc / out@hexc / out@decc       byte in W, count in GEN4H
//   out@sbin, out@shex, out@sdec (+b, c) the signed forms: '-' first
//   out@bin32 / out@hex32 / out@dec32    PP7..PP7HHH, count in GEN4H
//   out@sbin32 / out@shex32 / out@sdec32 the signed 32-bit forms
//
// A count of 0 is free width: no leading zeros, at least one digit; a count
// prints exactly that many of the lowest digits, leading zeros included.
// Helpers: send@it (width and zero rules for one digit), h@dig (a nibble as
// a hexadecimal digit), d@dig (one decimal digit by d@vd), out@sign and
// out@sign32 (negate a negative value and send '-').
//
// With SEROUT timeouts in the program (Sro_t_required), every call is
// followed by a return on a clear carry, so the statement sees the timeout.
#pragma once

namespace quarlo {

void Write_outbin32_block_14();   // out@bin32
void Write_outsbin32_block_14();  // out@sbin32, falls into out@bin32
void Write_outbinb_block_14();    // out@binb, out@binc, fall into out@bin
void Write_outsbinb_block_14();   // out@sbinb, out@sbinc, fall into out@sbin
void Write_outbin_block_14();     // out@bin
void Write_outsbin_block_14();    // out@sbin
void Write_outhex32_block_14();   // out@hex32 (with h@dig when out@hex is not written)
void Write_outshex32_block_14();
void Write_outhexb_block_14();
void Write_outshexb_block_14();
void Write_outhex_block_14();     // out@hex, h@dig
void Write_outshex_block_14();
void Write_outdec32_block_14();   // out@dec32
void Write_outsdec32_block_14();
void Write_outdecb_block_14();
void Write_outsdecb_block_14();
void Write_outdec_block_14();     // out@dec, d@dig
void Write_outsdec_block_14();
void Write_send_it_block_14();    // send@it
void Write_outsign_block_14();    // out@sign
void Write_outsign32_block_14();  // out@sign32

}  // namespace quarlo
