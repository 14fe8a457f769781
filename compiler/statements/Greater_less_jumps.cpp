/*
 * Answers requests for greater and less jumps with an internal compiler error. The name it quotes
 * is built from the operator and the kinds of both operands, left first; the string argument is
 * ignored and no jump is written.
 */
#include "statements/Greater_less_jumps.h"

#include "core/Messages.h"

namespace quarlo {

void Greater_jump(const Compare_operand& left, const Compare_operand& right, const std::string&) {
    Report_error(Error_text, "Internal compiler error: " +
                                 Compare_member_name(Compare_operator::G, left.kind, right.kind, true) +
                                 " not yet built");
}

void Less_jump(const Compare_operand& left, const Compare_operand& right, const std::string&) {
    Report_error(Error_text, "Internal compiler error: " +
                                 Compare_member_name(Compare_operator::L, left.kind, right.kind, true) +
                                 " not yet built");
}

}  // namespace quarlo
