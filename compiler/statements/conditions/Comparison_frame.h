// The comparison generator frame: what every comparison generator shares.
//
// A comparison generator writes the PIC code of one relation between two
// operands, in one of two forms:
//   jump form  (left, right, label): continues at the label when the relation
//              holds, falls through when it does not; reports nothing.
//   value form (left, right): leaves W = 1 when the relation holds, else 0;
//              the STATUS flags afterwards are not part of the contract.
// Operands carry their kind: BT BYTE, NM constant (its text), BI BIT (name
// and bit number), WD WORD, D DWORD, FL FLOAT. BYTE and WORD compare
// unsigned, a BIT as 0 or 1, a DWORD signed 32-bit; two constants are
// compared at compile time, exactly as integers (or as doubles when either
// has a decimal point).
//
// Banks: a jump to the caller's label always leaves from bank 0
// (Emit_bit_jump, Emit_jump; the 16-bit skip forms only run when every
// variable lies in bank 0). A local label is placed after a return to bank
// 0 on the path that falls into it; on the 12- and 14-bit cores every jump
// to it leaves from bank 0 too, and on the 16-bit core, whose branches
// after a compare-and-skip may leave from another bank, the label line is
// followed by "Movlb 0" unless every variable lies in bank 0. So the
// tracked bank is the real one after every label. The bank lines are
// Bcf/Bsf of FSR or STATUS bank bits or Movlb: none changes Z or C, so a
// flag computed before them is still tested after them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarlo {

// ---------------------------------------------------------------- operands

// Kind words of a comparison key, in key order. DWORD is "D" in keys and
// "DW" in generator names.
enum class Compare_kind : uint8_t { BT, NM, BI, WD, D, FL };

std::string_view Compare_kind_key_word(Compare_kind kind);   // "BT" ... "D", "FL"
std::string_view Compare_kind_name_word(Compare_kind kind);  // "BT" ... "DW", "FL"
// "BT", "NM", "BI", "WD", "D" (also "DW"), "FL"; nullopt otherwise.
std::optional<Compare_kind> Compare_kind_from_word(std::string_view word);

// One operand of a relation: the assembler name (a constant's text), the
// bit number of a BIT, and the kind.
struct Compare_operand {
    std::string name;
    uint8_t bit = 0;
    Compare_kind kind = Compare_kind::BT;
};

// ---------------------------------------------------------------- operators

enum class Compare_operator : uint8_t { E, NE, G, L, GE, LE };

std::string_view Compare_operator_key_word(Compare_operator op);   // "CPE", "CPNE", "CPG", "CPL", "CPGE", "CPLE"
std::string_view Compare_operator_name_word(Compare_operator op);  // "Cpe", "Cpne", "Cpg", "Cpl", "Cpge", "Cple"
// = and <>, > and <=, < and >= are opposites.
Compare_operator Opposite_operator(Compare_operator op);

// "CPGEBTD": the operator word and the two kind key words.
std::string Compare_key_text(Compare_operator op, Compare_kind left, Compare_kind right);
// "Cpge_BTDW_jump" / "Cpge_BTDW_value".
std::string Compare_member_name(Compare_operator op, Compare_kind left, Compare_kind right, bool jump);

// The parts of a key: "CPGEBTD" -> GE, BT, D; nullopt for any other text.
struct Compare_key_parts {
    Compare_operator op;
    Compare_kind left;
    Compare_kind right;
};
std::optional<Compare_key_parts> Parse_compare_key(std::string_view key);

// ---------------------------------------------------------------- constants

// An integer constant's value: the leading digits of its text (atol rules:
// blanks, an optional sign, digits; "1.5" gives 1; no digits give 0), as a
// 64-bit number.
int64_t Compare_constant_value(std::string_view text);
// The same, as the unsigned 32-bit number its ranges are tested against
// (a negative constant is above every BYTE, BIT and WORD value).
uint32_t Compare_constant_unsigned(std::string_view text);
// The constant is above what an operand of the given width can hold: the
// unsigned value, or any negative value, beyond the width's maximum.
bool Constant_above(std::string_view text, uint32_t maximum);

// The relation of two constants, decided at compile time: an integer text
// is the unsigned 32-bit value it folds to (a negative text its two's
// complement), compared exactly, or as a double beside a text that holds a
// decimal point, which is read as written.
bool Constants_hold(Compare_operator op, std::string_view left, std::string_view right);

// ---------------------------------------------------------------- state

// RAM arrangement: every variable lies in bank 0 (16-bit core: below
// address 256), so the 16-bit skip forms need no bank handling.
bool Ram_in_bank0();
// The core is the 16-bit core and every variable lies in bank 0.
bool Skip_forms();

// ---------------------------------------------------------------- labels

