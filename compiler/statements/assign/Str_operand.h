// The STR item of the statements that send or receive a run of array
// bytes: the array and the number of bytes.
#pragma once

#include <string>

namespace quarlo {

// The optional "\n" after a STR array: n, a constant from 1 to `most`, into
// length (a length of 0 would loop 256 times, one past `most` reads or
// writes past the array); without it, `most`. False after a report.
bool Read_str_length(int most, int& length);

// "STR name" or "STR name\n", the STR word at the cursor: the BYTE array's
// assembler name, its size and the number of bytes the item takes. False
// after a report.
struct Str_operand {
    std::string array;
    int size = 0;
    int length = 0;
};
bool Read_str_operand(Str_operand& str);

}  // namespace quarlo
