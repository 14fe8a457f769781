// Connects the compiler's subsystems before a compile: the expression
// services the symbol code calls, every operator generator family in the
// generator registry, and the assembler's words the instruction trace reads
// lines by. Installation is an explicit call because members of a
// static library are linked only when something names them.
#pragma once

namespace quarlo {

void Install_compiler_services();

}  // namespace quarlo
