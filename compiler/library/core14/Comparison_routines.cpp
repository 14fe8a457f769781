#include "library/core14/Comparison_routines.h"

#include <string>

#include "library/common/Library_emission.h"
#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

namespace {

// Byte entry: the left operand becomes a word.
void Byte_entry(const Compare_routine_operator& op) { I(std::string(op.stem) + "b clrf " + R("PP0H")); }

// Word entry: the right operand becomes a word.
void Word_entry(const Compare_routine_operator& op) { I(std::string(op.stem) + "w clrf " + R("PP1H")); }

// Full entry: the right low byte into PP1, the mask to the tail.
void Full_entry(const Compare_routine_operator& op) {
    I(std::string(op.stem) + " movwf " + R("PP1"));
    I("\tmovlw " + std::to_string(op.mask));
    I("\tgoto t@st");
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
    const std::string gpr = R("GPR");
    I("t@st movwf " + gpr);
    // The high bytes decide unless they are equal; then the low bytes.
    T("\tmovf {PP1H},w");
    T("\tsubwf {PP0H},w");
    I("\tskpz");
    I("\tgoto $ + 3");
    T("\tmovf {PP1},w");
    T("\tsubwf {PP0},w");
    // The relation from the last subtraction's flags: less, greater, equal.
    I("\tmovlw 4");
    I("\tskpnc");
    I("\tmovlw 1");
    I("\tskpnz");
    I("\tmovlw 2");
    I("\tandwf " + gpr + ",w");
    I("\tskpz");
    I("\tmovlw 1");
    I("\tgoto i@nt");
}

uint32_t Counter_passes_per_ms(int32_t xtal) {
    // One instruction cycle is 4 / XTAL microseconds; a pass takes 20.
    return xtal > 0 ? static_cast<uint32_t>(xtal) * 50u / 4u : 0u;
}

void Write_counter_block_14() { I("c@ntn call c@pin"); }

void Write_counter_core_block_14() {
    const std::string fsr = R("FSR"), indf = R("INDF"), mask = R("GENH");
    const std::string P0 = R("PP0"), P1 = R("PP1"), P1H = R("PP1H"), P2 = R("PP2"), P2H = R("PP2H"),
                      P3 = R("PP3"), P3H = R("PP3H");
    // The pin's TRIS bit (the port address + 128) set: an input.
    I("c@nt movwf " + mask);
    I("\tbsf " + fsr + ",7");
    I("\tiorwf " + indf + ",f");
    I("\tbcf " + fsr + ",7");
    // Loop passes = period x passes per millisecond, 24 bits in PP0:PP2H:PP2.
    // A crystal above 20 MHz gives more than 255 passes a millisecond: the
    // high byte goes into PP3H rather than being cut off.
    const uint32_t passes = Counter_passes_per_ms(Settings.XTAL);
    I("\tmovlw " + std::to_string(passes & 255u));
    I("\tmovwf " + P3);
    if ((passes >> 8) == 0) {
        I("\tclrf " + P3H);
    } else {
        I("\tmovlw " + std::to_string((passes >> 8) & 255u));
        I("\tmovwf " + P3H);
    }
    I("\tcall m@py");
    // The nested countdown ends when the upper counters pass through 0.
    I("\tincf " + P0 + ",f");
    I("\tincf " + P2H + ",f");
    I("\tclrf " + P1);
    I("\tclrf " + P1H);
    I("\tmovf " + indf + ",w");
    I("\tandwf " + mask + ",w");
    I("\tmovwf " + P3);
    // One pass, 20 cycles on every path: the pin's state now into PP3H;
    // (now xor before) and now, xor the mask, is zero on a rising edge.
    I(Settings.WATCHDOG != 0 ? "\tclrwdt" : "\tnop");
    I("\tmovf " + indf + ",w");
    I("\tandwf " + mask + ",w");
    I("\tmovwf " + P3H);
    I("\txorwf " + P3 + ",w");
    I("\tandwf " + P3H + ",w");
    I("\txorwf " + mask + ",w");
    I("\tskpnz");
    I("\tincf " + P1 + ",f");
    I("\tskpnz");
    I("\tincf " + P1H + ",f");
    I("\tmovf " + P3H + ",w");
    I("\tmovwf " + P3);
    // PP2 counts every pass; PP2H when PP2 reaches 0; PP0 when PP2H does.
    I("\tdecf " + P2 + ",f");
    I("\tskpnz");
    I("\tdecf " + P2H + ",f");
    I("\tskpnz");
    I("\tdecfsz " + P0 + ",f");
    I("\tgoto $ - 18");
    I("\tmovf " + P1 + ",w");
    I("\tgoto i@nt");
}

}  // namespace quarlo
