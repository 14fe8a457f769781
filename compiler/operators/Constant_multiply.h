// Multiplication of a BYTE or a WORD by a constant k: short forms for
// particular values of k instead of the call of "m@py".
//
// The forms are data: per member (BYTE times k into W, BYTE, BIT or WORD;
// WORD times k into WORD) a table of rows, each matching one k (or a range)
// on the plain cores or on the 16-bit hardware multiplier, with its
// instruction steps when the result shares op1's register and when it does
// not. A k that no row matches calls "m@py". While a DIV32 function is in
// use every k calls "m@py", on every core, so that the whole product stands
// where DIV32 reads it.
//
// k is reduced to the result's width first (the low bits of a product depend
// only on the low bits of its operands).
#pragma once

#include <cstdint>
#include <string>

#include "expressions/Operator_dispatch.h"

namespace quarlo {

// res (W, BYTE, BIT or WORD) := op1 (BYTE, or WORD into a WORD) * k.
void Multiply_by_constant(Kind_word_code op1_kind, const std::string& op1, uint32_t k, Kind_word_code result_kind,
                          const std::string& res, uint8_t bitr);

}  // namespace quarlo
