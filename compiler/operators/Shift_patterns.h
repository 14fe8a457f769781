// Shapes shared by the shift generators (<< and >>).
//
// op1 is the value shifted, op2 the count. Shifts are logical at every
// width: zeros enter at the vacated end, the value is taken unsigned and
// zero-extended, and the result is the shifted value truncated to the
// result's width (a BIT result is bit 0). A count at least as large as the
// value's width gives 0, whatever its size: a WORD or DWORD count of 256 or
// more is not wrapped to its low byte.
//
// The shapes:
//   two constants   folded at compile time (Fold_shift)
//   constant count  byte moves for whole bytes, then at most 7 rotations
//                   through the carry (Clrc before each; unrolled, or in a
//                   loop counted in PP4 when that is shorter; a single byte
//                   by 4 or more with a nibble swap or the 9-bit ring and a
//                   mask), in the result's own registers or in the work
//                   registers PP2.. when the result is W or too narrow to
//                   hold the bytes needed; W from one byte of the value
//                   rotated in W and PP2 and masked (Byte_shift_into_w)
//   run-time count  a 16-bit value through "l@sh" / "r@sh" (PP0, PP0H; the
//                   count in W), a 32-bit value through "ll@sll" / "ll@slr"
//                   (PP2 .. PP2HHH; the count in W), or on the 12-bit core,
//                   whose library has no 32-bit routines, a counted loop of
//                   rotations over PP2 .. PP2HHH with the counter PP4
//   error stub      a BIT operand (except a BIT count of a BYTE shifted
//                   left into a DWORD): error 9 "SHIFT LEFT" / "SHIFT RIGHT"
//
// Loops use "SL@LB" labels from the expression label counter; their jumps
// are page-safe on devices with more than one code page and run from bank 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expressions/Operator_dispatch.h"

namespace quarlo {

enum class Shift_direction : uint8_t { Left, Right };

// The requirement flags and labels of the four shift routines.
inline constexpr std::string_view Leftshift_required = "Leftshift_required";      // l@sh
inline constexpr std::string_view Rightshift_required = "Rightshift_required";    // r@sh
inline constexpr std::string_view Leftshift32_required = "Leftshift32_required";  // ll@sll
inline constexpr std::string_view Rightshift32_required = "Rightshift32_required";  // ll@slr

// value shifted by count in 32-bit unsigned arithmetic; 0 for a count of 32
// or more.
uint32_t Fold_shift(Shift_direction direction, uint32_t value, uint32_t count);

// W := (src shifted by r) & 255 for r from 1 to 7; src is read, never
// written. One rotation clears the carry first; longer shifts rotate through
// whatever the carry holds, in W and the work byte PP2, and mask the bits it
// brought in; four is a nibble swap and a mask.
void Byte_shift_into_w(Shift_direction direction, const std::string& src, int r);

// A fresh loop label "SL@LB" + n (the counter advanced first).
std::string Make_shift_label();

// Loads a run-time count held in a BYTE, WORD or DWORD into W; a count with
// a non-zero byte above the low one is loaded as 255, which clears any
// value of up to 32 bits.
void Load_shift_count_w(Kind_word_code kind, const std::string& count);

// One member of << or >>: the signature's six letters and the arguments of
// the member (unused places empty or 0).
void Shift_member(Shift_direction direction, std::string_view signature, const std::string& op1, uint8_t bit1,
                  const std::string& op2, uint8_t bit2, const std::string& res, uint8_t bitr);

}  // namespace quarlo
