// BRANCH index, [label, ...] and BRANCHL index, [label, ...]: a computed
// jump to the label at the index; an index past the list continues after
// the statement. BRANCH's table holds plain jumps (its labels on the table's
// code page); BRANCHL's entries carry each label's whole address.
#pragma once

namespace quarlo {

void Compile_branch();
void Compile_branchl();

}  // namespace quarlo
