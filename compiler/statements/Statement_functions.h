// The statements that also stand as functions in expressions (INKEY,
// PULSIN, POT, RCIN and RCTIME): their compilers made known to the expression
// parser and the assignment through the function-word hook, in front of the
// compilers installed before them.
#pragma once

namespace quarlo {

void Install_statement_functions();

}  // namespace quarlo
