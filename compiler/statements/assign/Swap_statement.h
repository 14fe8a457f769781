// SWAP a, b: exchanges two variables in place, without a temporary. Where
// an operand lies on a device register (a port, TXREG, a timer, a variable
// placed AT one) the exchange goes through a temporary instead: the register
// is read once and written once with its new value (a WORD's bytes from the
// top down), never worked in place.
//
// Operands: BYTE, WORD, DWORD or FLOAT variables, bits (BIT variables,
// Port.Bit, Variable.Bit) and constants (a constant is the RAM address of a
// byte register). The narrower operand receives the low part of the wider
// one; the wider one receives the narrower value with its upper bytes
// cleared; a bit exchanges with bit 0 of the other operand. A FLOAT swaps
// only with a FLOAT ("FLOAT is an unsupported variable type/value at this
// position"); an array element, a label, W or a float constant is refused
// the same way with its kind's name. The flags C, DC and Z are changed.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

void Compile_swap();

// The generators, named by the kinds of the first and second operand.
void Swap_BTBT(const std::string& a, const std::string& b);
void Swap_BTWD(const std::string& a, const std::string& b);
void Swap_BTDW(const std::string& a, const std::string& b);
void Swap_WDWD(const std::string& a, const std::string& b);
void Swap_WDDW(const std::string& a, const std::string& b);
void Swap_DWDW(const std::string& a, const std::string& b);
void Swap_FLFL(const std::string& a, const std::string& b);
void Swap_WDBT(const std::string& a, const std::string& b);
void Swap_DWBT(const std::string& a, const std::string& b);
void Swap_DWWD(const std::string& a, const std::string& b);
void Swap_BTBI(const std::string& a, const std::string& b, uint8_t b_bit);
void Swap_BIBT(const std::string& a, uint8_t a_bit, const std::string& b);
void Swap_BIWD(const std::string& a, uint8_t a_bit, const std::string& b);
void Swap_WDBI(const std::string& a, const std::string& b, uint8_t b_bit);
void Swap_BIDW(const std::string& a, uint8_t a_bit, const std::string& b);
void Swap_DWBI(const std::string& a, const std::string& b, uint8_t b_bit);
void Swap_BIBI(const std::string& a, uint8_t a_bit, const std::string& b, uint8_t b_bit);

}  // namespace quarlo
