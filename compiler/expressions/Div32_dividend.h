// What DIV32 divides: the 32-bit product the last 16 x 16-bit
// multiplication left in PP0H:PP0:PP2H:PP2 (PP2 the lowest byte), where the
// routine m@py leaves it.
//
// While a program uses DIV32 (its requirement flags, set from the second
// pass on) every multiplication that can calls m@py, and a product of two
// constants that an assignment folds at compile time is loaded into those
// four bytes as m@py would leave it: the product of the operands' low 16
// bits. A
// multiplication that leaves no such product (a 32-bit operand, a BIT
// operand, a FLOAT multiplication) is noted, so that the DIV32 after it can
// say so; so is a program without any multiplication that leaves one.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo {

// Set by DIV32 with a byte or a word divisor; kept for the whole compile.
inline constexpr std::string_view Div32_required = "Div32_required";
inline constexpr std::string_view Div32_word_required = "Div32_word_required";

// A DIV32 function has been compiled: every multiplication then calls m@py.
bool Div32_in_use();

// A multiplication has been compiled: true when its code leaves the whole
// 16 x 16-bit product where DIV32 reads it.
void Note_multiplication(bool leaves_product);

// A multiplication of two constants folded at compile time: while DIV32 is
// in use, the product of their low 16 bits is loaded where m@py leaves it.
void Leave_folded_product(uint32_t a, uint32_t b);

// An assignment's right side may be folded at compile time ("X = 300 *
// 400"): Watch_folded_products before it is compiled, then
// Leave_watched_product, which leaves the last product of two constants
// folded in it as Leave_folded_product does. Constants folded in another
// statement's argument leave nothing there.
void Watch_folded_products();
void Leave_watched_product();

// What DIV32 finds at this point of the pass:
//   stands             the product of the last multiplication before it, or
//                      none before it in the program's order but one
//                      further on, which a loop may run first;
//   wide_or_bit        the last multiplication before it leaves no 16 x
//                      16-bit product (a 32-bit, FLOAT or BIT operand);
//   no_multiplication  no multiplication of the program leaves one.
enum class Div32_product : uint8_t { stands, wide_or_bit, no_multiplication };
Div32_product Product_before_div32();

}  // namespace quarlo
