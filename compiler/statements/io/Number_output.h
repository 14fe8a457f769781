// Number items of the text output statements: DEC, HEX, BIN and the signed
// forms SDEC, SHEX, SBIN, with an optional digit count.
//
// The value goes into the argument registers of one library number routine,
// chosen by the routine base, the size of the value and the digit count:
//
//   byte, free width         W                      base + "b"
//   byte with a count        W, count in GEN4H      base + "c"
//   word                     PP2:PP2H, GEN4H        base
//   dword                    PP7..PP7HHH, GEN4H     base + "32"
//   float                    PP7..PP7HHH, W digits  out@float
//
// A count of 255 is free width (GEN4H cleared for the word and dword forms).
// Only byte-size values (BYTE, BIT, BYTE element, constant 0 to 255) go in
// the byte forms: a WORD with a small count (DEC3 of 1000) is printed from
// its whole value, so it shows its lowest digits ("000"), not those of its
// low byte. The routine sends its characters through ch@snd on the channel
// that the statement loaded into BPFH.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo {

struct Line_operand;

// base: "out@dec", "out@hex" or "out@bin". The cursor stands after the
// modifier word and its digits; on return after the value. timeout 1 writes
// a jump to the label when the carry is clear after the routine's call.
// 1 when the item was compiled, 0 after an error.
int Output_number(std::string_view base, uint8_t timeout, std::string_view label, std::string_view channel_bit,
                  uint8_t count);

// base: "out@sdec", "out@shex" or "out@sbin"; otherwise as Output_number.
int Output_signed_number(std::string_view base, uint8_t timeout, std::string_view label,
                         std::string_view channel_bit, uint8_t count);

// A modifier word at the cursor (after its blanks) followed, past its digit
// count of at most `digits` digits, by neither a blank nor its item
// ("DEC-5 W", "HEX~2 W", "HEX12 W"): the error on the line, naming the
// glued text, and true. False (nothing reported) otherwise.
bool Refuse_glued_modifier(std::string_view word, int digits);

// The jump to the label when the carry is clear, after a library call of a
// statement with a timeout (nothing when timeout is 0).
void Emit_timeout_jump(uint8_t timeout, std::string_view label);

// The low byte of an operand read from the line (BYTE, WORD, BIT, an array
// element, a label's address, a constant) into W, with the sign read before
// it applied ('-' negates, '~' complements, 0 none): the low byte of the
// negation is the negation of the low byte. Every core.
void Load_signed_low_byte(const Line_operand& x, char sign);

// The Output_channel_mask of a channel bit text ("7" gives 128).
int Channel_mask_of(std::string_view channel_bit);

}  // namespace quarlo