// Draws a local label: the counter is raised by one, then "cp@lb" + the
// counter. The first label of a pass is cp@lb2.
std::string Draw_compare_label();
// A constant's decimal text, as the members write it.
std::string Compare_number(int64_t value);
// Places a local label: returns the falling-through path to bank 0, then
// the label line (alone, or with an instruction after one blank: "C Movlw 3"),
// then on the 16-bit core with variables outside bank 0 "Movlb 0".
void Place_compare_label(const std::string& label, std::string_view instruction = "");

// ---------------------------------------------------------------- jumps

// Jumps on STATUS: taken when Z is set (JZ), clear (JNZ), C set (JC),
// C clear (JNC). Each leaves from bank 0 in the page-safe form of the device.
void Jump_if_zero(const std::string& label);
void Jump_if_not_zero(const std::string& label);
void Jump_if_carry(const std::string& label);
void Jump_if_no_carry(const std::string& label);
// A jump to a generator's own label when Z is clear: 16-bit core Bnz, other
// cores JNZ. Bz likewise.
void Branch_if_not_zero(const std::string& label);
void Branch_if_zero(const std::string& label);
// After a 16-bit compare-and-skip: "\tF@Jump " label (the skip skips it whole).
void Skip_jump(const std::string& label);

// ---------------------------------------------------------------- scratch

// Declares PP4 (12-bit core) or GPR (others), then PP0, PP0H, PP1, PP1H.
void Declare_compare_temps();
// Declares PP2, PP2H, PP2HH, PP2HHH.
void Declare_compare_pp2();

// The upper byte names of a DWORD, in this order: name+"H", +"HH", +"HHH".
struct Dword_parts {
    std::string H;
    std::string HH;
    std::string HHH;
};
Dword_parts Dword_part_names_1(std::string_view name);

// ---------------------------------------------------------------- floats

// Declare _AEXP, the A registers, _BEXP, the B registers (and _FP_TEMPB0
// for >= and >) and request TAEQB@32, TAGEB@32 or TAGTB@32.
void Float_equal_prologue();
void Float_greater_equal_prologue();
void Float_greater_prologue();
// An operand into the float A or B registers by its kind (a constant is
// encoded, an integer converted, a FLOAT copied).
void Load_float_a(const Compare_operand& operand);
void Load_float_b(const Compare_operand& operand);
// W := 1 - W through the core: Sublw 1 (14- and 16-bit), Xorlw 1 (12-bit,
// which has no Sublw); either sets Z exactly when the routine returned 1.
void Float_result_to_zero();

// ---------------------------------------------------------------- ordered shapes

// The signed 32-bit order of P and Q, one of them or both a DWORD: declares
// PP2 to PP2HHH (when an operand is no DWORD) and PP4, draws the local
// label C, [Clrwdt], widens the operand that is no DWORD into PP2 (a BYTE,
// WORD or BIT with zeros, a constant as its 32-bit image), then compares
// the top bytes with bit 7 flipped and the lower bytes unsigned, from the
// top down; at C the carry is set exactly when P >= Q. Then jumps to the
// label when the carry is set (when_carry) or clear.
void Signed_dword_jump(const Compare_operand& p, const Compare_operand& q, bool when_carry, const std::string& label);

// The family that writes one ordered relation for a pair of the kinds BT,
// NM, BI and WD, and a family table: row the left kind, column the right
// kind, in that order (constant with constant has none).
using Compare_family = void (*)(const Compare_operand& left, const Compare_operand& right, const std::string& label);
using Ordered_families = std::array<std::array<Compare_family, 4>, 4>;

// The jump form of > (op G) or >= (op GE): a FLOAT operand goes to the
// float routine, two constants are decided now, a DWORD operand makes the
// signed 32-bit order, any other pair runs its family.
void Ordered_jump(Compare_operator op, const Ordered_families& families, const Compare_operand& left,
                  const Compare_operand& right, const std::string& label);

// A FLOAT comparison of >= (TAGEB@32) or > (TAGTB@32): the prologue, A from
// the left and B from the right operand (B first when the left is a FLOAT
// and the right needs a conversion, which runs through A) and the call,
// which leaves 1 or 0 in W. No Clrwdt.
void Ordered_float_call(bool greater_equal, const Compare_operand& left, const Compare_operand& right);
// The same, then a jump to the label when the routine returned 1.
void Ordered_float_jump(bool greater_equal, const Compare_operand& left, const Compare_operand& right,
                        const std::string& label);

// ---------------------------------------------------------------- value tail

// After a jump form that jumps to the label when the relation holds:
// W := 0 on the falling path, 1 at the label.
void Emit_true_false_value(const std::string& label);

}  // namespace quarlo
