#include "library/shared/Shift_routines.h"

#include <cstdint>
#include <string>

#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_writer_12.h"
#include "library/common/Library_file.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"

namespace quarlo {

void Write_shin_block_14() {
    T({
        "sh@in8 movlw 8", "sh@in movwf {PP3}", "\tmovwf {PP3H}",
        // The value from 0; a count of 0 moves no bit and returns it.
        "\tclrf {PP0}", "\tclrf {PP0H}", "\tmovf {PP3},w", "\tskpnz", "\tgoto i@nt",
        // The clock pin an output at its idle level.
        "\tmovf {GEN2},w", "\tmovwf {FSR}", "\tmovf {GEN2H},w", "\tbtfsc {GPR},2", "\tcall b@hi", "\tbtfss {GPR},2",
        "\tcall b@lo",
        // The data pin an input.
        "\tmovf {GEN},w", "\tmovwf {FSR}", "\tmovf {GENH},w", "\tbsf {FSR},7", "\tiorwf {INDF},f",
        // Each bit: the pin's level into carry, rotated in at bit 0; the
        // clock pulse after the sample (PRE) or before it (POST).
        "\tbtfsc {GPR},1", "\tcall b@sht", "\tmovf {GEN},w", "\tmovwf {FSR}", "\tmovf {GENH},w", "\tandwf {INDF},w",
        "\taddlw 255", "\trlf {PP0},f", "\trlf {PP0H},f", "\tbtfss {GPR},1", "\tcall b@sht", "\tdecfsz {PP3},f",
        "\tgoto $ - 12", "\tmovf {PP3H},w", "\tbtfsc {GPR},0", "\tgoto r@bs", "\tmovf {PP0},w", "\tgoto i@nt"});
}

void Write_shout_block_14() {
    T({
        "sh@ot8 movlw 8", "sh@ot movwf {PP3}",
        // A count of 0 moves no bit.
        "\tmovf {PP3},f", "\tskpnz", "\tgoto i@nt", "\tbtfsc {GPR},0", "\tcall r@bs",
        // The clock pin an output at its idle level, the data pin an output.
        "\tmovf {GEN2},w", "\tmovwf {FSR}", "\tmovf {GEN2H},w", "\tbtfsc {GPR},2", "\tcall b@hi", "\tbtfss {GPR},2",
        "\tcall b@lo", "\tmovf {GEN},w", "\tmovwf {FSR}", "\tcomf {GENH},w", "\tcall o@bi",
        // Each bit from bit 0 onto the data pin, then a clock pulse.
        "\tmovf {GEN},w", "\tmovwf {FSR}", "\trrf {PP0H},f", "\trrf {PP0},f", "\tmovf {GENH},w", "\tiorwf {INDF},w",
        "\tskpc", "\txorwf {GENH},w", "\tmovwf {INDF}", "\tcall b@sht", "\tdecfsz {PP3},f", "\tgoto $ - 11",
        "\tgoto i@nt"});
}

void Write_bit_shift_block_14() {
    // The clock pin leaves its idle level.
    T({"b@sht movf {GEN2},w", "\tmovwf {FSR}", "\tmovf {GEN2H},w", "\txorwf {INDF},f"});
    const int32_t delay = Settings.SHIFT_DELAYUS;
    if (delay != 0) {
        // About SHIFT_DELAYUS microseconds through dlus@w, which works in
        // PP0H:PP0: the value being shifted waits in PP1H:PP1.
        Set_flag("Delayus_required");
        T({"\tmovf {PP0},w", "\tmovwf {PP1}", "\tmovf {PP0H},w", "\tmovwf {PP1H}",
                              "\tmovlw " + std::to_string((delay >> 8) & 255), "\tmovwf {PP0H}",
                              "\tmovlw " + std::to_string(delay & 255), "\tcall dlus@w", "\tmovf {PP1},w",
                              "\tmovwf {PP0}", "\tmovf {PP1H},w", "\tmovwf {PP0H}", "\tmovf {GEN2},w",
                              "\tmovwf {FSR}", "\tmovf {GEN2H},w"});
    } else {
        // A pulse of 2 + 2k cycles: 2 microseconds at 4 to 20 MHz.
        T("{WDT}");
        const auto xtal = static_cast<uint32_t>(Settings.XTAL);
        for (uint32_t above : {4u, 8u, 12u, 16u})
            if (xtal > above) I("\tgoto $ + 1");
    }
    T({"\txorwf {INDF},f", "\treturn"});
}

// ---- 12-bit core ------------------------------------------------------------------

namespace {

void Ins12_lines(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) Ins12(line);
}

// The clock pin an output at its idle level (GPR bit 2: high).
void Clock_idle_12() {
    Ins12_lines({"movfw {PP2}", "movwf {FSR}", "movfw {PP2H}", "btfsc {GPR},2", "call b@hi", "btfss {GPR},2",
                 "call b@lo"});
}

}  // namespace

void Write_shin_block_12() {
    Library12.Shift_written = true;
    Ins12("sh@in8", "movlw 8");
    Ins12("sh@in", "movwf {PP3}");
    Ins12("movwf {PP3H}");
    Clock_idle_12();
    // The data pin an input; a count of 0 returns 0.
    Ins12_lines({"movfw {GEN}", "movwf {FSR}", "movfw {GENH}", "call i@bi", "clrf {PP0}", "clrf {PP0H}",
                 "movfw {PP3}", "btfsc {STATUS},2", "goto i@nt",
                 // Each bit into bit 0, the clock pulse before (POST) or
                 // after (PRE) the sample.
                 "btfsc {GPR},1", "call s@tg", "movfw {GEN}", "movwf {FSR}", "movfw {INDF}", "andwf {GENH},w",
                 "clrc", "btfss {STATUS},2", "setc", "rlf {PP0},f", "rlf {PP0H},f", "btfss {GPR},1", "call s@tg",
                 "decfsz {PP3},f", "goto $ - 14", "movfw {PP3H}", "btfsc {GPR},0", "goto r@bs", "goto i@nt"});
}

void Write_shout_block_12() {
    Library12.Shift_written = true;
    Ins12("sh@ot8", "movlw 8");
    Ins12("sh@ot", "movwf {PP3}");
    Clock_idle_12();
    // The data pin an output; the low bits reversed for MSB first.
    Ins12_lines({"movfw {GEN}", "movwf {FSR}", "comf {GENH},w", "call o@bi", "movfw {PP3}", "btfsc {STATUS},2",
                 "goto i@nt", "btfsc {GPR},0", "call r@bs",
                 // Each bit from bit 0 onto the data pin, then a pulse.
                 "movfw {GEN}", "movwf {FSR}", "rrf {PP0H},f", "rrf {PP0},f", "movfw {INDF}", "iorwf {GENH},w",
                 "btfss {STATUS},0", "xorwf {GENH},w", "movwf {INDF}", "call s@tg", "decfsz {PP3},f",
                 "goto $ - 11", "goto i@nt"});
}

void Write_clock_pulse_block_12() {
    Ins12("s@tg", "movfw {PP2}");
    Ins12_lines({"movwf {FSR}", "movfw {PP2H}", "xorwf {INDF},f", Settings.WATCHDOG ? "clrwdt" : "nop"});
    const auto xtal = static_cast<uint32_t>(Settings.XTAL);
    for (uint32_t above : {4u, 8u, 12u, 16u})
        if (xtal > above) Ins12("goto $ + 1");
    Ins12_lines({"xorwf {INDF},f", "retlw 0"});
}

}  // namespace quarlo
