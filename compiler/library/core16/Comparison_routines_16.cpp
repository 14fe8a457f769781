/*
 * Emits unsigned 16-bit comparisons as short entry blocks in front of one shared tail. An entry
 * widens byte operands by clearing their high bytes, stores the right operand and loads a mask of
 * the relations its operator accepts; the tail finds the actual relation and tests it against that
 * mask. Byte and word entries end without a jump, so the next wider entry of the same operator
 * must directly follow them.
 */
#include "library/core16/Comparison_routines_16.h"

#include <string>

#include "library/common/Library_emission.h"
#include "library/common/Routine_template.h"
#include "library/core14/Comparison_routines.h"

namespace quarlo {

namespace {


// Clrf leaves W alone, so the right operand's byte passes through to the word entry.
void Byte_entry(const Compare_routine_operator& op) { T(std::string(op.stem) + "b clrf {PP0H}"); }

void Word_entry(const Compare_routine_operator& op) { T(std::string(op.stem) + "w clrf {PP1H}"); }

// W must be stored before the mask is loaded over it.
void Full_entry(const Compare_routine_operator& op) {
    T({std::string(op.stem) + " movwf {PP1}", "\tmovlw " + std::to_string(op.mask), "\tbra t@st"});
}

// Subwf takes W from the register, so carry set means left >= right and Z means equal; Movlw
// changes no flags, which lets both be tested after it. Example: 0x0105 against 0x0203 borrows in
// the high bytes, giving 4 for less. The mask 3 (greater or equal) has no bit in common with it,
// so the result is 0; the mask 6 (less or equal) gives 4, which becomes 1.
void Write_compare_tail_16() {
    T({
        "t@st movwf {GPR}",
        // The high bytes decide unless they are equal; then the low bytes.
        "\tmovf {PP1H},W", "\tsubwf {PP0H},W", "\tbnz t@sr", "\tmovf {PP1},W", "\tsubwf {PP0},W",
        // The relation from the flags of the deciding subtraction.
        "t@sr movlw 1", "\tbtfss {STATUS},0", "\tmovlw 4", "\tbtfsc {STATUS},2", "\tmovlw 2",
        "\tandwf {GPR},W", "\tbtfss {STATUS},2", "\tmovlw 1", "\tgoto i@nt",
    });
}

// Why these blocks are written natively, not translated from the 14-bit text.
constexpr std::string_view Comparison_why_native =
    "each entry a block of its own, on into t@st by Bra; the relation from the flags of one subtraction";

// A writer takes no arguments, so a lambda without captures binds the operator for each entry; the
// tail needs none, as the mask in W is all it knows of the operator.
constexpr Native_block_16 Comparison_blocks[] = {
    {.flag = "Compare_eq_byte_required", .writer = [] { Byte_entry(Compare_routine_equal); },
     .why = Comparison_why_native},
    {.flag = "Compare_eq_word_required", .writer = [] { Word_entry(Compare_routine_equal); },
     .why = Comparison_why_native},
    {.flag = "Compare_eq_required", .writer = [] { Full_entry(Compare_routine_equal); }, .why = Comparison_why_native},
    {.flag = "Compare_ge_byte_required",
     .writer = [] { Byte_entry(Compare_routine_greater_equal); },
     .why = Comparison_why_native},
    {.flag = "Compare_ge_word_required",
     .writer = [] { Word_entry(Compare_routine_greater_equal); },
     .why = Comparison_why_native},
    {.flag = "Compare_ge_required", .writer = [] { Full_entry(Compare_routine_greater_equal); },
     .why = Comparison_why_native},
    {.flag = "Compare_gt_byte_required", .writer = [] { Byte_entry(Compare_routine_greater); },
     .why = Comparison_why_native},
    {.flag = "Compare_gt_word_required", .writer = [] { Word_entry(Compare_routine_greater); },
     .why = Comparison_why_native},
    {.flag = "Compare_gt_required", .writer = [] { Full_entry(Compare_routine_greater); },
     .why = Comparison_why_native},
    {.flag = "Compare_le_byte_required", .writer = [] { Byte_entry(Compare_routine_less_equal); },
     .why = Comparison_why_native},
    {.flag = "Compare_le_word_required", .writer = [] { Word_entry(Compare_routine_less_equal); },
     .why = Comparison_why_native},
    {.flag = "Compare_le_required", .writer = [] { Full_entry(Compare_routine_less_equal); },
     .why = Comparison_why_native},
    {.flag = "Compare_lt_byte_required", .writer = [] { Byte_entry(Compare_routine_less); },
     .why = Comparison_why_native},
    {.flag = "Compare_lt_word_required", .writer = [] { Word_entry(Compare_routine_less); },
     .why = Comparison_why_native},
    {.flag = "Compare_lt_required", .writer = [] { Full_entry(Compare_routine_less); }, .why = Comparison_why_native},
    {.flag = "Compare_tail_required", .writer = Write_compare_tail_16, .why = Comparison_why_native},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const Native_block_16> Comparison_native_blocks_16() { return Comparison_blocks; }

}  // namespace quarlo
