/*
 * Turns away floating-point operands where an integer is needed, judging by the operand's kind and
 * never by its value.
 */
#include "symbols/Integer_operands.h"

#include "source/Messages.h"
#include "symbols/Variable_table.h"

namespace quarlo {

bool Refused_float_constant(int32_t kind, std::string_view text) {
    if (kind != Kind_float_constant) return false;
    Report_error(Error_unsupported_type, text);
    return true;
}

}  // namespace quarlo
