// Operands where an integer is taken: an array index, a bit position, a
// statement's count or amount, the operand of an integer operator.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo {

// A floating-point constant (a number written with a point, or a name that
// SYMBOL or CON gives such a value) where an integer is taken is refused, a
// whole number such as 2.0 as well, never cut to its integer part, with the
// error every statement gives for an operand it does not take: "<text> is an
// unsupported variable type/value at this position". True when the kind is
// that of a floating-point constant (and the error was reported).
bool Refused_float_constant(int32_t kind, std::string_view text);

}  // namespace quarlo
