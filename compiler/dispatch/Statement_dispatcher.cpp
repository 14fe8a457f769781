#include "dispatch/Statement_dispatcher.h"

#include "dispatch/Dispatch_table.h"
#include "writer/Tris_shadows.h"

namespace quarlo {

// A statement that changed a 12-bit TRIS or OPTION shadow without putting
// it into effect (an operation worked in place, INC, SWAP, a run-time bit)
// has it put into effect at its end, where its roads have joined.
void Compile_statement() {
    Dispatch_statement();
    Put_changed_shadows_into_effect();
}

}  // namespace quarlo
