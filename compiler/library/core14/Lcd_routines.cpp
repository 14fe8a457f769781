#include "library/core14/Lcd_routines.h"

#include <algorithm>
#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Routine_timing.h"

namespace quarlo {

namespace {

// The LCD channel selected, W kept.
void Select_lcd_channel(const std::string& label) {
    T({label + " clrf {BPFH}", "\tbsf {BPFH},7"});
}

void Wait_us(int microseconds) {
    if (microseconds < 256) {
        I("\tmovlw " + std::to_string(microseconds));
        I("\tcall dl@us");
        return;
    }
    I("\tmovlw " + std::to_string(microseconds >> 8));
    T("\tmovwf {PP0H}");
    I("\tmovlw " + std::to_string(microseconds & 255));
    I("\tcall dlus@w");
}

// The data lines: 4 to 7 unless the data pin setting is 0 (lines 0 to 3).
bool Low_data_lines() { return Settings.LCD_DTPIN.bit == 0; }

}  // namespace

void Write_lcd_cls_block_14() {
    Select_lcd_channel("lcd@cls");
    I("cls movlw 254");
    I("\tcall ch@snd");
    I("\tmovlw 1");
    I("\tcall ch@snd");
    I("\tmovlw 117");
    T("\tmovwf {PP0H}");
    I("\tmovlw 48");
    I("\tgoto dlus@w");
}

void Write_lcd_cursor_block_14() {
    Select_lcd_channel("lcd@cur");
    // The column counts from 1; 0 is taken as 1, and a column past the 40
    // addresses of a display line as 40, so that the line's base plus the
    // column stays a cursor address and never wraps round into a command.
    T({"cursor movwf {PP5}", "\tmovf {PP5},f", "\tbtfss {STATUS},2", "\tdecf {PP5},f"});
    I("\tmovlw " + std::to_string(Lcd_line_columns));
    T("\tsubwf {PP5},w");
    I("\tmovlw " + std::to_string(Lcd_line_columns - 1));
    T({"\tbtfsc {STATUS},0", "\tmovwf {PP5}"});
    // The line bases of a four-line display, whatever LCD_LINES says, as a
    // constant row has them: 128, 192, 148, 212. Line 0 is taken as 1 and a
    // line past 4 as 4, so that no line sends another command (a clear, a
    // character-generator address) in place of the cursor's.
    T({"\tmovf {GEN},w"});
    I("\tsublw 1");
    I("\tmovlw 128");
    T("\tbtfsc {STATUS},0");
    I("\tgoto cur@b");
    for (const auto& [line, base] : {std::pair{2, 192}, std::pair{3, 148}}) {
        T("\tmovf {GEN},w");
        I("\txorlw " + std::to_string(line));
        I("\tmovlw " + std::to_string(base));
        T("\tbtfsc {STATUS},2");
        I("\tgoto cur@b");
    }
    I("\tmovlw 212");
    T("cur@b addwf {PP5},f");
    I("\tmovlw 254");
    I("\tcall ch@snd");
    T("\tmovf {PP5},w");
    I("\tgoto ch@snd");
}

void Write_lcd_crs_block_14() {
    Select_lcd_channel("lcd@crs");
    T("curs@ movwf {PP5}");
    I("\tmovlw 254");
    I("\tcall ch@snd");
    T("\tmovf {PP5},w");
    I("\tgoto ch@snd");
}

void Write_lcd_equates(bool with_type) {
    L("LCD_DTPORT = " + Settings.LCD_DTPIN.port);
    L("LCD_DTPIN = " + std::to_string(Settings.LCD_DTPIN.bit));
    L("LCD_RSPORT = " + Settings.LCD_RSPIN.port);
    L("LCD_RSPIN = " + std::to_string(Settings.LCD_RSPIN.bit));
    L("LCD_ENPORT = " + Settings.LCD_ENPIN.port);
    L("LCD_ENPIN = " + std::to_string(Settings.LCD_ENPIN.bit));
    L("LCD_INTERFACE = " + std::to_string(Settings.LCD_INTERFACE));
    L("LCD_LINES = " + std::to_string(Settings.LCD_LINES));
    if (with_type) L("LCD_TYPE = " + std::to_string(Settings.LCD_TYPE));
}

namespace {

// The HD44780's strobe at every crystal: E high at least 450 ns (PWEH),
// the data set at least 195 ns before E falls (tDSW) and E rising again no
// sooner than 1000 ns after it last rose (tcycE). The strobe's own lines
// give `high` cycles of E high, `setup` from the data write to E falling
// and `low` from E falling to E rising again (0: one strobe, then a wait);
// Strobe_pads gives the nops to add before E falls and after it. None at
// the slow crystals.
struct Strobe_pads {
    int before_fall = 0;
    int after_fall = 0;
};
Strobe_pads Hd44780_strobe_pads(int high, int setup, int low) {
    Strobe_pads pads;
    pads.before_fall = std::max(0, Cycles_lasting(195) - setup);
    pads.before_fall = std::max(pads.before_fall, Cycles_lasting(450) - high);
    if (low > 0) pads.after_fall = std::max(0, Cycles_lasting(1000) - (high + pads.before_fall + low));
    return pads;
}

void Nops(int count) {
    for (int i = 0; i < count; ++i) I("\tnop");
}

}  // namespace

void Write_print_block_14() {
    if (Settings.LCD_TYPE != 0) return;
    const bool eight = Settings.LCD_INTERFACE == 8;
    const std::string en = Pin(Settings.LCD_ENPIN), rs = Pin(Settings.LCD_RSPIN), data = Settings.LCD_DTPIN.port;
    Write_lcd_equates(true);
    // The pins are made outputs on every call: the clears in bank 1 reach
    // the direction registers.
    T("print movwf {PP3H}");
    for (int bank = 0; bank < 2; ++bank) {
        if (bank == 1) T("\tbsf {STATUS},5");
        I("\tbcf " + en);
        I("\tbcf " + rs);
    }
    if (eight) {
        I("\tclrf " + data);
    } else {
        I(Low_data_lines() ? "\tmovlw 240" : "\tmovlw 15");
        I("\tandwf " + data + ",f");
    }
    T({"\tbcf {STATUS},5", "\tmovf {PP3H},w", "\tbtfsc {BPF},1"});
    I("\tgoto prt@1");
    // The display's own reset sequence: 3, 3, 3 (and 2 for the 4-bit bus),
    // then function set, display on, entry mode.
    Wait_us(16000);
    I("\tmovlw 51");
    T("\tmovwf {PP3}");
    I("\tcall pr@lp");
    Wait_us(5000);
    I("\tcall pr@lp");
    Wait_us(100);
    I("\tcall pr@lp");
    Wait_us(100);
    if (!eight) {
        I("\tmovlw 34");
        T("\tmovwf {PP3}");
        I("\tcall pr@lp");
    }
    const bool one_line = Settings.LCD_LINES == 1;
    const int function_set = eight ? (one_line ? 48 : 56) : (one_line ? 32 : 40);
    for (int command : {function_set, 12, 6}) {
        I("\tmovlw " + std::to_string(command));
        I("\tcall prt@c");
    }
    T({"\tbsf {BPF},1", "\tmovf {PP3H},w"});
    I("\tgoto prt@1");
    // Command entry.
    T({"prt@c bsf {BPF},0", "prt@1 movwf {PP3}", "\tbtfss {BPF},0"});
    I("\tgoto prt@ch");
    I("\tbcf " + rs);
    // Commands 0 to 3 (clear, home) take 1.5 ms more.
    I("\tsublw 3");
    T("\tbtfss {STATUS},0");
    I("\tgoto prt@s");
    I("\tcall prt@s");
    Wait_us(1500);
    T("\tbsf {STATUS},0");
    I("\treturn");
    // A character; 254 is the command prefix: the next character is a
    // command.
    T("prt@ch bsf {BPF},0");
    I("\txorlw 254");
    T("\tbtfsc {STATUS},2");
    I("\tgoto pr@ex");
    I("\tbsf " + rs);
    if (eight) {
        // E high: 4 cycles (5 above 12 MHz, with the watchdog's clear or a
        // nop), the data set 2 (3) before E falls; one strobe a character,
        // then the wait.
        const int more = Settings.XTAL > 12 ? 1 : 0;
        const Strobe_pads pads = Hd44780_strobe_pads(4 + more, 2 + more, 0);
        L("prt@s");
        I("pr@lp bsf " + en);
        T("\tmovf {PP3},w");
        I("\tmovwf " + data);
        if (more != 0) T("{WDT}");
        T("\tbcf {BPF},0");
        Nops(pads.before_fall);
        I("\tbcf " + en);
    } else {
        // E high: 6 cycles, the data set 1 before E falls, E low 6 between
        // the two nibbles.
        const Strobe_pads pads = Hd44780_strobe_pads(6, 1, 6);
        // Two nibbles for a byte (BPF bit 0 set), the high one first; one
        // for the reset sequence.
        L("prt@s");
        if (Low_data_lines()) T("\tswapf {PP3},f");
        T({"\tbtfss {BPF},0", "pr@lp bcf {BPF},0"});
        I("\tbsf " + en);
        I(Low_data_lines() ? "\tmovlw 240" : "\tmovlw 15");
        I("\tandwf " + data + ",f");
        T("\tmovf {PP3},w");
        I(Low_data_lines() ? "\tandlw 15" : "\tandlw 240");
        I("\tiorwf " + data + ",f");
        Nops(pads.before_fall);
        I("\tbcf " + en);
        Nops(pads.after_fall);
        T({"\tswapf {PP3},f", "\tbtfsc {BPF},0"});
        I("\tgoto pr@lp");
    }
    Wait_us(50);
    T("pr@ex movf {PP3H},w");
    if (Flag_is_set("Sro_t_required")) T("\tbsf {STATUS},0");
    I("\tgoto i@nt");
}

}  // namespace quarlo
