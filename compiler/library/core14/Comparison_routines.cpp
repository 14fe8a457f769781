#include "library/core14/Comparison_routines.h"

#include <string>

#include "library/common/Library_emission.h"
#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

namespace {

// Byte entry: the left operand becomes a word.
void Byte_entry(const Compare_routine_operator& op) { T(std::string(op.stem) + "b clrf {PP0H}"); }

// Word entry: the right operand becomes a word.
void Word_entry(const Compare_routine_operator& op) { T(std::string(op.stem) + "w clrf {PP1H}"); }

// Full entry: the right low byte into PP1, the mask to the tail.
void Full_entry(const Compare_routine_operator& op) {
    T({std::string(op.stem) + " movwf {PP1}",
       "\tmovlw " + std::to_string(op.mask),
       "\tgoto t@st"});
}

}  // namespace

void Write_compare_eq_byte_block_14() { Byte_entry(Compare_routine_equal); }
void Write_compare_eq_word_block_14() { Word_entry(Compare_routine_equal); }
void Write_compare_eq_block_14() { Full_entry(Compare_routine_equal); }
void Write_compare_ge_byte_block_14() { Byte_entry(Compare_routine_greater_equal); }
void Write_compare_ge_word_block_14() { Word_entry(Compare_routine_greater_equal); }
void Write_compare_ge_block_14() { Full_entry(Compare_routine_greater_equal); }
void Write_compare_gt_byte_block_14() { Byte_entry(Compare_routine_greater); }
void Write_compare_gt_word_block_14() { Word_entry(Compare_routine_greater); }
void Write_compare_gt_block_14() { Full_entry(Compare_routine_greater); }
void Write_compare_le_byte_block_14() { Byte_entry(Compare_routine_less_equal); }
void Write_compare_le_word_block_14() { Word_entry(Compare_routine_less_equal); }
void Write_compare_le_block_14() { Full_entry(Compare_routine_less_equal); }
void Write_compare_lt_byte_block_14() { Byte_entry(Compare_routine_less); }
void Write_compare_lt_word_block_14() { Word_entry(Compare_routine_less); }
void Write_compare_lt_block_14() { Full_entry(Compare_routine_less); }

void Write_compare_tail_block_14() {
    T({"t@st movwf {GPR}",
       // The high bytes decide unless they are equal; then the low bytes.
       "\tmovf {PP1H},w",
       "\tsubwf {PP0H},w",
       "\tskpz",
       "\tgoto $ + 3",
       "\tmovf {PP1},w",
       "\tsubwf {PP0},w",
       // The relation from the last subtraction's flags: less, greater, equal.
       "\tmovlw 4",
       "\tskpnc",
       "\tmovlw 1",
       "\tskpnz",
       "\tmovlw 2",
       "\tandwf {GPR},w",
       "\tskpz",
       "\tmovlw 1",
       "\tgoto i@nt"});
}

uint32_t Counter_passes_per_ms(int32_t xtal) {
    // One instruction cycle is 4 / XTAL microseconds; a pass takes 20.
    return xtal > 0 ? static_cast<uint32_t>(xtal) * 50u / 4u : 0u;
}

uint32_t Counter_pass_stretch(int32_t xtal) {
    // The longest period, 65535 ms, in passes within 24 bits.
    uint32_t stretch = 1;
    while (xtal > 0 && 65535ull * (static_cast<uint64_t>(xtal) * 50u / (4u * stretch)) > 0xFFFFFFull) ++stretch;
    return stretch;
}

uint32_t Counter_window_passes_per_ms(int32_t xtal) {
    return xtal > 0 ? static_cast<uint32_t>(xtal) * 50u / (4u * Counter_pass_stretch(xtal)) : 0u;
}

