// The string and REP routines of the 14-bit library file and the output
// channel dispatcher:
//
//   ch@snd     W = character; jumps to the send routine of the highest
//              BPFH bit set among the channels the program uses (7 print,
//              6 rsout@, 5 serout, 4 sro@f, 3 sro@t, 2 hrsout); a mask of
//              none of them returns at once
//   sb@strout  W = array address low byte, PP2H bit 0 = bit 8, GEN4 =
//              count: sends the bytes until the count or a 0 byte
//   mb@strout  W = array address low byte, GEN4 = count: the same through
//              get@array (GEN3H base, GEN4H index), for an array across banks
//   somb@st    as mb@strout, for SEROUT: GEN3H, SEROUT's pause between
//              characters, is kept in PP4H around get@array and restored
//              before each character and before every exit
//   rep        W = character, GEN4H = count: sends it count times
//   c@strout   GEN4H:W = program address of a string of one character a
//              word (CDATA), ended by a 0 low byte: sends at most 256
#pragma once

namespace quarlo {

void Write_char_send_block_14();  // ch@snd
void Write_sbstrout_block_14();   // sb@strout
void Write_mbstrout_block_14();   // mb@strout
void Write_sombst_block_14();     // somb@st
void Write_rep_block_14();        // rep
void Write_cstr_block_14();       // c@strout

}  // namespace quarlo
