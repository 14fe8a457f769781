/*
 * Passes every Compile_statement call straight on to Dispatch_statement.
 */
#include "core/Statement_dispatcher.h"

#include "core/Dispatch_table.h"

namespace quarlo {

void Compile_statement() { Dispatch_statement(); }

}  // namespace quarlo
