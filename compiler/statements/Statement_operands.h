// What every statement family reads its operands with.
#pragma once

#include <string>
#include <string_view>

#include "symbols/Operand_classification.h"

namespace quarlo {

// A register given by a constant address, written or named, that 32 bits
// hold: one written past them (4294967336) names no register, never the one
// at its low 32 bits, and is refused with "<what>: the <device> has no RAM
// at address <as written>". False after the report.
bool Address_within_32_bits(const Operand_constant& address, const std::string& what, std::string_view written);

}  // namespace quarlo
