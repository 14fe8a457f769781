// The start-up code at the end of the 14-bit library file: "Start@", where
// the reset vector jumps, and the set-up of the float flags, BPF, the USART,
// the MSSP and OSCCAL. The program's own code follows it in the assembler
// file, so it falls through into the first instruction of the program.
#pragma once

namespace quarlo {

void Write_startup_code();

}  // namespace quarlo
