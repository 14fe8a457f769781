// The program memory the compiler's own assembler text takes, counted from
// the text before the assembler runs: a lower bound of the size the
// assembler's listing gives (words; bytes on the 16-bit core). The fit
// check refuses a program whose lower bound already passes the end of
// program memory without running the assembler, which on such a program
// runs long and lists an error for every page the code spills over.
//
// What is counted, line by line in the order the assembler reads them (the
// library file, which the assembler file includes at its top, then the
// assembler file):
//   - an instruction of the core (the instruction writer's table,
//     Mnemonics.h): one word, or on the 16-bit core its bytes (2; 4 for
//     Goto, Call, Lfsr and Movff). A pseudo-instruction that is two words
//     or more (Bz on the 14-bit core, Negf, Lcall) counts one;
//   - a macro the text defined (the library's page macros F@Call and
//     F@Jump among them, rows of the table too): the words of the lines of its body that
//     assemble on every expansion (none inside IF or WHILE; none at all for
//     a body with EXITM or ORG).
// Nothing else counts: labels, equates, directives, data (DT, DW, DE ...),
// a line of an unknown word, anything in an included file (the float
// routines, the register-move macros), and every line inside IF, IFDEF,
// IFNDEF or WHILE, or after END. Lines after an ORG that does not name an
// address of program memory (a number below its end, or a label the text
// placed in program memory, as the 14-bit library's "org org@thispoint")
// count nothing until an ORG that does: the EEPROM data at 0x2100, an ORG
// of an expression. Every counted word lies at an address of its own
// inside program memory, or the assembler refuses the program (an address
// laid twice) all the same.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "writer/Mnemonics.h"

namespace quarlo {

// The lower bound for the text of a library file and an assembler file, on
// a core (12, 14 or 18) whose program memory ends at `program_end` (words;
// bytes on the 16-bit core).
// `written` names lines of `program` that the instruction writer wrote (its
// Writer_lines, when `program` is the output list it wrote into): a line
// that still reads as the writer wrote it is counted without reading it
// further.
int64_t Code_size_at_least(const std::vector<std::string>& library, const std::vector<std::string>& program, int core,
                           int64_t program_end, std::span<const Written_line> written = {});

}  // namespace quarlo
