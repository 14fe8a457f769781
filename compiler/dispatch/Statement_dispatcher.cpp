#include "dispatch/Statement_dispatcher.h"

#include "dispatch/Dispatch_table.h"

namespace quarlo {

void Compile_statement() { Dispatch_statement(); }

}  // namespace quarlo
