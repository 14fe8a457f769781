// Typed moves between operand kinds: W, BIT, BYTE, WORD, DWORD and FLOAT.
//
// Operands are assembler names; a BIT operand carries its bit number; the
// bytes of X are X, XH, XHH, XHHH from low to high. Widening clears the added
// high bytes (no sign extension); narrowing keeps the low bytes; a BIT target
// takes bit 0 of the low byte; a BIT source gives 0 or 1. Multi-byte copies
// write the high byte first and read a register pair low byte first; WORD,
// DWORD and FLOAT copies write nothing when source and target share an
// address, Move_byte writes Movf x,F then.
// The members with a FLOAT source or target are in Float_format.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/System_variables.h"
#include "writer/Float_format.h"

namespace quarlo {

// Primitives.
void Move_byte(std::string_view source, std::string_view target);
void Copy_bit0_to_bit(std::string_view source, std::string_view target, int target_bit);

// The family.
void Move_bit_to_w(std::string_view source, int source_bit);
void Move_bit_to_byte(std::string_view source, int source_bit, std::string_view target);
void Move_bit_to_bit(std::string_view source, int source_bit, std::string_view target, int target_bit);
void Move_bit_to_word(std::string_view source, int source_bit, std::string_view target);
void Move_bit_to_dword(std::string_view source, int source_bit, std::string_view target);
void Move_byte_to_w(std::string_view source);
void Move_byte_to_byte(std::string_view source, std::string_view target);
void Move_byte_to_bit(std::string_view source, std::string_view target, int target_bit);
void Move_byte_to_word(std::string_view source, std::string_view target);
void Move_byte_to_dword(std::string_view source, std::string_view target);
void Move_word_to_w(std::string_view source);
void Move_word_to_word(std::string_view source, std::string_view target);
void Move_word_to_dword(std::string_view source, std::string_view target);
void Move_dword_to_w(std::string_view source);
void Move_dword_to_byte(std::string_view source, std::string_view target);
void Move_dword_to_bit(std::string_view source, std::string_view target, int target_bit);
void Move_dword_to_word(std::string_view source, std::string_view target);
void Move_dword_to_dword(std::string_view source, std::string_view target);
void Move_float_to_float(std::string_view source, std::string_view target);

// W-pair operations: a routine's 16-bit result is the low byte in W and the
// high byte in pairH; a 32-bit one also uses pairHH and pairHHH.
void Store_w_pair_to_word(std::string_view pair, std::string_view target);
void Load_word_to_w_pair(std::string_view source, std::string_view pair);
void Store_w_pair_to_dword(std::string_view pair, std::string_view target);
void Store_w_quad_to_dword(std::string_view pair, std::string_view target);
void Load_dword_to_w_quad(std::string_view source, std::string_view pair);

// The operand a road that reads a value's bytes in an order of its own
// reads: a comparison or a shift from the high byte down, a table or element
// index whose high bytes are tested first, a bus item sent high byte first.
// Every such road reads its WORD or DWORD operand through here. For most
// operands that is the operand itself. A register pair (a WORD or DWORD whose
// low byte is a device register, a WORD AT TMR1L) is read low byte first:
// reading the low byte fills the buffer its high byte reads (Timer0 in
// 16-bit mode, Timer1 and Timer3 with RD16); its value is copied, low byte
// first, into a new temporary of its kind made by `new_temp`, which the road
// reads instead and frees with its own.
struct Ordered_read {
    std::string name;
    bool temporary = false;  // name is a temporary made here
};
Ordered_read Read_in_own_order(std::string_view name, int32_t kind,
                               std::string (*new_temp)(int32_t kind) = New_temp_variable);

// Address loaders: the address is an assembler expression, its bytes taken
// with "low " and "high ".
void Load_low_to_byte(std::string_view address, std::string_view reg);
void Load_address_to_word(std::string_view address, std::string_view target);
void Load_address_to_dword(std::string_view address, std::string_view target);
void Load_low_to_bit(std::string_view address, std::string_view target, int target_bit);

// Port registers (GPIO, PORTA..PORTH; on the 16-bit core also LATA..LATH).
bool Is_port_register(std::string_view name);

}  // namespace quarlo
