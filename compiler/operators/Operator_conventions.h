// Shapes shared by the integer operator generators (+ - & | ^).
//
// A generator member is named by its operator word and Kind_signature
// (Add_BTWDDW) and takes op1, [bit1], op2, [bit2], [res], [bitr]. Members are
// thin: each runs one of the shapes below.
//
//   inline      Emit_integer_operation: the operation written byte by byte
//               over the operands' bytes (the carry or borrow passed from each
//               byte to the next), or a member's own special form
//   mirror      the member of the swapped signature with op1 and op2 exchanged
//               (commutative operators only; written in the member files)
//   narrowing   the member that reads a DWORD operand as a WORD or a BYTE
//   bit staging a BIT operand copied into PP3 (PP3H for a second one) as 0
//               or 1, then the BYTE member: Stage_bit
//   composite   a narrower result completed: Complete_w_result
//
// Operand model of the inline shape: a register operand of 1, 2 or 4 bytes
// (X, XH, XHH, XHHH), a constant (its 32-bit value, unsigned, bytes from the
// low one), or a BIT (register and bit, the number 0 or 1). A byte above an
// operand's width is 0. The result is W, a BYTE, a BIT (bit 0 of the low
// byte), a WORD or a DWORD; integer operators are unsigned and a result is the
// exact value truncated to the result's width.
//
// Skips and banks: a skip guards exactly one line, so a guarded line that
// names a register is written only when no bank line can come before it (the
// register's bank selected before the skip); otherwise the guarded lines are
// jumped over to fresh expression labels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expressions/Operator_dispatch.h"

