#include "library/core14/Lcd_routines.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"

namespace quarlo {

namespace {

// The LCD channel selected, W kept.
void Select_lcd_channel(const std::string& label) {
    Write_template_lines({label + " clrf {BPFH}", "\tbsf {BPFH},7"});
}

void Wait_us(int microseconds) {
    if (microseconds < 256) {
        Library_instruction("\tmovlw " + std::to_string(microseconds));
        Library_instruction("\tcall dl@us");
        return;
    }
    Library_instruction("\tmovlw " + std::to_string(microseconds >> 8));
    Write_template_line("\tmovwf {PP0H}");
    Library_instruction("\tmovlw " + std::to_string(microseconds & 255));
    Library_instruction("\tcall dlus@w");
}

// The data lines: 4 to 7 unless the data pin setting is 0 (lines 0 to 3).
bool Low_data_lines() { return Settings.LCD_DTPIN.bit == 0; }

}  // namespace

void Write_lcd_cls_block_14() {
    Select_lcd_channel("lcd@cls");
    Library_instruction("cls movlw 254");
    Library_instruction("\tcall ch@snd");
    Library_instruction("\tmovlw 1");
    Library_instruction("\tcall ch@snd");
    Library_instruction("\tmovlw 117");
    Write_template_line("\tmovwf {PP0H}");
    Library_instruction("\tmovlw 48");
    Library_instruction("\tgoto dlus@w");
}

void Write_lcd_cursor_block_14() {
    Select_lcd_channel("lcd@cur");
    // The column counts from 1; 0 is taken as 1.
    Write_template_lines({"cursor movwf {PP5}", "\tmovf {PP5},f", "\tbtfss {STATUS},2", "\tdecf {PP5},f"});
    if (Settings.LCD_LINES <= 2) {
        // (line AND 3) x 64 + 64: line 1 gives 128, line 2 192.
        Write_template_lines({"\tbcf {STATUS},0", "\trrf {GEN},f", "\trrf {GEN},f", "\trrf {GEN},f"});
        Library_instruction("\tmovlw 192");
        Write_template_line("\tandwf {GEN},w");
        Library_instruction("\taddlw 64");
        Write_template_line("\taddwf {PP5},f");
        Library_instruction("\tmovlw 254");
        Library_instruction("\tcall ch@snd");
        Write_template_line("\tmovf {PP5},w");
        Library_instruction("\tgoto ch@snd");
        return;
    }
    Library_instruction("\tmovlw 254");
    Library_instruction("\tcall ch@snd");
    // Line bases 128, 192, 148, 212 (0 is taken as 1); any other line is
    // its own base.
    Write_template_lines({"\tmovf {GEN},w"});
    Library_instruction("\tsublw 1");
    Library_instruction("\tmovlw 128");
    Write_template_line("\tbtfsc {STATUS},0");
    Library_instruction("\tgoto cur@b");
    for (const auto& [line, base] : {std::pair{2, 192}, std::pair{3, 148}}) {
        Write_template_line("\tmovf {GEN},w");
        Library_instruction("\txorlw " + std::to_string(line));
        Library_instruction("\tmovlw " + std::to_string(base));
        Write_template_line("\tbtfsc {STATUS},2");
        Library_instruction("\tgoto cur@b");
    }
    Write_template_line("\tmovf {GEN},w");
    Library_instruction("\txorlw 4");
    Library_instruction("\tmovlw 212");
    Write_template_lines({"\tbtfss {STATUS},2", "\tmovf {GEN},w", "cur@b movwf {GEN}", "\taddwf {PP5},w"});
    Library_instruction("\tgoto ch@snd");
}

void Write_lcd_crs_block_14() {
    Select_lcd_channel("lcd@crs");
    Write_template_line("curs@ movwf {PP5}");
    Library_instruction("\tmovlw 254");
    Library_instruction("\tcall ch@snd");
    Write_template_line("\tmovf {PP5},w");
    Library_instruction("\tgoto ch@snd");
}

void Write_lcd_equates(bool with_type) {
    Library_line("LCD_DTPORT = " + Settings.LCD_DTPIN.port);
    Library_line("LCD_DTPIN = " + std::to_string(Settings.LCD_DTPIN.bit));
    Library_line("LCD_RSPORT = " + Settings.LCD_RSPIN.port);
    Library_line("LCD_RSPIN = " + std::to_string(Settings.LCD_RSPIN.bit));
    Library_line("LCD_ENPORT = " + Settings.LCD_ENPIN.port);
    Library_line("LCD_ENPIN = " + std::to_string(Settings.LCD_ENPIN.bit));
    Library_line("LCD_INTERFACE = " + std::to_string(Settings.LCD_INTERFACE));
    Library_line("LCD_LINES = " + std::to_string(Settings.LCD_LINES));
    if (with_type) Library_line("LCD_TYPE = " + std::to_string(Settings.LCD_TYPE));
}

void Write_print_block_14() {
    if (Settings.LCD_TYPE != 0) return;
    const bool eight = Settings.LCD_INTERFACE == 8;
    const std::string en = Pin(Settings.LCD_ENPIN), rs = Pin(Settings.LCD_RSPIN), data = Settings.LCD_DTPIN.port;
    Write_lcd_equates(true);
    // The pins are made outputs on every call: the clears in bank 1 reach
    // the direction registers.
    Write_template_line("print movwf {PP3H}");
    for (int bank = 0; bank < 2; ++bank) {
        if (bank == 1) Write_template_line("\tbsf {STATUS},5");
        Library_instruction("\tbcf " + en);
        Library_instruction("\tbcf " + rs);
    }
    if (eight) {
        Library_instruction("\tclrf " + data);
    } else {
        Library_instruction(Low_data_lines() ? "\tmovlw 240" : "\tmovlw 15");
        Library_instruction("\tandwf " + data + ",f");
    }
    Write_template_lines({"\tbcf {STATUS},5", "\tmovf {PP3H},w", "\tbtfsc {BPF},1"});
    Library_instruction("\tgoto prt@1");
    // The display's own reset sequence: 3, 3, 3 (and 2 for the 4-bit bus),
    // then function set, display on, entry mode.
    Wait_us(16000);
    Library_instruction("\tmovlw 51");
    Write_template_line("\tmovwf {PP3}");
    Library_instruction("\tcall pr@lp");
    Wait_us(5000);
    Library_instruction("\tcall pr@lp");
    Wait_us(100);
    Library_instruction("\tcall pr@lp");
    Wait_us(100);
    if (!eight) {
        Library_instruction("\tmovlw 34");
        Write_template_line("\tmovwf {PP3}");
        Library_instruction("\tcall pr@lp");
    }
    const bool one_line = Settings.LCD_LINES == 1;
    const int function_set = eight ? (one_line ? 48 : 56) : (one_line ? 32 : 40);
    for (int command : {function_set, 12, 6}) {
        Library_instruction("\tmovlw " + std::to_string(command));
        Library_instruction("\tcall prt@c");
    }
    Write_template_lines({"\tbsf {BPF},1", "\tmovf {PP3H},w"});
    Library_instruction("\tgoto prt@1");
    // Command entry.
    Write_template_lines({"prt@c bsf {BPF},0", "prt@1 movwf {PP3}", "\tbtfss {BPF},0"});
    Library_instruction("\tgoto prt@ch");
    Library_instruction("\tbcf " + rs);
    // Commands 0 to 3 (clear, home) take 1.5 ms more.
    Library_instruction("\tsublw 3");
    Write_template_line("\tbtfss {STATUS},0");
    Library_instruction("\tgoto prt@s");
    Library_instruction("\tcall prt@s");
    Wait_us(1500);
    Write_template_line("\tbsf {STATUS},0");
    Library_instruction("\treturn");
    // A character; 254 is the command prefix: the next character is a
    // command.
    Write_template_line("prt@ch bsf {BPF},0");
    Library_instruction("\txorlw 254");
    Write_template_line("\tbtfsc {STATUS},2");
    Library_instruction("\tgoto pr@ex");
    Library_instruction("\tbsf " + rs);
    if (eight) {
        Library_line("prt@s");
        Library_instruction("pr@lp bsf " + en);
        Write_template_line("\tmovf {PP3},w");
        Library_instruction("\tmovwf " + data);
        if (Settings.XTAL > 12) Write_template_line("{WDT}");
        Write_template_line("\tbcf {BPF},0");
        Library_instruction("\tbcf " + en);
    } else {
        // Two nibbles for a byte (BPF bit 0 set), the high one first; one
        // for the reset sequence.
        Library_line("prt@s");
        if (Low_data_lines()) Write_template_line("\tswapf {PP3},f");
        Write_template_lines({"\tbtfss {BPF},0", "pr@lp bcf {BPF},0"});
        Library_instruction("\tbsf " + en);
        Library_instruction(Low_data_lines() ? "\tmovlw 240" : "\tmovlw 15");
        Library_instruction("\tandwf " + data + ",f");
        Write_template_line("\tmovf {PP3},w");
        Library_instruction(Low_data_lines() ? "\tandlw 15" : "\tandlw 240");
        Library_instruction("\tiorwf " + data + ",f");
        Library_instruction("\tbcf " + en);
        Write_template_lines({"\tswapf {PP3},f", "\tbtfsc {BPF},0"});
        Library_instruction("\tgoto pr@lp");
    }
    Wait_us(50);
    Write_template_line("pr@ex movf {PP3H},w");
    if (Flag_is_set("Sro_t_required")) Write_template_line("\tbsf {STATUS},0");
    Library_instruction("\tgoto i@nt");
}

}  // namespace quarlo
