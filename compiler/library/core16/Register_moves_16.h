// The register-move macros of the 16-bit core (num_wreg .. dword_bit), the
// PIC18 forms of the macros that REG_LD14.INC gives the 14-bit core: a
// program's conversion statements (NUM_BYTE 7, B ...) call them by name.
//
// Each moves its value as the 14-bit macro does (a constant truncated to
// the target's width, a narrow source zero-extended, a bit move taking bit
// 0 of its source) and leaves W as the 14-bit macro leaves it where that is
// the moved byte or bit. Operands may lie in any RAM bank: s@b loads BSR
// with the bank of an operand outside the access bank (the assembler
// variable ram_bank holds the bank selected, as the compiled code keeps it
// in step), and every macro ends in bank 0 (r@b), which the compiler takes
// to be selected after a conversion statement. A bit crosses between two
// operands through STATUS bit 1 (digit carry), which lies in the access
// bank, so W is kept.
#pragma once

namespace quarlo {

// The macros s@b, r@b and the 29 register moves, as library lines (macro
// text: no program bytes).
void Write_register_moves_16();

}  // namespace quarlo