namespace quarlo {

enum class Integer_operator : uint8_t { Add, Sub, And, Or, Xor };

struct Integer_operand {
    enum class Form : uint8_t { Register, Constant, Bit };
    Form form = Form::Register;
    std::string name;     // register (or BIT register); for a constant its text
    int width = 1;        // bytes of a register operand
    uint32_t value = 0;   // constant value
    uint8_t bit = 0;      // BIT operand's bit number
};

Integer_operand Register_operand(std::string_view name, int width);
Integer_operand Constant_operand(std::string_view text);
Integer_operand Bit_operand(std::string_view name, uint8_t bit);
// An operand of a kind word (BT WD DW registers, NM constant, BI bit).
Integer_operand Operand_of(Kind_word_code kind, std::string_view text, uint8_t bit);

struct Integer_result {
    Kind_word_code kind = Kind_word_code::WR;  // WR BT BI WD DW
    std::string name;
    uint8_t bit = 0;
};

// A constant text read as a 32-bit unsigned value (a leading "-" gives the
// two's complement; a decimal point ends the number).
uint32_t Constant_value_unsigned(std::string_view text);

// The exact result of op on two values, as a 32-bit unsigned number.
uint32_t Fold_integer_operation(Integer_operator op, uint32_t a, uint32_t b);

// Loads a folded value into a result: W, BYTE, WORD and DWORD get the value's
// low bytes; a BIT gets bit 0 of the value (the run-time rule).
void Load_folded_result(uint32_t value, const Integer_result& result);

// The inline shape: result = a op b for any operand forms and result kind.
void Emit_integer_operation(Integer_operator op, Integer_operand a, Integer_operand b, const Integer_result& result);

// The inline shape of one member, its operands and result read by the
// member's six-letter signature ("BTNMBT"); bit numbers matter for BI places.
void Inline_member(Integer_operator op, std::string_view signature, std::string_view op1, uint8_t bit1,
                   std::string_view op2, uint8_t bit2, std::string_view res, uint8_t bitr);

// The inline shape of a bitwise member (& | ^): a BIT operand is combined
// in W without staging (AND reduces the other operand to bit 0 and clears W
// when the bit is clear; OR and XOR set or invert bit 0 of W when the bit is
// set), a BIT result of a register and a constant is copied, set or flagged
// from W; every other signature runs the inline shape above.
void Bitwise_member(Integer_operator op, std::string_view signature, std::string_view op1, uint8_t bit1,
                    std::string_view op2, uint8_t bit2, std::string_view res, uint8_t bitr);

// The flag store: the BIT res,bitr is set when W is not zero (the zero flag
// matches W); res's bank is selected before the first skip.
void Flag_store(std::string_view res, uint8_t bitr);

// Bit staging: declares the staging register ("PP3" or "PP3H"), copies the
// bit into it as 0 or 1 and returns its name.
std::string Stage_bit(std::string_view name, uint8_t bit, std::string_view staging);

// Composite completion of a value held in W: BYTE store, bit 0 into a BIT,
// or zero-extended into a WORD or DWORD; nothing for W.
void Complete_w_result(const Integer_result& result);

// The top byte of a WORD sum or difference, where a carry (borrow) out of
// it is dropped. W holds the operand byte x (loaded from register x, whose
// bank is selected) or the constant byte c; the carry (borrow) of the byte
// below is added to W: 12-bit core "Btfsc STATUS,0" and "Incf x,W" (or
// "Movlw c+1"); other cores "Skpnc", "Addlw 1" (borrow: "Skpc").
void Carry_into_w_register(std::string_view x);
void Carry_into_w_constant(uint32_t c);
void Borrow_into_w_register(std::string_view x);
void Borrow_into_w_constant(uint32_t c);

// The 16-bit result of a library routine into res: from W and PP0H on the
// 14- and 16-bit cores, from PP0 and PP0H on the 12-bit core (its routines
// return with W cleared). W, BYTE and BIT take the low byte (bit 0 for a
// BIT); any other kind takes the word.
void Store_routine_word_result(Kind_word_code result, const std::string& res, uint8_t bitr);

// Sums and differences with a BIT (b,bit) or two BITs, into W.
// W := x + bit, x - bit (x a register; only its low byte is read).
void Register_plus_bit(std::string_view x, std::string_view b, uint8_t bit);
void Register_minus_bit(std::string_view x, std::string_view b, uint8_t bit);
// W := k + bit, k - bit (a constant text; a BYTE result takes the low byte).
void Constant_plus_bit(std::string_view k, std::string_view b, uint8_t bit, bool byte_result);
void Constant_minus_bit(std::string_view k, std::string_view b, uint8_t bit, bool byte_result);
// W := bit - x, bit1 - bit2, bit1 + bit2.
void Bit_minus_register(std::string_view b, uint8_t bit, std::string_view x);
void Bit_minus_bit(std::string_view b1, uint8_t bit1, std::string_view b2, uint8_t bit2);
void Two_bits_sum(std::string_view b1, uint8_t bit1, std::string_view b2, uint8_t bit2);
// BIT results: res,bitr := bit1 ^ bit2 (the bit of a sum or difference of
// two bits); := bit 0 of b,bit + value; := bit 0 of x + value.
void Two_bits_exclusive_or(std::string_view b1, uint8_t bit1, std::string_view b2, uint8_t bit2,
                           std::string_view res, uint8_t bitr);
void Bit_plus_constant_into_bit(std::string_view b, uint8_t bit, uint32_t value, std::string_view res, uint8_t bitr);
void Register_plus_constant_into_bit(std::string_view x, uint32_t value, std::string_view res, uint8_t bitr);
// A BYTE res updated in place by a bit on the 12- and 14-bit cores: when
// res is x and the bit can be tested with res's bank selected, writes
// the bank selection and "Btfsc b,bit" and returns true; the caller then
// writes the guarded "Incf res,F" or "Decf res,F". Otherwise writes nothing.
bool Bit_update_in_place(std::string_view x, std::string_view b, uint8_t bit, std::string_view res);

// Operands of the 32-bit forms of MAX, MIN, DIG and REV.
// A value of any integer kind (BYTE, WORD, DWORD, BIT as 0 or 1, constant)
// widened into the DWORD register target (target, targetH, HH, HHH).
void Load_value_to_dword(Kind_word_code kind, const std::string& value, uint8_t bit, const std::string& target);
// A DWORD register's value into a result of any kind: W and a BYTE take its
// low byte, a BIT bit 0, a WORD its low word.
void Store_dword_result(const std::string& source, const Integer_result& result);
// W := a count (REV's bit count, DIG's digit number) as a byte: a BYTE, a BIT
// as 0 or 1, a constant, a WORD or DWORD by its whole value, saturated at
// 255 (every count from 64 on reverses or selects nothing of 32 bits, so
// 255 stands for them all).
void Load_count_to_w(Kind_word_code kind, const std::string& count, uint8_t bit);

// The byte names of a register: byte 0 is the name itself, then H, HH, HHH.
std::string Byte_name(std::string_view name, int byte);

// Both names are one RAM register (compared by address).
bool Same_register(std::string_view name1, std::string_view name2);

}  // namespace quarlo
