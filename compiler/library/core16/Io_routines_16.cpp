#include "library/core16/Io_routines_16.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "source/Text_utils.h"
#include "symbols/Device_file.h"
#include "symbols/Analogue_pins.h"
#include "symbols/Operand_classification.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Routine_timing.h"
#include "library/core14/Hpwm_routine_14.h"
#include "library/core14/I2c_routines.h"
#include "library/core14/Lcd_routines.h"
#include "library/common/Library_file.h"
#include "library/core14/Memory_routines.h"
#include "library/core16/Line_translation_16.h"
#include "library/core16/Pin_helpers_16.h"

namespace quarlo {

namespace {

// The cycles of a bit that the frame loops of rsout and rsin@st spend
// outside sr@dly's wait: from one pin write (or sample) to the next.
constexpr int64_t Serial_bit_overhead_16 = 14;

// The cycles HSERIN with a time-out spends outside hrsin2's passes: the
// statement's call through ch@rcv, the entry and the exit.
constexpr int64_t Hrsin_timeout_overhead_16 = 20;

// Instruction cycles of one bit at SERIAL_BAUD (XTAL / 4 cycles a
// microsecond), rounded; false with a library error when the serial
// routines' own cycles of a bit do not fit in it.
bool Bit_cycles(int64_t* cycles) {
    int64_t time = 0;
    if (!Serial_bit_time(&time)) return false;
    const int64_t rate = static_cast<int64_t>(Settings.XTAL) * 250000, baud = Settings.SERIAL_BAUD;
    *cycles = (rate + baud / 2) / baud;
    if (*cycles >= Serial_bit_overhead_16 && *cycles - Serial_bit_overhead_16 <= 196000) return true;
    Library_option_failure({"SERIAL_BAUD", "XTAL"},
                           "SERIAL_BAUD " + Number(baud) + " cannot be timed with XTAL " + Number(Settings.XTAL));
    return false;
}

}  // namespace

Timeout_loop_16 Timeout_loop_of_16(int64_t xtal) {
    // A millisecond is xtal * 250 cycles: xtal * 12.5 passes of 20.
    const int64_t per_ms = xtal * 50 / 4;
    const int64_t k = per_ms <= 255 ? 1 : (per_ms + 254) / 255;
    return {xtal * 50 / (4 * k), 20 * k};
}

// ---- RSOUT ------------------------------------------------------------------

void Write_rsout_block_16() {
    const Port_pin& pin = Settings.RSOUT_PIN;
    const bool inverted = Settings.RSOUT_MODE != 0;
    L("rsout@");
    Pin_equates_16("RSOUT", pin, Settings.RSOUT_MODE);
    T({"rsout movwf {GPR}", "\tmovwf {PP1}"});
    // The idle level (high; low when inverted) in the latch before the pin
    // becomes an output: the line never shows a space ahead of the start bit.
    I((inverted ? "\tbcf " : "\tbsf ") + Latch_text_16(pin));
    I("\tbcf " + Tris_text_16(pin));
    // The start bit, data bits 0 to 7 (carry = the bit), the stop bit.
    T({"\tmovlw 9", "\tmovwf {PP1H}", "\tbcf {STATUS},0"});
    L("rso@nxt");
    T({"\trcall rso@bit", "\trrcf {PP1},f", "\tdecfsz {PP1H},f", "\tbra rso@nxt",
                          "\tbsf {STATUS},0", "\trcall rso@bit"});
    if (const int64_t pace = static_cast<uint32_t>(Settings.RSOUT_PACE); pace != 0) {
        Set_flag("Delayus_required");
        I("\tmovlw " + Number((pace >> 8) & 255));
        T("\tmovwf {PP0H}");
        I("\tmovlw " + Number(pace & 255));
        I("\tcall dlus@w");
    }
    T("\tmovf {GPR},w");
    if (Flag_is_set("Sro_t_required")) T("\tbsf {STATUS},0");
    I("\tgoto i@nt");
    // Both paths set the pin on the fourth cycle.
    // The latch, not the port: no read of the other pins is written back.
    T({"rso@bit btfsc {STATUS},0", "\tbra rso@one", "{WDT}"});
    I((inverted ? "\tbsf " : "\tbcf ") + Latch_text_16(pin));
    I("\tgoto sr@dly");
    L("rso@one");
    I((inverted ? "\tbcf " : "\tbsf ") + Latch_text_16(pin));
    I("\tgoto sr@dly");
}

namespace {

// The passes of a time-out loop: `test` skips the next line while nothing
// has come, `arrived` is where the routine goes when something has. One
// pass is 20 cycles, lengthened by the pad; PP1 counts the passes of a
// millisecond, PP0H:PP0 the milliseconds left; all three spent: out to i@nt
// with the carry clear. The labels begin with `prefix`.
void Write_timeout_passes_16(const std::string& prefix, const std::string& test, const std::string& arrived,
                             const Timeout_loop_16& loop) {
    L(prefix + "idl");
    T("{WDT}");
    I(test);
    I("\tbra " + arrived);
    T({"\tmovlw 255", "\taddwf {PP1},f", "\tbtfss {STATUS},0", "\taddwf {PP0},f",
                          "\tbtfss {STATUS},0", "\taddwf {PP0H},f", "\tbtfss {STATUS},0"});
    I("\tbra " + prefix + "out");
    T("\tincf {PP1},w");
    // Reloaded when PP1 wrapped: that pass and passes - 1 more make a
    // millisecond.
    I("\tmovlw " + Number(loop.passes - 1));
    T({"\tbtfsc {STATUS},2", "\tmovwf {PP1}", "{WDT}"});
    Burn_cycles_16(loop.cycles - 20 + 2, prefix + "p");
    I("\tbra " + prefix + "idl");
    L(prefix + "out");
    I("\tgoto i@nt");
}

}  // namespace

// ---- RSIN -------------------------------------------------------------------

void Write_rsin_timeout_block_16() {
    const Port_pin& pin = Settings.RSIN_PIN;
    const int32_t mode = Settings.RSIN_MODE;
    const int64_t timeout = static_cast<uint32_t>(Settings.RSIN_TIMEOUT);
    const Timeout_loop_16 loop = Timeout_loop_of_16(Settings.XTAL);
    Pin_equates_16("RSIN", pin, mode);
    I("rsin2 movlw " + Number(timeout & 255));
    T("\tmovwf {PP0}");
    I("\tmovlw " + Number(timeout >> 8));
    T({"\tmovwf {PP0H}", "\tclrf {PP1}"});
    I("\tbsf " + Tris_text_16(pin));
    Write_timeout_passes_16("rsi@", (mode != 0 ? "\tbtfsc " : "\tbtfss ") + Pin(pin), "rsin@st", loop);
}

// ---- HSERIN and HRSIN with a time-out --------------------------------------------

// hrsin2: GENH:GEN milliseconds for a byte to arrive (none: out at once).
// The same 20-cycle pass as rsin2's (lengthened to 20 x k above 20 MHz),
// every jump of it one word; PP0H:PP0 holds the milliseconds less one, PP1
// the passes of the current millisecond. The first millisecond is shorter
// by the passes the caller and the exit spend.
void Write_hrsin_timeout_block_16() {
    const Timeout_loop_16 loop = Timeout_loop_of_16(Settings.XTAL);
    const int64_t overhead_passes = (Hrsin_timeout_overhead_16 + loop.cycles / 2) / loop.cycles;
    const int64_t first = std::max<int64_t>(loop.passes - 1 - overhead_passes, 0);
    L("hrsin2");
    if (Settings.HSERIAL_CLEAR != 0)
        T({"\tbtfsc {RCSTA},OERR", "\tbcf {RCSTA},CREN", "\tbsf {RCSTA},CREN"});
    T({"\tmovf {GEN},W", "\tmovwf {PP0}", "\tmovf {GENH},W", "\tmovwf {PP0H}", "\tdecf {PP0},f",
                          "\tclrf WREG", "\tsubwfb {PP0H},f", "\tbtfss {STATUS},0"});
    I("\tgoto i@nt");
    I("\tmovlw " + Number(first));
    T("\tmovwf {PP1}");
    Write_timeout_passes_16("hrs@", Expand_template_line("\tbtfsc {PIR1},RCIF"), "h@rsin", loop);
}

void Write_rsin_block_16() {
    const Port_pin& pin = Settings.RSIN_PIN;
    I("rsin bsf " + Tris_text_16(pin));
    L("rsi@wt");
    T("{WDT}");
    I((Settings.RSIN_MODE != 0 ? "\tbtfss " : "\tbtfsc ") + Pin(pin));
    I("\tbra rsi@wt");
    // On into rsin@st, the next block.
}

void Write_rsin_start_block_16() {
    int64_t bit = 0;
    if (!Bit_cycles(&bit)) return;
    Set_flag("Fin_required");
    const Port_pin& pin = Settings.RSIN_PIN;
    // The eight samples `bit` cycles apart, centred on the middles of the
    // eight data bits as the line times them (5 of its bits after the start
    // edge on average): the read that sees the edge comes 2 cycles after it
    // on average, and the first sample 5 cycles plus the wait plus a bit
    // after that read. At a fast rate the bit in whole cycles is a fraction
    // of a cycle off the line's, which the centring shares between the
    // first and the last sample.
    const double line_bit = static_cast<double>(Settings.XTAL) * 250000.0 / static_cast<double>(Settings.SERIAL_BAUD);
    const int64_t wait = std::max<int64_t>(std::llround(5 * line_bit - 4.5 * static_cast<double>(bit) + 3), 0);
    L("rsin@st");
    Burn_cycles_16(wait, "rsi@q");
    T({"\tmovlw 8", "\tmovwf {PP1H}"});
    L("rsi@bit");
    T({"\trcall sr@dly", "\tbcf {STATUS},0"});
    I((Settings.RSIN_MODE != 0 ? "\tbtfss " : "\tbtfsc ") + Pin(pin));
    T({"\tbsf {STATUS},0", "\trrcf {PP1},f", "\tclrwdt", "\tnop", "\tnop", "\tdecfsz {PP1H},f",
                          "\tbra rsi@bit"});
    // Out a quarter into the stop bit (12 cycles from the last sample to the
    // return are the routine's own): past bit 7 even from a slow sender, and
    // back in the next RSIN's wait before the next start edge when the
    // frames follow each other without an idle bit.
    Burn_cycles_16(std::max<int64_t>(std::llround(0.75 * line_bit) - 12, 0), "rsi@s");
    if (Timed_receive_required()) T("\tbsf {STATUS},0");
    T({"\tmovf {PP1},w", "\tgoto i@nt"});
}

void Write_serial_delay_block_16() {
    int64_t bit = 0;
    if (!Bit_cycles(&bit)) return;
    L("SERIAL_BAUD = " + Number(Settings.SERIAL_BAUD));
    L("sr@dly");
    Burn_cycles_16(bit - Serial_bit_overhead_16, "sr@");
    I("\treturn");
}

// ---- PULSOUT, PULSIN, RCIN -----------------------------------------------------

void Write_pulsout_core_block_16() {
    L("p@out");
    Pin_output_latch_16();
    // A length of 0 gives no pulse.
    T({"\tmovf {PP0},w", "\tiorwf {PP0H},w", "\tbtfsc {STATUS},2", "\tgoto i@nt"});
    Count_down_16();
    // The pin toggled, 10 cycles a count, toggled back: the two toggles lie
    // 10 x length cycles apart. W keeps the mask.
    T({"\tmovf {GENH},w", "\txorwf INDF0,f"});
    L("p@olp");
    T({"{WDT}", "\tnop", "\tnop", "\tnop", "\tnop"});
    Count_down_16();
    T({"\tbc p@olp", "\txorwf INDF0,f", "\tgoto i@nt"});
}

// PP0 bit 0: the state of the pulse to time (1 high, 0 low). PP1 := the
// mask for a low pulse, 0 for a high one: the pin's level XOR PP1 is 0
// while the line rests before the pulse.
void Write_pulsin_core_block_16() {
    L("p@in");
    Pin_pointer_and_direction_16(true);
    T({"\tclrf {PP1}", "\tmovf {GENH},w", "\tbtfss {PP0},0", "\tmovwf {PP1}",
                          // The rest before the pulse, the pulse's start, its end.
                          "\tcall fl@st", "\tbtfsc {STATUS},2", "\tgoto i@nt", "\tcall fl@st",
                          "\tbtfsc {STATUS},2", "\tgoto i@nt", "\tgoto fl@st"});
}

void Write_rcin_core_block_16() {
    L("rc@in");
    Pin_pointer_and_direction_16(true);
    T({"\tclrf {PP1}", "\tmovf {GENH},w", "\tbtfss {PP0},0", "\tmovwf {PP1}", "\tgoto fl@st"});
}

// fl@st: PP1 flips to the other level; counts 10-cycle samples in
// PP0H:PP0 (from 1, or 1 - PULSIN_MAXIMUM) while the pin shows the level
// PP1 names; Z clear with the count on a change, Z set when the count ran
// out (PULSIN_MAXIMUM counts, else 65535).
void Write_flst_block_16() {
    const int32_t maximum = Pulsin_loop_maximum();
    T({"fl@st movf {GENH},w", "\txorwf {PP1},f"});
    if (maximum <= 0) {
        T({"\tmovlw 1", "\tmovwf {PP0}", "\tclrf {PP0H}"});
    } else {
        const int64_t start = (1 - static_cast<int64_t>(maximum)) & 0xFFFF;
        I("\tmovlw " + Number(start & 255));
        T("\tmovwf {PP0}");
        I("\tmovlw " + Number(start >> 8));
        T("\tmovwf {PP0H}");
    }
    // 10 cycles a sample on every path.
    L("fl@slp");
    T({"\tmovf INDF0,w", "\tandwf {GENH},w", "\txorwf {PP1},w", "\tbtfss {STATUS},2"});
    I(maximum > 0 ? "\tbra fl@sext" : "\treturn");
    // The count up; out (Z set from the match) when it passes 65535.
    T({"\tnop", "\tinfsnz {PP0},f", "\tincfsz {PP0H},f", "\tbra fl@slp", "\treturn"});
    if (maximum > 0) {
        // The count back from 1 - PULSIN_MAXIMUM; Z clear.
        I("fl@sext movlw " + Number(maximum & 255));
        T("\taddwf {PP0},f");
        I("\tmovlw " + Number((maximum >> 8) & 255));
        T({"\taddwfc {PP0H},f", "\tbcf {STATUS},2", "\treturn"});
    }
}

// ---- ADIN -------------------------------------------------------------------

namespace {

// The grouped converter (ADCHS), the channel n in W: group n & 3 (A: AN0,
// AN4, AN8; B: AN1, AN5; C: AN2, AN6; D: AN3, AN7) takes select n >> 2 in
// its field of ADCHS (GASEL bits 1..0, GCSEL 3..2, GBSEL 5..4, GDSEL 7..6),
// the other groups' fields kept; ADCON0 := n & 3 << 2 | ADON: the group's
// single-channel mode (ACSCH 0, ACMOD1..0 the group), one conversion a GO
// (ACONV 0). PP4 the channel, PP3 the select, PP0 its field's mask.
void Select_grouped_channel_16() {
    T({"\tmovwf {PP4}", "\trrncf {PP4},w", "\tmovwf {PP3}", "\trrncf {PP3},w"});
    I("\tandlw 3");
    T("\tmovwf {PP3}");
    I("\tmovlw 3");
    T({"\tmovwf {PP0}", "\tbtfss {PP4},1"});
    I("\tbra rd@agb");
    T({"\trlncf {PP3},f", "\trlncf {PP3},f", "\trlncf {PP0},f", "\trlncf {PP0},f"});
    L("rd@agb");
    T("\tbtfss {PP4},0");
    I("\tbra rd@ags");
    T({"\tswapf {PP3},f", "\tswapf {PP0},f"});
    L("rd@ags");
    T({"\tcomf {PP0},w", "\tandwf {ADCHS},w", "\tiorwf {PP3},w", "\tmovwf {ADCHS}", "\tmovf {PP4},w"});
    I("\tandlw 3");
    T({"\tmovwf {PP3}", "\trlncf {PP3},f", "\trlncf {PP3},w"});
    I("\tiorlw 1");
    T("\tmovwf {ADCON0}");
}

}  // namespace

void Write_adin_block_16() {
    const int32_t tad = Settings.ADIN_TAD, res = Settings.ADIN_RES;
    Write_adin_equates();
    L("rd@ad");
    if (Settings.All_digital_used_flag) Make_channel_analogue_14();
    const bool adcon2 = Library_has_register("ADCON2");
    const bool grouped = Library_has_register("ADCHS");
    const bool clock_apart = grouped || adcon2 || Device.Assembler_names.contains("ACQT0");
    if (grouped) {
        Select_grouped_channel_16();
        T("\tbcf {ADCON1},FIFOEN");
    } else if (clock_apart) {
        // The channel from ADCON0 bit 2; ADCON0's bits above the field (the
        // references VCFG1..0 of the 18F1320 and the J parts) kept.
        const bool wide = Adc_channel_field_bits() == 5;
        I(wide ? "\tandlw 31" : "\tandlw 15");
        T("\tmovwf {PP3}");
        T("\trlncf {PP3},f");
        T("\trlncf {PP3},f");
        T("\tmovf {ADCON0},w");
        I(wide ? "\tandlw 128" : "\tandlw 192");
        T("\tiorwf {PP3},w");
        I("\tiorlw 1");
        T("\tmovwf {ADCON0}");
    } else {
        I("\tandlw 7");
        T("\tmovwf {PP3}");
        T("\trlncf {PP3},f");
        T("\trlncf {PP3},f");
        T("\trlncf {PP3},w");
        I("\tiorlw " + Number((tad & 3) * 64 + 1));
        T("\tmovwf {ADCON0}");
        if (Device.Assembler_names.contains("ADCS2") && Library_has_register("ADCON1"))
            T((tad & 4) != 0 ? "\tbsf {ADCON1},ADCS2" : "\tbcf {ADCON1},ADCS2");
    }
    // The clock beside the acquisition time (ACQT, bits 5..3 or 6..3) in
    // bits 2..0 of ADCON2 where the part has one, else of ADCON1 (the J11
    // and J50 parts, whose ADCON1 has no port configuration).
    if (clock_apart) {
        const std::string clock = adcon2 ? "{ADCON2}" : "{ADCON1}";
        T("\tmovf " + clock + ",w");
        I("\tandlw 248");
        I("\tiorlw " + Number(tad & 7));
        T("\tmovwf " + clock);
    }
    L("rd@adg");
    Write_adin_sampling_time();
    T("\tbsf {ADCON0},GO_DONE");
    L("ad@wt");
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    T("\tbtfsc {ADCON0},GO_DONE");
    I("\tbra ad@wt");
    if (res > 8) {
        T("\tmovff {ADRESH},{PP7H}");
        T("\tmovf {ADRESL},w");
    } else {
        T("\tclrf {PP7H}");
        T("\tmovf {ADRESH},w");
    }
    T("\tmovwf {PP7}");
    I("\tgoto i@nt");
    Write_adin_restart();
}

// ---- Direction registers reached through bank 1 ------------------------------

namespace {

// The register a bank-1 operand names on the 16-bit core: a port's TRIS
// register (by name, or by address when written as a number), INTCON2 for
// OPTION_REG (its bit 7, the port B pull-ups, is INTCON2's RBPU); "" when
// the operand stays as it is.
std::string Bank_1_register(const std::string& operand) {
    const std::string name = To_upper(operand);
    if (name == "OPTION_REG") return "INTCON2";
    for (char letter = 'A'; letter <= 'K'; ++letter) {
        const std::string port = std::string("PORT") + letter, tris = std::string("TRIS") + letter;
        if (!Library_has_register(port) || !Library_has_register(tris)) continue;
        if (name == port) return tris;
        if (name == R(port)) return R(tris);
    }
    return {};
}

}  // namespace

void Rename_bank_1_ports_16(std::size_t from) {
    (void)Library_register_address("STATUS");  // the bank steps name STATUS by its cached address
    bool bank_1 = false;
    bool after_skip = false;
    // A label inside the window: code that jumps to it may come from bank 0,
    // where a port operand after it is the port itself.
    std::string entry;
    for (std::size_t i = from; i < Library.Lines.size(); ++i) {
        std::string& line = Library.Lines.at(i);
        const Library_line_16 parsed = Parse_line_16(line);
        const Bank_step_16 step = Bank_step_of_16(parsed);
        if (bank_1 && !parsed.label.empty()) entry = parsed.label;
        if (parsed.mnemonic.empty()) continue;
        const std::string mnemonic = To_upper(parsed.mnemonic);
        if (step.bit == 5) {
            bank_1 = step.set;
            entry.clear();
        } else if (bank_1) {
            if (const std::string reg = Bank_1_register(parsed.First_operand()); !reg.empty()) {
                // The text does not say where the label's jumps come from:
                // the block is refused rather than written with TRIS for a
                // port that code from bank 0 means.
                if (!entry.empty()) {
                    Library_failure("The library label " + entry +
                                    " lies where its routine reaches the direction registers through bank 1; the "
                                    "routine cannot be written for this core");
                    return;
                }
                Replace_first_operand_16(line, parsed, reg);
            }
        }
        // Code after a jump or return that is not skipped is reached from
        // elsewhere, in bank 0.
        if (!after_skip && (mnemonic == "GOTO" || mnemonic == "RETURN" || mnemonic == "RETLW")) {
            bank_1 = false;
            entry.clear();
        }
        after_skip = Is_skip_16(mnemonic);
    }
}

void Latch_outputs_16(std::size_t from) {
    // Instructions that write their register outright, and those that write
    // it back only with the destination f.
    static constexpr std::string_view writes[] = {"bsf", "bcf", "movwf", "clrf"};
    static constexpr std::string_view updates[] = {"andwf", "iorwf", "xorwf", "comf",  "swapf",
                                                   "incf",  "decf",  "rlf",   "rrf"};
    for (std::size_t i = from; i < Library.Lines.size(); ++i) {
        std::string& line = Library.Lines.at(i);
        const Library_line_16 parsed = Parse_line_16(line);
        const std::string mnemonic = To_lower(parsed.mnemonic);
        const bool write = std::ranges::find(writes, mnemonic) != std::end(writes);
        if (!write) {
            if (std::ranges::find(updates, mnemonic) == std::end(updates)) continue;
            const std::size_t comma = parsed.operands.find(',');
            const std::string destination = comma == std::string::npos ? "" : Trim(parsed.operands.substr(comma + 1));
            if (To_lower(destination) != "f" && destination != "1") continue;
        }
        const std::string port = To_upper(parsed.First_operand());
        const std::string latch = Port_to_latch(port);
        if (latch != port) Replace_first_operand_16(line, parsed, latch);
    }
}

void Write_shared_block_16(void (*writer)(), std::initializer_list<void (*)(std::size_t from)> passes) {
    const std::size_t from = Library.Lines.size();
    writer();
    Rename_bank_1_ports_16(from);
    for (const auto pass : passes) pass(from);
    Translate_library_lines_16(from);
}

namespace {

// Why these blocks are written natively, not translated from the 14-bit text.
constexpr std::string_view Io_why_native =
    "bit times exact in cycles through the pin's latch; the 14-bit routine is timed by translated delays";

constexpr std::array<Native_block_16, 15> Io_blocks{{
    {.flag = "Rsout_required", .writer = Write_rsout_block_16, .why = Io_why_native},
    {.flag = "Hrsin_timeout_required", .writer = Write_hrsin_timeout_block_16, .why = Io_why_native},
    {.flag = "Rsinto_required", .writer = Write_rsin_timeout_block_16, .why = Io_why_native},
    {.flag = "Rsin_required", .writer = Write_rsin_block_16, .why = Io_why_native},
    {.flag = "Rsin_start_required", .writer = Write_rsin_start_block_16, .why = Io_why_native},
    {.flag = "Serial_delay_required",
     .writer = Write_serial_delay_block_16,
     .why = "bit times counted in cycles at write time; the 14-bit delay rounds to microseconds"},
    {.flag = "Adin_required",
     .writer = Write_adin_block_16,
     .why = "two A/D register layouts (with and without ADCON2), chosen by the part's registers"},
    {.flag = "Print_required",
     .writer = [] { Write_shared_block_16(Write_print_block_14, {Latch_outputs_16}); },
     .why = "shared: the 14-bit block translated, its bank-1 ports renamed to TRIS and its pin writes made to the "
            "latch"},
    {.flag = "Busout_required",
     .writer = [] { Write_shared_block_16(Write_busout_block_14, {Latch_outputs_16}); },
     .why = "shared: the 14-bit block translated, its bank-1 ports renamed to TRIS and its pin writes made to the "
            "latch"},
    {.flag = "Hbstart_required",
     .writer = [] { Write_shared_block_16(Write_hbstart_block_14); },
     .why = "shared: the 14-bit block translated, its bank-1 ports renamed to TRIS"},
    {.flag = "Hpwm_required",
     .writer = [] { Write_shared_block_16(Write_hpwm_block_14); },
     .why = "shared: the 14-bit block translated, its bank-1 ports renamed to TRIS"},
    {.flag = "Pulsout_core_required", .writer = Write_pulsout_core_block_16, .why = Io_why_native},
    {.flag = "Pulsin_core_required", .writer = Write_pulsin_core_block_16, .why = Io_why_native},
    {.flag = "Rcin_core_required", .writer = Write_rcin_core_block_16, .why = Io_why_native},
    {.flag = "Flst_required", .writer = Write_flst_block_16, .why = Io_why_native},
}};

}  // namespace

std::span<const Native_block_16> Io_native_blocks_16() { return Io_blocks; }

}  // namespace quarlo
