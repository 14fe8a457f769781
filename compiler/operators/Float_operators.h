// The float operator members: every binary operation in which a FLOAT takes
// part, as an operand or as the result.
//
// + - * / with a FLOAT operand (or a constant and an integer variable into
// a FLOAT) are accumulator members: op1 and op2 go into the float
// accumulators A and B (integers converted on the way), FPA@32, FPS@32,
// FPM@32 or FPD@32 runs, and the result is taken out of A (through
// INT@3232 for an integer result). Two integer variables into a FLOAT run
// the integer member of the same operator into the A registers as a DWORD,
// which FLO@3232S turns into the FLOAT, so a negative difference stays
// negative; the integer-only operators (& | ^ << >> // MIN MAX REV DIG)
// into a FLOAT do the same through a WORD or, with a DWORD or two
// constants, through a DWORD. Two constants into a FLOAT with + - * / fold
// at compile time.
//
// Members are installed by name into the operator registry (one function
// per operator serves all of the operator's float signatures).
#pragma once

#include <string_view>

namespace quarlo {

// The prologues of the four operations: the work bytes of the routine, in
// the order that fixes their RAM, then the routine's requirement flag.
void Declare_float_add_work();
void Declare_float_subtract_work();
void Declare_float_multiply_work();
void Declare_float_divide_work();

// Installs every member of the fourteen float families.
void Install_float_generators();

}  // namespace quarlo
