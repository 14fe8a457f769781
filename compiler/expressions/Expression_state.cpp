/*
 * Defines the one Expressions object that the expression code shares.
 */
#include "expressions/Expression_state.h"

namespace quarlo {

Expression_state Expressions;

}  // namespace quarlo
