#include "library/core12/Lcd_routines_12.h"

#include <string>

#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core14/Lcd_routines.h"
#include "library/common/Library_file.h"
#include "library/common/Routine_template.h"

namespace quarlo {

namespace {

// A macro call of the library, counted by its expansion.
void Macro_call(const std::string& text, uint32_t words) {
    Library_line(text);
    Add_library_words(words);
}

void Wait(int high, int low) {
    Library_instruction("\tmovlw " + std::to_string(high));
    Write_template_line("\tmovwf {PP0H}");
    Library_instruction("\tmovlw " + std::to_string(low));
    Library_instruction("\tcall dlus@w");
}

}  // namespace

void Write_print_block_12() {
    const bool eight = Settings.LCD_INTERFACE == 8;
    const bool low_lines = Settings.LCD_DTPIN.bit == 0;
    const bool decimal = Routine_requested("Print_dec_required");
    const std::string en = Pin(Settings.LCD_ENPIN), rs = Pin(Settings.LCD_RSPIN), data = Settings.LCD_DTPIN.port;
    Write_lcd_equates(false);
    Library_line("print");
    if (decimal) {
        Write_template_line("\tbcf {GPR},5");
        Library_line("printd");
    }
    Write_template_line("\tmovwf {PP3H}");
    Library_instruction("printb bcf " + en);
    Library_instruction("\tbcf " + rs);
    Macro_call("\ttris_num_bit 0," + en, 3);
    Macro_call("\ttris_num_bit 0," + rs, 3);
    if (eight) {
        Macro_call("\ttris_num_byte 0," + data, 3);
    } else {
        Macro_call("\ttris_byte_wreg " + data, 1);
        Library_instruction(low_lines ? "\tandlw 240" : "\tandlw 15");
        Macro_call("\ttris_wreg_byte " + data, 2);
    }
    Write_template_lines({"\tmovfw {PP3H}", "\tbtfsc {BPF},1"});
    Library_instruction("\tgoto lcd@1");
    // The display's reset sequence, then function set, display on, entry
    // mode.
    Wait(58, 152);
    Library_instruction("\tmovlw 51");
    Write_template_line("\tmovwf {PP3}");
    Library_instruction("\tcall lcd@l");
    Wait(19, 136);
    Library_instruction("\tcall lcd@l");
    Library_instruction("\tmovlw 100");
    Library_instruction("\tcall dl@us");
    Library_instruction("\tcall lcd@l");
    Library_instruction("\tmovlw 100");
    Library_instruction("\tcall dl@us");
    if (!eight) {
        Library_instruction("\tmovlw 34");
        Write_template_line("\tmovwf {PP3}");
        Library_instruction("\tcall lcd@l");
    }
    const bool one_line = Settings.LCD_LINES == 1;
    for (int command : {eight ? (one_line ? 48 : 56) : (one_line ? 32 : 40), 12, 6}) {
        Library_instruction("\tmovlw " + std::to_string(command));
        Library_instruction("\tcall lcd@cm");
    }
    Write_template_lines({"\tbsf {BPF},1", "\tmovfw {PP3H}"});
    Library_instruction("\tgoto lcd@1");
    Write_template_lines({"lcd@cm bsf {BPF},0", "lcd@1 movwf {PP3}"});
    Library_instruction("\tbcf " + rs);
    Write_template_line("\tbtfsc {BPF},0");
    Library_instruction("\tgoto $ + 7");
    // 254 is not shown: the next character is a command.
    Write_template_line("lcd@ch bsf {BPF},0");
    Library_instruction("\tmovlw 254");
    Write_template_lines({"\tsubwf {PP3},w", "\tbtfsc {STATUS},2"});
    Library_instruction("\tgoto i@nt");
    Library_instruction("\tbsf " + rs);
    if (eight) {
        Library_instruction("lcd@l bsf " + en);
        Write_template_line("\tmovfw {PP3}");
        Library_instruction("\tmovwf " + data);
        if (Settings.XTAL > 16) Library_instruction("\tnop");
        Write_template_line("\tbcf {BPF},0");
        Library_instruction("\tbcf " + en);
    } else {
        if (low_lines) Write_template_line("\tswapf {PP3},f");
        Write_template_lines({"\tbtfss {BPF},0", "lcd@l bcf {BPF},0"});
        Library_instruction("\tbsf " + en);
        Library_instruction(low_lines ? "\tmovlw 240" : "\tmovlw 15");
        Library_instruction("\tandwf " + data + ",f");
        Write_template_line("\tmovfw {PP3}");
        Library_instruction(low_lines ? "\tandlw 15" : "\tandlw 240");
        Library_instruction("\tiorwf " + data + ",f");
        Library_instruction("\tbcf " + en);
        Write_template_lines({"\tswapf {PP3},f", "\tbtfsc {BPF},0"});
        Library_instruction("\tgoto lcd@l");
    }
    // 50 us after a character (then back to pr@g for a digit), 2000 us
    // after a command.
    Library_instruction("\tbtfss " + rs);
    Library_instruction(decimal ? "\tgoto $ + 6" : "\tgoto $ + 3");
    Library_instruction("\tmovlw 50");
    if (decimal) {
        Write_template_line("\tbtfss {GPR},5");
        Library_instruction("\tgoto dl@us");
        Library_instruction("\tcall dl@us");
        Library_instruction("\tgoto pr@g");
    } else {
        Library_instruction("\tgoto dl@us");
    }
    Library_instruction("\tmovlw 7");
    Write_template_line("\tmovwf {PP0H}");
    Library_instruction("\tmovlw 208");
    Library_instruction("\tgoto dlus@w");
}

}  // namespace quarlo
