// Array index parsing: the index of an array operand NAME[index], read into
// Symbols.Array_index (text, kind, bit number).
//
//   index        text             kind
//   constant     its decimal      11
//   BYTE/WORD/   assembler name   0 / 1 / 4 / 22
//   DWORD/FLOAT
//   VAR.bit      assembler name   8 (with the bit number)
//   expression   "WREG"           9: the value is computed into W
//   other        "PP0"            0 (also after an error)
#pragma once

#include <string>

namespace quarlo {

// Called with the cursor after the array's name. Mode 2 compiles an index
// expression into W; mode 0 skips it, leaving the cursor after ']'; mode 1
// reads like mode 0 and puts the cursor back. The Current_operand kind and
// assembler name and the Token_buffer are kept for the caller. Returns the
// index text.
std::string Parse_array_index(int mode);

// Mode 1: the cursor is always put back and nothing is compiled.
std::string Peek_array_index();

}  // namespace quarlo
