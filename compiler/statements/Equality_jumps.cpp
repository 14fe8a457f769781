/*
 * Answers a request for an equal or not-equal jump with an internal compiler error naming the
 * operator and both operand kinds; the string argument is ignored and no jump is written.
 */
#include "statements/Equality_jumps.h"

#include "core/Messages.h"

namespace quarlo {

void Equality_jump(bool equal, const Compare_operand& left, const Compare_operand& right, const std::string&) {
    Report_error(Error_text, "Internal compiler error: " +
                                 std::string(Compare_member_name(equal ? Compare_operator::E : Compare_operator::NE,
                                                                 left.kind, right.kind, true)) +
                                 " not yet built");
}

}  // namespace quarlo
