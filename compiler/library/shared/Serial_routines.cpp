#include "library/shared/Serial_routines.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_macros_12.h"
#include "library/core12/Library_writer_12.h"
#include "library/common/Library_file.h"
#include "library/shared/Delay_cycles.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Routine_timing.h"

namespace quarlo {

namespace {

// 20-cycle passes of the time-out loops in one millisecond.
int64_t Timeout_loop_count() { return static_cast<int64_t>(Settings.XTAL) * 50 / 4; }

// The RSIN time-out loops take 25 cycles a pass, so a millisecond (250 *
// XTAL cycles) is a whole number of passes at every crystal: 10 * XTAL.
// The pass counter is reloaded with one less, as the pass that wraps it
// counts too.
int64_t Rsin_timeout_reload() { return static_cast<int64_t>(Settings.XTAL) * 10 - 1; }

bool Flag(const char* name) { return Flag_is_set(name); }

// The equate lines of a pin and its mode (no words).
void Pin_equates(const char* prefix, const Port_pin& pin, int32_t mode) {
    const std::string head(prefix);
    L(head + "_PORT = " + Library_port(pin.port));
    L(head + "_PIN = " + Number(pin.bit));
    L(head + "_MODE = " + Number(mode));
}

// The pause after each character sent (PP0H:W microseconds), when asked.
void Pace_delay() {
    const int64_t pace = static_cast<uint32_t>(Settings.RSOUT_PACE);
    if (pace == 0) return;
    I("\tmovlw " + Number((pace >> 8) & 255));
    T("\tmovwf {PP0H}");
    I("\tmovlw " + Number(pace & 255));
    I("\tcall dlus@w");
}

// Level tests of the RSIN pin (mode 1: the start bit is high): skip the
// next line unless the start level is present, or when it is.
std::string Skip_unless_start(int32_t mode) { return mode != 0 ? "\tbtfsc " : "\tbtfss "; }
std::string Skip_when_start(int32_t mode) { return mode != 0 ? "\tbtfss " : "\tbtfsc "; }

// The data-bit count of SERIN and SEROUT (SERIAL_DATA, 8 when not given).
int32_t Data_bits() { return Settings.SERIAL_DATA != 0 ? Settings.SERIAL_DATA : 8; }

// 20 microseconds less 31 instruction cycles, as a 16-bit two's-complement
// number: what srin@d adds to the mode word's bit time.
int64_t Serin_delay_offset() {
    const int64_t xtal = Settings.XTAL;
    return (20 - (xtal / 2 + 124) / xtal) & 0xFFFF;
}

// Where that offset is negative (4 MHz) a mode word below it would wrap the
// delay count to some 65 milliseconds a bit: srin@d then tests the sum's
// top bit (a mode word's bits 0 to 12 and the offset never reach it
// otherwise) and waits the shortest delay instead. The test costs 3 cycles
// on the way through, taken off the count so that the bit time stays the
// mode word's.
constexpr int64_t Srin_clamp_cycles = 3;

bool Srin_delay_clamped() { return Serin_delay_offset() >= 0x8000; }

// What srin@d adds to the mode word, as a 16-bit two's-complement number.
int64_t Srin_count_offset() {
    if (!Srin_delay_clamped()) return Serin_delay_offset();
    return (Serin_delay_offset() - Srin_clamp_cycles * 4 / Settings.XTAL) & 0xFFFF;
}

// The millisecond step of the SERIN and SEROUT time-out loops.
void Millisecond_step() {
    T({"\tmovlw 255", "\taddwf {PP0},f", "\tskpc", "\taddwf {PP0H},f", "\tskpc", "\tgoto i@nt"});
    I("\tmovlw " + Number(Timeout_loop_count() & 255));
    T({"\tmovwf {PP1}", "\tgoto $ - 14"});
}

// The frame of rsout: the start bit and data bits 0 to 7 through the bit
// routine (carry = the bit), then the stop bit.
void Send_frame(const std::string& bit_routine) {
    T({"\tmovlw 9", "\tmovwf {PP1H}", "\tclrc"});
    I("\tcall " + bit_routine);
    T({"\trrf {PP1},f", "\tdecfsz {PP1H},f", "\tgoto $ - 3", "\tsetc"});
    I("\tcall " + bit_routine);
}

// The idle level of the RSOUT pin (high; low in mode 1) written to its
// latch before the pin becomes an output: the line never shows a space
// ahead of the start bit.
void Rsout_idle_level() {
    I((Settings.RSOUT_MODE != 0 ? "\tbcf " : "\tbsf ") + Device_pin(Settings.RSOUT_PIN));
}

// The bit routine: the RSOUT pin set for the bit in carry, then one bit
// time. Both paths reach the pin on the fourth cycle. Mode 1 (inverted): a
// 1 bit and the idle line low, on both cores.
void Bit_routine(const std::string& label, const char* filler, const std::string& delay) {
    const Port_pin& pin = Settings.RSOUT_PIN;
    const bool inverted = Settings.RSOUT_MODE != 0;
    T({label + " skpnc", "\tgoto $ + 4", filler});
    I((inverted ? "\tbsf " : "\tbcf ") + Device_pin(pin));
    I("\tgoto " + delay);
    I((inverted ? "\tbcf " : "\tbsf ") + Device_pin(pin));
    I("\tgoto " + delay);
}

// The receive code after a start edge: a quarter bit, then eight samples a
// bit time apart into PP1 (the first bit received ends in bit 0).
void Receive_bits(const std::string& label, int64_t time, const char* filler) {
    const Port_pin& pin = Settings.RSIN_PIN;
    I((label.empty() ? std::string("\t") : label + " ") + "movlw " + Number(time >> 10));
    T("\tmovwf {PP0H}");
    I("\tmovlw " + Number((time >> 2) & 255));
    T({"\tcall dlus@w ", "\tmovlw 8", "\tmovwf {PP1H}", "\tcall sr@dly", "\tclrc"});
    // Carry 1 when the pin shows a 1 bit (mode 1: low).
    I((Settings.RSIN_MODE != 0 ? "\tbtfss " : "\tbtfsc ") + Device_pin(pin));
    T({"\tsetc", "\trrf {PP1},f", filler, "\tgoto $ + 1", "\tdecfsz {PP1H},f", "\tgoto $ - 8"});
}

// The count-down of the RSIN time-out wait loops: PP1 (low), PP0, PP0H less
// one; when all three were 0, out through i@nt with carry clear; PP1
// reloaded when it wrapped, so that a millisecond is 10 * XTAL passes.
// Twelve words, 15 cycles on every path that stays in the loop. A time-out
// of T milliseconds ends after T * 10 * XTAL + 1 passes.
void Timeout_countdown() {
    T({"\tmovlw 255", "\taddwf {PP1},f", "\tskpc", "\taddwf {PP0},f", "\tskpc", "\taddwf {PP0H},f",
                          "\tskpc", "\tgoto i@nt", "\tincf {PP1},w"});
    I("\tmovlw " + Number(Rsin_timeout_reload()));
    T({"\tskpnz", "\tmovwf {PP1}"});
}

}  // namespace

namespace {

// The rate of a bit that takes dlus@w of `count` and `loop` cycles more.
double Rate_of_bit(int core, uint32_t count, uint64_t loop) {
    const std::optional<uint64_t> delay = Dlus_cycles(core, Settings.XTAL, count);
    if (!delay) return 0;
    return static_cast<double>(Settings.XTAL) * 1e6 / 4.0 / static_cast<double>(*delay + loop);
}

}  // namespace

double Software_serial_rate(int core, int64_t microseconds) {
    return Rate_of_bit(core, static_cast<uint32_t>(microseconds), 17);
}

void Warn_on_software_serial_rate(int core, int64_t microseconds) {
    const double rate = Software_serial_rate(core, microseconds);
    if (rate <= 0) return;
    const std::string warning =
        Baud_rate_warning("SERIAL_BAUD " + Number(Settings.SERIAL_BAUD), Settings.SERIAL_BAUD, rate);
    if (!warning.empty()) Library_warning(warning);
}

Mode_word_rate Serial_mode_word_rate(uint32_t mode) {
    const uint32_t bit_time = (mode & 0x1FFF) + 20;
    uint32_t count = static_cast<uint32_t>(((mode & 0x1FFF) + Srin_count_offset()) & 0xFFFF);
    uint64_t loop = 35;
    if (Srin_delay_clamped()) {
        // The shortest delay in place of a wrapped count; the clamp's cycles.
        loop += count >= 0x8000 ? Srin_clamp_cycles + 1 : Srin_clamp_cycles;
        if (count >= 0x8000) count = 0;
    }
    return {1e6 / bit_time, Rate_of_bit(14, count, loop)};
}

std::string Serial_mode_word_warning(std::string_view statement, uint32_t mode) {
    if (Settings.XTAL <= 0) return {};
    const Mode_word_rate rate = Serial_mode_word_rate(mode);
    if (rate.given <= 0) return {};
    return Baud_rate_warning(std::string(statement) + " mode " + Number(mode) + " (" +
                                 Number(static_cast<int64_t>(std::llround(rate.asked))) + " baud)",
                             rate.asked, rate.given);
}

// ---- RSOUT and RSIN, 14-bit core ------------------------------------------------

void Write_rsout_block_14() {
    const Port_pin& pin = Settings.RSOUT_PIN;
    L("rsout@");
    Pin_equates("RSOUT", pin, Settings.RSOUT_MODE);
    T({"rsout movwf {GPR}", "\tmovwf PP1"});
    Rsout_idle_level();
    T("\tbsf {STATUS},5");
    I("\tbcf " + Device_pin(pin));
    T("\tbcf {STATUS},5");
    Send_frame("rso@bit");
    Pace_delay();
    T("\tmovfw {GPR}");
    if (Flag("Sro_t_required")) I("\tsetc");
    I("\tgoto i@nt");
    Bit_routine("rso@bit", "{WDT}", "Sr@dly");
}

void Write_rsin_timeout_block_14() {
    const Port_pin& pin = Settings.RSIN_PIN;
    const int32_t mode = Settings.RSIN_MODE;
    const int64_t timeout = static_cast<uint32_t>(Settings.RSIN_TIMEOUT);
    Pin_equates("RSIN", pin, mode);
    I("rsin2 movlw " + Number(timeout & 255));
    T("\tmovwf {PP0}");
    I("\tmovlw " + Number(timeout >> 8));
    T({"\tmovwf {PP0H}", "\tclrf {PP1}", "\tbsf {STATUS},5"});
    I("\tbsf " + Device_pin(pin));
    T({"\tbcf {STATUS},5", "{WDT}"});
    // 25 cycles a pass while the line stays idle.
    I(Skip_unless_start(mode) + Device_pin(pin));
    I("\tgoto rsin@st");
    Timeout_countdown();
    T({"{WDT}", "\tgoto $ + 1", "\tgoto $ + 1", "\tgoto $ + 1", "\tnop", "\tgoto $ - 20"});
}

void Write_rsin_block_14() {
    const Port_pin& pin = Settings.RSIN_PIN;
    T("rsin bsf {STATUS},5");
    I("\tbsf " + Device_pin(pin));
    T({"\tbcf {STATUS},5", "{WDT}"});
    I(Skip_when_start(Settings.RSIN_MODE) + Device_pin(pin));
    I("\tgoto $ - 2");
}

void Write_rsin_start_block_14() {
    int64_t time = 0;
    if (!Serial_bit_time(&time)) return;
    Set_flag("Fin_required");
    Receive_bits("rsin@st", time, "\tclrwdt");
    I("\tcall sr@dly");
    if (Timed_receive_required()) I("\tsetc");
    T({"\tmovfw {PP1}", "\tgoto i@nt"});
}

void Write_serial_delay_block_14() {
    int64_t time = 0;
    if (!Serial_bit_time(&time)) return;
    Warn_on_software_serial_rate(14, time);
    L("SERIAL_BAUD = " + Number(Settings.SERIAL_BAUD));
    I("sr@dly movlw " + Number(time >> 8));
    T("\tmovwf {PP0H}");
    I("\tmovlw " + Number(time & 255));
    I("\tgoto dlus@w");
}

// ---- SERIN and SEROUT, 14-bit core ----------------------------------------------

namespace {

// srin@f and srin@ft: the flow pin to its go level around the reception.
void Flow_pin_reception(const char* label, const char* receive, const char* last_line) {
    T({std::string(label) + " movfw {GEN2}", "\tmovwf {FSR}", "\tmovfw {GEN2H}", "\tbtfss {PP5H},6",
                          "\tcall b@lo", "\tbtfsc {PP5H},6", "\tcall b@hi"});
    I(std::string("\tcall ") + receive);
    T({"\tmovfw {GEN2}", "\tmovwf {FSR}", "\tmovfw {GEN2H}", "\txorwf {INDF},f"});
    T({last_line, "\treturn"});
}

// The pin test of srin@b and sro@gf: carry = the level as a bit value.
void Pin_level_test(const char* label, const char* port, const char* mask) {
    const std::string p(port), m(mask);
    T({std::string(label) + " movfw {" + p + "}", "\tmovwf {FSR}", "\tmovfw {" + m + "}",
                          "\tbsf {FSR},7", "\tiorwf {INDF},f", "\tbcf {FSR},7", "\tandwf {INDF},w",
                          "\tbtfsc {PP5H},6", "\txorwf {" + m + "},w", "\taddlw 255", "\treturn"});
}

}  // namespace

void Write_srin_f_block_14() { Flow_pin_reception("srin@f", "serin", "\tmovfw {PP1}"); }

void Write_srin_ft_block_14() { Flow_pin_reception("srin@ft", "srin@t", "\tmovfw PP1"); }

// GEN3H:GEN3 milliseconds for a byte to begin. A start bit counts only
// after the line was seen idle: a line held at the start level (a break,
// a line not driven) sends no byte, and the wait runs out. Both waits take
// the same 20-cycle passes and share the count.
void Write_srin_t_block_14() {
    T({"srin@t movfw {GEN3}", "\tmovwf {PP0}", "\tmovfw {GEN3H}", "\tmovwf {PP0H}", "\tmovlw 1",
                          "\tmovwf {PP1}", "{WDT}", "\tcall srin@b", "\tskpnc", "\tgoto srt@st", "\tdecfsz {PP1},f",
                          "\tgoto $ - 5"});
    Millisecond_step();
    L("srt@st");
    T({"{WDT}", "\tcall srin@b", "\tskpc", "\tgoto srin@s", "\tdecfsz {PP1},f", "\tgoto $ - 5"});
    Millisecond_step();
}

void Write_serin_block_14() {
    L("serin");
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    T({"\tcall srin@b", "\tskpnc", "\tgoto serin"});
}

void Write_srin_s_block_14() {
    const int32_t bits = Data_bits();
    T({"srin@s call srin@sd", "\tclrf {PP4}"});
    I("\tmovlw " + Number(bits));
    T({"\tmovwf {PP1H}", "\tcall srin@d", "\tcall srin@b", "\tskpnc", "\tincf {PP4},f",
                          "\tbtfss {PP5H},5", "\tclrf {PP4}", "\trrf {PP1},f", "\tdecfsz {PP1H},f", "\tgoto $ - 8",
                          "\tbtfsc {PP5H},5", "\tbcf {PP1},7"});
    if (bits == 9) T("\trlf {PP1},f");
    I("\tcall srin@d");
    if (bits >= 4 && bits <= 7)
        for (int32_t i = bits; i < 8; ++i) T({"\tclrc", "\trrf {PP1},f"});
    if (Timed_receive_required()) I("\tsetc");
    T({"\tmovfw {PP1}", "\treturn"});
    Pin_level_test("srin@b", "GEN", "GENH");
}

void Write_sro_t_block_14() {
    T({"sro@t movwf {PP3}", "\tmovfw {PP7}", "\tmovwf {PP0}", "\tmovfw {PP7H}", "\tmovwf {PP0H}",
                          "\tmovlw 1", "\tmovwf {PP1}", "{WDT}", "\tcall sro@gf", "\tskpc", "\tgoto sro@x",
                          "\tdecfsz {PP1},f", "\tgoto $ - 5"});
    Millisecond_step();
}

void Write_sro_f_block_14() {
    T({"sro@f movwf {PP3}", "\tcall sro@gf", "\tskpnc", "\tgoto $ - 2", "\tcall sro@x",
                          "\tgoto i@nt"});
}

void Write_serout_block_14() { T("serout movwf {PP3}"); }

void Write_sro_x_block_14() {
    T({"sro@x movfw {GEN}", "\tmovwf {FSR}", "\tclrf {GPR}", "\tmovlw 240", "\tandwf {GPR},f"});
    I("\tmovlw " + Number(Data_bits()));
    T({"\tmovwf {PP3H}", "\tclrc",
                          // The start bit and the data bits but the last, their 1 bits counted.
                          "\tskpnc", "\tincf {GPR},f", "\tcall sro@b", "\trrf {PP3},f", "\tdecfsz {PP3H},f",
                          "\tgoto $ - 5",
                          // The last data bit, or the even-parity bit.
                          "\tnop", "\tbtfsc {PP5H},5", "\trrf {GPR},w", "\tcall sro@b"});
    if (Settings.WATCHDOG != 0) T({"\tclrwdt", "\tnop"});
    else I("\tgoto $ + 1");
    T({"\tsetc", "\tcall sro@b", "\tmovfw {GEN3H}", "\tmovwf {PP1H}", "\tmovfw {GEN3}",
                          "\tcall dly@w"});
    if (Flag("Sro_t_required")) I("\tsetc");
    I("\tgoto i@nt");
    // The pin for the bit in carry, then the bit delay.
    T({"sro@b bcf {FSR},7", "\tbtfss {PP5H},7", "\tgoto $ + 13",
                          // Open drive: driven only for a space.
                          "\tmovfw {INDF}", "\tiorwf {GENH},w", "\tbtfss {PP5H},6", "\txorwf {GENH},w", "\tmovwf {INDF}",
                          "\tbsf {FSR},7", "\tmovfw {INDF}", "\tiorwf {GENH},w", "\tskpc", "\txorwf {GENH},w",
                          "\tmovwf {INDF}", "\tgoto srin@d",
                          // Driven: the latch bit is the bit, the pin an output.
                          "\tmovfw {INDF}", "\tiorwf {GENH},w", "\tskpc", "\txorwf {GENH},w", "\tbtfsc {PP5H},6",
                          "\txorwf {GENH},w", "\tmovwf {INDF}", "\tbsf {FSR},7", "\tcomf {GENH},w", "\tandwf {INDF},f",
                          "\tgoto srin@d"});
}

void Write_sro_gf_block_14() { Pin_level_test("sro@gf", "GEN2", "GEN2H"); }

void Write_srin_sd_block_14() {
    const bool receive = Flag("Srin_s_required");
    const int64_t offset = Srin_count_offset();
    if (receive) {
        Set_flag("Rightshift_required");
        T("srin@sd bsf {GPR},6");
    }
    T({"srin@d movfw {PP5H}", "\tandlw 31"});
    I("\taddlw " + Number(offset >> 8));
    T({"\tmovwf {PP0H}", "\tmovfw {PP5}"});
    I("\taddlw " + Number(offset & 255));
    T({"\tskpnc", "\tincf {PP0H},f"});
    if (Srin_delay_clamped()) T({"\tbtfss {PP0H},7", "\tgoto $ + 3", "\tclrf {PP0H}", "\tmovlw 0"});
    if (receive) {
        T({"\tbtfss {GPR},6", "\tgoto dlus@w", "\tbcf {GPR},6", "\tmovwf {PP0}", "\tmovlw 2",
                              "\tcall r@sh", "\tgoto dlus@w"});
    } else {
        T({"\tnop", "\tgoto dlus@w"});
    }
}

// ---- RSOUT and RSIN, 12-bit core --------------------------------------------------

namespace {

// tris_num_bit on a pin: its TRIS shadow bit and the TRIS register.
void Pin_direction_12(const Port_pin& pin, int input) { Macro_line(Tris_num_bit, Number(input) + "," + Device_pin(pin)); }

}  // namespace

void Write_rsout_block_12() {
    const Port_pin& pin = Settings.RSOUT_PIN;
    const bool decimal = Flag("Rsout_dec_required");
    Pin_equates("RSOUT", pin, Settings.RSOUT_MODE);
    L("rsout");
    if (decimal) {
        T("\tbcf {GPR},5");
        L("rsoutd");
    }
    T("\tmovwf {PP1}");
    L("rsoutb");
    Rsout_idle_level();
    Pin_direction_12(pin, 0);
    Send_frame("r@bi");
    Pace_delay();
    if (decimal) T({"\tbtfsc {GPR},5", "\tgoto rs@g"});
    I("\tgoto i@nt");
    Bit_routine("r@bi", "\tnop", "sr@dly");
}

void Write_rsin_timeout_block_12() {
    const Port_pin& pin = Settings.RSIN_PIN;
    const int32_t mode = Settings.RSIN_MODE;
    Pin_equates("RSIN", pin, mode);
    T({"rsin2 movfw {PP3}", "\tmovwf {PP0}", "\tmovfw {PP3H}", "\tmovwf {PP0H}", "\tclrf {PP1}"});
    Pin_direction_12(pin, 1);
    // 25 cycles a pass on every path; a start level leaves to the first word
    // after the block.
    T("{WDT}");
    I(Skip_unless_start(mode) + Device_pin(pin));
    I("\tgoto $ + 19");
    Timeout_countdown();
    T({"\tgoto $ + 1", "\tgoto $ + 1", "\tgoto $ + 1", "\tnop ", "\tnop ", "\tgoto $ - 20"});
}

void Write_rsin_block_12() {
    const Port_pin& pin = Settings.RSIN_PIN;
    L("rsin");
    Pin_direction_12(pin, 1);
    T("{WDT}");
    I(Skip_when_start(Settings.RSIN_MODE) + Device_pin(pin));
    I("\tgoto $ - 2");
}

void Write_rsin_start_block_12() {
    int64_t time = 0;
    if (!Serial_bit_time(&time)) return;
    // No return: the code runs on into sr@dly, over the stop bit.
    Receive_bits("", time, "{WDT}");
}

void Write_serial_delay_block_12() {
    int64_t time = 0;
    if (!Serial_bit_time(&time)) return;
    Warn_on_software_serial_rate(12, time);
    L("SERIAL_BAUD = " + Number(Settings.SERIAL_BAUD));
    I("sr@dly movlw " + Number(time >> 8));
    T("\tmovwf {PP0H}");
    I("\tmovlw " + Number(time & 255));
    I("\tgoto dlus@w");
}

}  // namespace quarlo
