#include "library/core16/Comparison_routines_16.h"

#include <string>

#include "library/common/Library_emission.h"
#include "library/common/Routine_template.h"
#include "library/core14/Comparison_routines.h"

namespace quarlo {

namespace {


void Byte_entry(const Compare_routine_operator& op) { T(std::string(op.stem) + "b clrf {PP0H}"); }

void Word_entry(const Compare_routine_operator& op) { T(std::string(op.stem) + "w clrf {PP1H}"); }

void Full_entry(const Compare_routine_operator& op) {
    Write_template_lines({std::string(op.stem) + " movwf {PP1}", "\tmovlw " + std::to_string(op.mask), "\tbra t@st"});
}

void Write_compare_tail_16() {
    Write_template_lines({
        "t@st movwf {GPR}",
        // The high bytes decide unless they are equal; then the low bytes.
        "\tmovf {PP1H},W", "\tsubwf {PP0H},W", "\tbnz t@sr", "\tmovf {PP1},W", "\tsubwf {PP0},W",
        // The relation from the flags of the deciding subtraction.
        "t@sr movlw 1", "\tbtfss {STATUS},0", "\tmovlw 4", "\tbtfsc {STATUS},2", "\tmovlw 2",
        "\tandwf {GPR},W", "\tbtfss {STATUS},2", "\tmovlw 1", "\tgoto i@nt",
    });
}

constexpr Native_block_16 Blocks[] = {
    {"Compare_eq_byte_required", [] { Byte_entry(Compare_routine_equal); }},
    {"Compare_eq_word_required", [] { Word_entry(Compare_routine_equal); }},
    {"Compare_eq_required", [] { Full_entry(Compare_routine_equal); }},
    {"Compare_ge_byte_required", [] { Byte_entry(Compare_routine_greater_equal); }},
    {"Compare_ge_word_required", [] { Word_entry(Compare_routine_greater_equal); }},
    {"Compare_ge_required", [] { Full_entry(Compare_routine_greater_equal); }},
    {"Compare_gt_byte_required", [] { Byte_entry(Compare_routine_greater); }},
    {"Compare_gt_word_required", [] { Word_entry(Compare_routine_greater); }},
    {"Compare_gt_required", [] { Full_entry(Compare_routine_greater); }},
    {"Compare_le_byte_required", [] { Byte_entry(Compare_routine_less_equal); }},
    {"Compare_le_word_required", [] { Word_entry(Compare_routine_less_equal); }},
    {"Compare_le_required", [] { Full_entry(Compare_routine_less_equal); }},
    {"Compare_lt_byte_required", [] { Byte_entry(Compare_routine_less); }},
    {"Compare_lt_word_required", [] { Word_entry(Compare_routine_less); }},
    {"Compare_lt_required", [] { Full_entry(Compare_routine_less); }},
    {"Compare_tail_required", Write_compare_tail_16},
};

}  // namespace

std::span<const Native_block_16> Comparison_native_blocks_16() { return Blocks; }

}  // namespace quarlo
