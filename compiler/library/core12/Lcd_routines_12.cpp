/*
 * Writes the assembler text that sends a byte to a character LCD, choosing instructions by bus
 * width, line count and whether decimal output is requested. At run time a byte passes through pin
 * setup, an initialisation guarded by BPF bit 1, and a send step that ends in a delay. BPF bit 0
 * has two jobs: it marks a command on entry, and on a 4-bit bus it shows that a second half is
 * still to be sent.
 */
#include "library/core12/Lcd_routines_12.h"

#include <string>

#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_macros_12.h"
#include "library/core14/Lcd_routines.h"
#include "library/common/Library_file.h"
#include "library/common/Routine_template.h"

namespace quarlo {

namespace {

// The delay is high * 256 + low microseconds: 58 and 152 give 15000, 19 and 136 give 5000.
void Wait(int high, int low) {
    I("\tmovlw " + std::to_string(high));
    T("\tmovwf {PP0H}");
    I("\tmovlw " + std::to_string(low));
    I("\tcall dlus@w");
}

}  // namespace

void Write_print_block_12() {
    const bool eight = Settings.LCD_INTERFACE == 8;
    const bool low_lines = Settings.LCD_DTPIN.bit == 0;
    const bool decimal = Routine_requested("Print_dec_required");
    const std::string en = Pin(Settings.LCD_ENPIN), rs = Pin(Settings.LCD_RSPIN), data = Settings.LCD_DTPIN.port;
    Write_lcd_equates(false);
    L("print");
    if (decimal) {
        T("\tbcf {GPR},5");
        L("printd");
    }
    // W is saved first because the TRIS macros below overwrite it.
    T("\tmovwf {PP3H}");
    I("printb bcf " + en);
    I("\tbcf " + rs);
    Macro_line(Tris_num_bit, "0," + en);
    Macro_line(Tris_num_bit, "0," + rs);
    if (eight) {
        Macro_line(Tris_num_byte, "0," + data);
    } else {
        Macro_line(Tris_byte_wreg, data);
        I(low_lines ? "\tandlw 240" : "\tandlw 15");
        Macro_line(Tris_wreg_byte, data);
    }
    T({"\tmovfw {PP3H}", "\tbtfsc {BPF},1"});
    I("\tgoto lcd@1");
    // The display's reset sequence, then function set, display on, entry
    // mode.
    Wait(58, 152);
    // Both halves of 51 are 3, so the swap after a 4-bit pulse leaves the same value for the next
    // one.
    I("\tmovlw 51");
    T("\tmovwf {PP3}");
    I("\tcall lcd@l");
    Wait(19, 136);
    I("\tcall lcd@l");
    I("\tmovlw 100");
    I("\tcall dl@us");
    I("\tcall lcd@l");
    I("\tmovlw 100");
    I("\tcall dl@us");
    if (!eight) {
        I("\tmovlw 34");
        T("\tmovwf {PP3}");
        I("\tcall lcd@l");
    }
    const bool one_line = Settings.LCD_LINES == 1;
    for (int command : {eight ? (one_line ? 48 : 56) : (one_line ? 32 : 40), 12, 6}) {
        I("\tmovlw " + std::to_string(command));
        I("\tcall lcd@cm");
    }
    T({"\tbsf {BPF},1", "\tmovfw {PP3H}"});
    I("\tgoto lcd@1");
    T({"lcd@cm bsf {BPF},0", "lcd@1 movwf {PP3}"});
    I("\tbcf " + rs);
    T("\tbtfsc {BPF},0");
    // Skips the six words up to the send step, so RS stays low for a command; a word added or
    // removed there changes the 7.
    I("\tgoto $ + 7");
    // 254 is not shown: the next character is a command.
    T("lcd@ch bsf {BPF},0");
    I("\tmovlw 254");
    T({"\tsubwf {PP3},w", "\tbtfsc {STATUS},2"});
    I("\tgoto i@nt");
    I("\tbsf " + rs);
    if (eight) {
        I("lcd@l bsf " + en);
        T("\tmovfw {PP3}");
        I("\tmovwf " + data);
        if (Settings.XTAL > 16) I("\tnop");
        T("\tbcf {BPF},0");
        I("\tbcf " + en);
    } else {
        if (low_lines) T("\tswapf {PP3},f");
        // With bit 0 set the clear is skipped and the loop runs twice, high half first. A direct
        // call of lcd@l clears the bit and sends one half.
        T({"\tbtfss {BPF},0", "lcd@l bcf {BPF},0"});
        I("\tbsf " + en);
        I(low_lines ? "\tmovlw 240" : "\tmovlw 15");
        I("\tandwf " + data + ",f");
        T("\tmovfw {PP3}");
        I(low_lines ? "\tandlw 15" : "\tandlw 240");
        I("\tiorwf " + data + ",f");
        I("\tbcf " + en);
        T({"\tswapf {PP3},f", "\tbtfsc {BPF},0"});
        I("\tgoto lcd@l");
    }
    // 50 us after a character (then back to pr@g for a digit), 2000 us
    // after a command.
    I("\tbtfss " + rs);
    // Both distances lead to the 2000 us wait and depend on the words written in between.
    I(decimal ? "\tgoto $ + 6" : "\tgoto $ + 3");
    I("\tmovlw 50");
    if (decimal) {
        T("\tbtfss {GPR},5");
        I("\tgoto dl@us");
        I("\tcall dl@us");
        I("\tgoto pr@g");
    } else {
        I("\tgoto dl@us");
    }
    I("\tmovlw 7");
    T("\tmovwf {PP0H}");
    I("\tmovlw 208");
    I("\tgoto dlus@w");
}

}  // namespace quarlo