std::vector<std::string> Count_pass_padding(int32_t xtal) {
    // PP0H, free once the product is made, counts a loop of 3 x k + 1
    // cycles; a nop or a goto $ + 1 makes up the rest.
    const uint32_t cycles = 20u * (Counter_pass_stretch(xtal) - 1u);
    if (cycles == 0) return {};
    const uint32_t k = (cycles - 1u) / 3u, rest = cycles - (3u * k + 1u);
    std::vector<std::string> lines{"\tmovlw " + std::to_string(k), "\tmovwf {PP0H}", "\tdecfsz {PP0H},f",
                                   "\tgoto $ - 1"};
    if (rest == 1) lines.push_back("\tnop");
    if (rest == 2) lines.push_back("\tgoto $ + 1");
    return lines;
}

void Write_count_pass_loop_end(int32_t xtal) {
    const std::vector<std::string> padding = Count_pass_padding(xtal);
    for (const std::string& line : padding) T(line);
    // PP2 counts every pass; PP2H when PP2 reaches 0; PP0 when PP2H does.
    T({"\tdecf {PP2},f", "\tskpnz", "\tdecf {PP2H},f", "\tskpnz", "\tdecfsz {PP0},f"});
    I("\tgoto $ - " + std::to_string(18 + padding.size()));
}

void Write_count_passes_start(std::string_view nothing) {
    // The count of edges from 0.
    T({"\tclrf {PP1}", "\tclrf {PP1H}"});
    // The countdown below runs PP2's passes (256 for 0) before it first
    // takes one from PP2H, and ends when PP0 passes through 0; each of the
    // upper counters one up makes it run N passes. A low byte of 0 already
    // runs 256 passes in that first round: N's upper 16 bits one less
    // first. The same cycles on every path.
    T({"\tmovf {PP2},f", "\tmovlw 0", "\tskpnz", "\tmovlw 1", "\tsubwf {PP2H},f", "\tskpc",
       "\tdecf {PP0},f", "\tincf {PP2H},f", "\tincf {PP0},f"});
    // PP0 passes through 0 here for N = 0 alone: nothing to count.
    T("\tskpnz");
    I("\tgoto " + std::string(nothing));
}

void Write_counter_block_14() { I("c@ntn call c@pin"); }

void Write_counter_core_block_14() {
    // The pin's TRIS bit (the port address + 128) set: an input.
    T({"c@nt movwf {GENH}",
       "\tbsf {FSR},7",
       "\tiorwf {INDF},f",
       "\tbcf {FSR},7"});
    // Loop passes = period x passes per millisecond, 24 bits in PP0:PP2H:PP2.
    // A crystal above 20 MHz gives more than 255 passes a millisecond: the
    // high byte goes into PP3H rather than being cut off.
    const uint32_t passes = Counter_window_passes_per_ms(Settings.XTAL);
    T({"\tmovlw " + std::to_string(passes & 255u),
       "\tmovwf {PP3}"});
    if ((passes >> 8) == 0) {
        T("\tclrf {PP3H}");
    } else {
        T({"\tmovlw " + std::to_string((passes >> 8) & 255u),
           "\tmovwf {PP3H}"});
    }
    T("\tcall m@py");
    Write_count_passes_start("c@ntx");
    T({"\tmovf {INDF},w",
       "\tandwf {GENH},w",
       "\tmovwf {PP3}",
       // One pass, 20 cycles on every path (longer above 20 MHz, see
       // Counter_pass_stretch): the pin's state now into PP3H;
       // (now xor before) and now, xor the mask, is zero on a rising edge.
       "{WDT}",
       "\tmovf {INDF},w",
       "\tandwf {GENH},w",
       "\tmovwf {PP3H}",
       "\txorwf {PP3},w",
       "\tandwf {PP3H},w",
       "\txorwf {GENH},w",
       "\tskpnz",
       "\tincf {PP1},f",
       "\tskpnz",
       "\tincf {PP1H},f",
       "\tmovf {PP3H},w",
       "\tmovwf {PP3}"});
    Write_count_pass_loop_end(Settings.XTAL);
    T({"c@ntx movf {PP1},w",
       "\tgoto i@nt"});
}

}  // namespace quarlo
