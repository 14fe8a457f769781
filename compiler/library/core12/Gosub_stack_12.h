// The GOSUB return stack of the 12-bit core. The library's gosub macro
// numbers every GOSUB, calls go@sub with that number in W and jumps to the
// subroutine; go@sub pushes the number on the four-byte stack S@ST..S@ST3
// through the pointer S@STP (the address of the next free byte). RETURN pops
// it and finds its way back through the macro's return stubs.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

inline constexpr int Gosub_stack_depth_12 = 4;

// go@sub: PP4 := W; INDF at S@STP := W; S@STP += 1; goto i@nt (7 words).
void Write_gosub_block_12();

// The return stubs the gosub macro lays at the top of program memory (M
// words): one of 3 + (M >> 10) words for each GOSUB of the program, the
// first GOSUB's highest, right below the reset word at M - 1. Their first
// address, M - gosubs * (3 + (M >> 10)) - 1, is the end the program's own
// code may reach (below 0 when the stubs alone do not fit).
int32_t Gosub_stub_words_12();
int32_t Gosub_stubs_start_12(int32_t gosubs);

// The deepest static GOSUB nesting of the program's source lines (GOSUB
// statements attributed to the label that starts their subroutine); a
// recursion counts as unbounded (a large value). When it passes the stack
// depth, `warning` gets the text of the warning.
int Static_gosub_depth_12(std::string* warning);

}  // namespace quarlo
