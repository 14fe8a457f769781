#include "library/core16/Software_serial_routines_16.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Routine_timing.h"
#include "library/common/Library_file.h"
#include "library/core16/Io_routines_16.h"
#include "library/core16/Pin_helpers_16.h"

namespace quarlo {

namespace {

int64_t Crystal() { return Settings.XTAL > 0 ? Settings.XTAL : 4; }

// The data-bit count (SERIAL_DATA, 8 when not given).
int32_t Data_bits() { return Settings.SERIAL_DATA != 0 ? Settings.SERIAL_DATA : 8; }

// The cycles of a bit that the send loop (from one pin write to the next)
// and the receive loop (from one sample to the next) spend outside srin@d.
// The two loops are written to spend the same. Both are loops whose branch
// back is taken (sxo@lp with sro@b, srin@lp), not a straight list of lines,
// so the count is kept here; Serial_timing_of_16 needs it before any line
// is written.
constexpr int64_t Frame_loop_cycles = 17;

// Half the pass of serin's wait loop (7 cycles): the mean lateness of the
// read that sees the start edge.
constexpr int64_t Start_mean_lateness = 3;

// FSR0L moved from a register of the pin to another of its port.
void Fsr_step(const char* from, const char* to) {
    I(std::string("\tmovlw low (") + to + " - " + from + ")");
    I("\taddwf FSR0L,f");
}

// FSR0 on a register of the pin GEN<n>L:GEN<n> (the port plus `offset`,
// e.g. "LATA - PORTA").
void Point_at(const std::string& pin, const char* offset) {
    T("\tmovff {" + pin + "L},FSR0H");
    T("\tmovf {" + pin + "},w");
    I(std::string("\taddlw low (") + offset + ")");
    I("\tmovwf FSR0L");
}

// The level of the pin FSR0 reads (port mask `mask`) as a bit value,
// inverted polarity undone: Z set for a space (0), clear for a mark (1).
void Read_level(const std::string& mask) {
    T("\tmovf INDF0,w");
    T("\tandwf {" + mask + "},w");
    T("\tbtfsc {PP5H},6");
    T("\txorwf {" + mask + "},w");
}

// The millisecond step of a time-out wait (PP1 passes, PP0H:PP0
// milliseconds): the same cycles on every path but the way out (the Bra to
// `out`), which leaves W = 255 and carry clear. PP1 is reloaded when it
// wrapped: that pass and passes - 1 more make a millisecond.
std::vector<std::string> Millisecond_step_lines(const std::string& out, int64_t passes) {
    return {"\tmovlw 255",        "\taddwf {PP1},f",       "\tbtfss {STATUS},0", "\taddwf {PP0},f",
            "\tbtfss {STATUS},0", "\taddwf {PP0H},f",      "\tbtfss {STATUS},0", "\tbra " + out,
            "\tincf {PP1},w",     "\tmovlw " + Number(passes - 1), "\tbtfsc {STATUS},2", "\tmovwf {PP1}"};
}

void Millisecond_step_16(const std::string& out, int64_t passes) {
    const std::vector<std::string> lines = Millisecond_step_lines(out, passes);
    Write_lines(std::vector<std::string_view>(lines.begin(), lines.end()));
}

// The step's cycles: its label and its reload count do not change them.
int64_t Millisecond_step_cycles() {
    const std::vector<std::string> lines = Millisecond_step_lines("out", 1);
    return Cycles_16(std::vector<std::string_view>(lines.begin(), lines.end()));
}

// The branches back to the start of the time-out waits' passes.
constexpr std::string_view Srt_back = "\tbra srt@idl";
constexpr std::string_view Srt_mark_back = "\tbra srt@mk";
constexpr std::string_view Sto_back[] = {"\tbra sto@idl"};

// sro@t's pass up to its step: the watchdog, the call of sro@gf and its
// test (the Bra skipped while the flow pin shows stop).
constexpr std::string_view Sto_wait[] = {"{WDT}", "\trcall sro@gf", "\tbtfss {STATUS},0", "\tbra sro@x"};

// sro@gf after its label: the flow pin an input (FSR0 on its TRIS register,
// then back on its port), its level read, carry = 1 while it shows stop.
constexpr std::string_view Sro_gf_lines[] = {
    "\tmovff {GEN2L},FSR0H", "\tmovf {GEN2},w",    "\taddlw low (TRISA - PORTA)", "\tmovwf FSR0L",
    "\tmovf {GEN2H},w",      "\tiorwf INDF0,f",    "\tmovff {GEN2},FSR0L",        "\tmovf INDF0,w",
    "\tandwf {GEN2H},w",     "\tbtfsc {PP5H},6",   "\txorwf {GEN2H},w",           "\taddlw 255",
    "\treturn"};

// The time-out wait's pass: 20 x k cycles, no fewer than `used`, and no
// more than 255 passes a millisecond.
Timeout_loop_16 Timeout_loop_at_least(int64_t used) {
    const int64_t xtal = Crystal();
    Timeout_loop_16 loop = Timeout_loop_of_16(xtal);
    if (loop.cycles < used) {
        const int64_t k = (used + 19) / 20;
        loop = {xtal * 50 / (4 * k), 20 * k};
    }
    return loop;
}

// srin@f and srin@ft: the flow pin driven to go (low on a true line, high
// on an inverted one) around the reception, its latch toggled back to stop
// afterwards. The carry of the reception is kept in PP0 across the
// latch's address arithmetic.
void Flow_pin_reception_16(const char* label, const char* receive) {
    L(label);
    Point_at("GEN2", "LATA - PORTA");
    T({"\tmovf {GEN2H},w", "\tiorwf INDF0,f", "\tbtfss {PP5H},6", "\txorwf INDF0,f"});
    Fsr_step("LATA", "TRISA");
    T({"\tcomf {GEN2H},w", "\tandwf INDF0,f"});
    I(std::string("\trcall ") + receive);
    T({"\tclrf {PP0}", "\trlcf {PP0},f"});
    Point_at("GEN2", "LATA - PORTA");
    T({"\tmovf {GEN2H},w", "\txorwf INDF0,f", "\trrcf {PP0},f", "\tmovf {PP1},w", "\treturn"});
}

// The cycles of a bit of `field` (bits 0 to 12 of the mode word): the
// whole cycles of its microseconds, as srin@d counts a mode word at run
// time (at 10 MHz the half cycle of an odd microsecond count dropped), so
// a constant mode word and a variable holding it time the same bit.
int64_t Bit_cycles(int64_t field) { return (field + 20) * Crystal() / 4; }

// The frame loops' own cycles and srin@d's return: the shortest bit with
// a constant bit time.
constexpr int64_t Constant_shortest_bit = Frame_loop_cycles + 2;

// One pass of srin@t's waits (label `label`): the watchdog, the level
// read and the branch `test` out of the wait, the millisecond step, the
// Bra back; 20 x k cycles.
void Srin_t_pass_16(const std::string& label, const std::string& test, std::string_view back) {
    L(label);
    const std::size_t pass = Library.Lines.size();
    T("{WDT}");
    Read_level("GENH");
    I(test);
    const std::string_view back_line[] = {back};
    const int64_t used = Written_cycles_16(pass) + Millisecond_step_cycles() + Cycles_16(back_line);
    const Timeout_loop_16 loop = Timeout_loop_at_least(used);
    Millisecond_step_16("srt@out", loop.passes);
    Burn_cycles_16(loop.cycles - used, label + "p");
    Write_lines(back_line);
}

}  // namespace

std::optional<int64_t> Constant_serial_bit_cycles() {
    std::set<int32_t> times = Settings.Serial_bit_times;
    times.insert(Settings.Serial_bit_times_before.begin(), Settings.Serial_bit_times_before.end());
    if (times.size() != 1 || Settings.Serial_mode_at_run_time || Settings.Serial_mode_at_run_time_before)
        return std::nullopt;
    return Bit_cycles(*times.begin());
}

int64_t Serial_mode_word_cycles_16(uint32_t mode) {
    const int64_t cycles = Bit_cycles(mode & 0x1FFF);
    const bool constant = Settings.Serial_bit_times_before.size() == 1 && !Settings.Serial_mode_at_run_time_before;
    const int64_t shortest =
        constant ? Constant_shortest_bit : Serial_timing_of_16(Crystal()).offset * Crystal() / 4;
    return std::max(cycles, shortest);
}

std::string Serial_mode_word_warning_16(std::string_view statement, uint32_t mode) {
    if (Settings.XTAL <= 0) return {};
    const double asked = 1e6 / static_cast<double>((mode & 0x1FFF) + 20);
    const double given = static_cast<double>(Settings.XTAL) * 1e6 / 4.0 /
                         static_cast<double>(Serial_mode_word_cycles_16(mode));
    return Baud_rate_warning(std::string(statement) + " mode " + Number(mode) + " (" +
                                 Number(static_cast<int64_t>(std::llround(asked))) + " baud)",
                             asked, given);
}

Serial_timing_16 Serial_timing_of_16(int64_t xtal) {
    const int64_t x = xtal > 0 ? xtal : 4;
    Serial_timing_16 timing{};
    timing.shift = 2;
    while ((int64_t{1} << timing.shift) * x < 24) ++timing.shift;
    timing.pass = (int64_t{1} << timing.shift) * x / 4;
    // srin@d: two movff, a test of each low bit, the passes (the last
    // without its branch) and the return.
    const int64_t delay_fixed = 4 + 3 * timing.shift + timing.pass - 1 + 2;
    const int64_t fixed = Frame_loop_cycles + delay_fixed;
    timing.offset = (4 * fixed + x - 1) / x;
    timing.pad = (timing.offset * x - 4 * fixed + 2) / 4;
    // From the start edge: the wait loop's lateness and srin@bn's own
    // cycles come off the half bit.
    const int64_t half_fixed = Start_mean_lateness + delay_fixed - 4;
    timing.half_offset = (4 * half_fixed + x / 2) / x;
    return timing;
}

// ---- SERIN --------------------------------------------------------------------

void Write_srin_f_block_16() { Flow_pin_reception_16("srin@f", "serin"); }

void Write_srin_ft_block_16() { Flow_pin_reception_16("srin@ft", "srin@t"); }

// GEN3H:GEN3 milliseconds of waiting for the start edge, the first step
// taken at once (PP1 starts at 0). A start bit counts only after the line
// was seen idle: a line held at the start level (a break, a line not
// driven) sends no byte, and the wait runs out. Both waits share the count.
void Write_srin_t_block_16() {
    L("srin@t");
    I("\trcall srin@p");
    Pin_pointer_and_direction_16(true);
    T({"\tmovff {GEN3},{PP0}", "\tmovff {GEN3H},{PP0H}", "\tclrf {PP1}"});
    Srin_t_pass_16("srt@mk", "\tbnz srt@idl", Srt_mark_back);
    Srin_t_pass_16("srt@idl", "\tbz srin@s", Srt_back);
    L("srt@out");
    I("\tgoto i@nt");
}

// Waits without limit for the start edge (a pass of 7 cycles), then on
// into srin@s.
void Write_serin_block_16() {
    L("serin");
    I("\trcall srin@p");
    Pin_pointer_and_direction_16(true);
    L("srin@w");
    T("{WDT}");
    Read_level("GENH");
    I("\tbnz srin@w");
}

// From the start edge to the middle of bit 0 (PP1H:PP4), then the bits a
// bit time apart into PP1 from the top; PP4 bit 0 toggled by each 1 bit in
// parity mode (set after an odd count: a parity error), cleared otherwise.
void Write_srin_s_block_16() {
    const int32_t bits = Data_bits();
    L("srin@s");
    T({"\tmovff {PP4},{PP0}", "\tmovff {PP1H},{PP0H}", "\trcall srin@bn", "\tclrf {PP4}"});
    I("\tmovlw " + Number(bits));
    T("\tmovwf {PP1H}");
    // 17 cycles a bit outside srin@d, from one sample to the next.
    L("srin@lp");
    T({"\trcall srin@d", "\tbcf {STATUS},0"});
    Read_level("GENH");
    T({"\tbtfss {STATUS},2", "\tbsf {STATUS},0", "\trrcf {PP1},f", "\tbtfsc {PP1},7",
                          "\tbtg {PP4},0", "\tbtfss {PP5H},5", "\tclrf {PP4}", "\tdecfsz {PP1H},f", "\tbra srin@lp",
                          // Parity mode: the parity bit leaves the byte.
                          "\tbtfsc {PP5H},5", "\tbcf {PP1},7"});
    // Nine bits: the first eight stay, the carry holds the first.
    if (bits == 9) T("\trlcf {PP1},f");
    // On into the middle of the stop bit: the next wait starts on the idle
    // level.
    I("\trcall srin@d");
    if (bits >= 4 && bits <= 7)
        for (int32_t i = bits; i < 8; ++i) T({"\tbcf {STATUS},0", "\trrcf {PP1},f"});
    if (Timed_receive_required()) T("\tbsf {STATUS},0");
    T({"\tmovf {PP1},w", "\treturn"});
}

// ---- SEROUT -------------------------------------------------------------------

// W = the character, sent once the flow pin shows go; PP7H:PP7
// milliseconds without go: carry clear and W = 255, nothing sent.
void Write_sro_t_block_16() {
    // The pass: the watchdog, sro@gf and its test, the step, the Bra.
    const int64_t used =
        Cycles_16(Sto_wait) + Cycles_16(Sro_gf_lines) + Millisecond_step_cycles() + Cycles_16(Sto_back);
    const Timeout_loop_16 loop = Timeout_loop_at_least(used);
    T({"sro@t movwf {PP3}", "\tmovff {PP7},{PP0}", "\tmovff {PP7H},{PP0H}", "\tclrf {PP1}"});
    L("sto@idl");
    Write_lines(Sto_wait);
    Millisecond_step_16("sto@out", loop.passes);
    Burn_cycles_16(loop.cycles - used, "sto@p");
    Write_lines(Sto_back);
    L("sto@out");
    I("\tgoto i@nt");
}

void Write_sro_f_block_16() {
    T({"sro@f movwf {PP3}", "sfl@w rcall sro@gf", "{WDT}", "\tbc sfl@w", "\tbra sro@x"});
}

void Write_serout_block_16() { T("serout movwf {PP3}"); }

// PP3 sent on the pin GEN: the start bit, the data bits (the last one the
// even-parity bit in parity mode), the stop bit, each through sro@b 17
// cycles outside srin@d apart; then GEN3H:GEN3 milliseconds of pace.
void Write_sro_x_block_16() {
    L("sro@x");
    // GPR bit 0: the parity of the bits sent; bit 7: the level to write is
    // the bit inverted (an inverted driven line).
    T({"\trcall srin@p", "\tclrf {GPR}", "\tbtfsc {PP5H},6", "\tbsf {GPR},7", "\tbtfsc {PP5H},7",
                          "\tbcf {GPR},7"});
    // The latch, in one write: the idle level of a driven line (1,
    // inverted 0), the space level of an open drive (0, inverted 1).
    Point_at("GEN", "LATA - PORTA");
    T({"\tmovf INDF0,w", "\tiorwf {GENH},w", "\tbtfsc {PP5H},6", "\txorwf {GENH},w",
                          "\tbtfsc {PP5H},7", "\txorwf {GENH},w", "\tmovwf INDF0"});
    // An open drive is carried by the direction bit; a driven line is an
    // output carried by its latch.
    Fsr_step("LATA", "TRISA");
    T({"\tbtfsc {PP5H},7", "\tbra sxo@go", "\tcomf {GENH},w", "\tandwf INDF0,f"});
    Fsr_step("TRISA", "LATA");
    L("sxo@go");
    I("\tmovlw " + Number(Data_bits()));
    T({"\tmovwf {PP3H}", "\tbcf {STATUS},0"});
    // The start bit and the data bits but the last; carry = the bit.
    L("sxo@lp");
    T({"\tbtfsc {STATUS},0", "\tbtg {GPR},0", "\trcall sro@b", "\trrcf {PP3},f",
                          "\tdecfsz {PP3H},f", "\tbra sxo@lp",
                          // The last data bit, or the even-parity bit.
                          "\tbtfsc {PP5H},5", "\trrcf {GPR},w", "{WDT}", "\trcall sro@b",
                          // The stop bit, as far from the last bit.
                          "\tbsf {STATUS},0", "{WDT}", "\tbra $ + 2", "\tbra $ + 2", "\trcall sro@b",
                          "\tmovff {GEN3H},{PP1H}", "\tmovf {GEN3},w", "\tcall dly@w"});
    if (Flag_is_set("Sro_t_required")) T("\tbsf {STATUS},0");
    I("\tgoto i@nt");
    // The pin's register bit := carry (inverted when GPR bit 7 says so;
    // the carry stays), written on its seventh cycle, then the bit time.
    T({"sro@b movf INDF0,w", "\tiorwf {GENH},w", "\tbtfss {STATUS},0", "\txorwf {GENH},w",
                          "\tbtfsc {GPR},7", "\txorwf {GENH},w", "\tmovwf INDF0", "\tbra srin@d"});
}

// The flow pin an input; carry = 1 while it shows stop (high on a true
// line, low on an inverted one). sro@t counts its cycles from the lines.
void Write_sro_gf_block_16() {
    L("sro@gf");
    Write_lines(Sro_gf_lines);
}

// ---- The bit timing ---------------------------------------------------------------

void Write_srin_sd_block_16() {
    if (const std::optional<int64_t> bit = Constant_serial_bit_cycles()) {
        // srin@d: the bit less the frame loops' cycles (and its return).
        // srin@bn: the wait that puts the first sample in the middle of
        // bit 0, 1.5 bits after the start edge. The read that sees the edge
        // starts 1 to 7 cycles after it (4 on average); 16 cycles more
        // reach srin@lp (the rest of the wait pass, srin@s's lines, the
        // call and return of srin@bn), and the sample comes bit - 14 cycles
        // after srin@lp: the wait is half a bit less 6 cycles.
        T("srin@p return");
        L("srin@d");
        Burn_cycles_16(std::max<int64_t>(*bit - Constant_shortest_bit, 0), "sd@a");
        T("\treturn");
        L("srin@bn");
        Burn_cycles_16(std::max<int64_t>(*bit / 2 - 6, 0), "sd@h");
        T("\treturn");
        return;
    }
    const int64_t x = Crystal();
    const Serial_timing_16 timing = Serial_timing_of_16(x);
    const int shift = timing.shift;
    const auto low = [](int64_t value) { return Number(value & 255); };
    const auto high = [](int64_t value) { return Number((value >> 8) & 255); };
    // srin@p: PP0H:PP0 := mode bits 0 to 12 + 20 (the bit time in us).
    T({"srin@p movf {PP5H},w", "\tandlw 31", "\tmovwf {PP0H}", "\tmovlw 20", "\taddwf {PP5},w",
                          "\tmovwf {PP0}", "\tmovlw 0", "\taddwfc {PP0H},f",
                          // PP1H:PP4 := half of it less the half offset, at least 0.
                          "\tbcf {STATUS},0", "\trrcf {PP0H},w", "\tmovwf {PP1H}", "\trrcf {PP0},w", "\tmovwf {PP4}"});
    I("\tmovlw " + low(timing.half_offset));
    T("\tsubwf {PP4},f");
    I("\tmovlw " + high(timing.half_offset));
    T({"\tsubwfb {PP1H},f", "\tbtfss {STATUS},0", "\tclrf {PP4}", "\tbtfss {STATUS},0",
                          "\tclrf {PP1H}"});
    // PRODH:PRODL := PP0H:PP0 less the offset, at least 0.
    I("\tmovlw " + low(timing.offset));
    T({"\tsubwf {PP0},w", "\tmovwf PRODL"});
    I("\tmovlw " + high(timing.offset));
    T({"\tsubwfb {PP0H},w", "\tmovwf PRODH", "\tbtfss {STATUS},0", "\tclrf PRODL",
                          "\tbtfss {STATUS},0", "\tclrf PRODH", "\treturn"});
    // srin@d: the bit time; srin@bn: PP0H:PP0 microseconds.
    T({"srin@d movff PRODL,{PP0}", "\tmovff PRODH,{PP0H}"});
    Burn_cycles_16(timing.pad, "sd@a");
    L("srin@bn");
    // Each of the low `shift` bits j: 2^j us more when set (3 cycles when
    // clear).
    for (int j = 0; j < shift; ++j) {
        const std::string skip = "sd@r" + Number(j);
        T("\tbtfss {PP0}," + Number(j));
        I("\tbra " + skip);
        Burn_cycles_16(((int64_t{1} << j) * x) / 4 + 1, "sd@b" + Number(j));
        L(skip);
    }
    // A pass of `pass` cycles for each 2^shift us, and one more, the last
    // without its branch: the count less 2^shift until it passes below 0.
    L("sd@lp");
    int64_t pad = timing.pass - 6;
    if (pad > 0) {
        T("{WDT}");
        --pad;
    }
    Burn_cycles_16(pad, "sd@w");
    I("\tmovlw " + Number(int64_t{1} << shift));
    T({"\tsubwf {PP0},f", "\tbtfss {STATUS},0", "\tdecf {PP0H},f", "\tbc sd@lp", "\treturn"});
}

namespace {

// Why these blocks are written natively, not translated from the 14-bit text.
constexpr std::string_view Software_serial_why_native =
    "bit times exact in cycles; the 14-bit routine reaches its pin through FSR, bit 7 selecting TRIS";

constexpr std::array<Native_block_16, 11> Software_serial_blocks{{
    {.flag = "Srin_f_required", .writer = Write_srin_f_block_16, .why = Software_serial_why_native},
    {.flag = "Srin_ft_required", .writer = Write_srin_ft_block_16, .why = Software_serial_why_native},
    {.flag = "Srin_t_required", .writer = Write_srin_t_block_16, .why = Software_serial_why_native},
    {.flag = "Serin_required", .writer = Write_serin_block_16, .why = Software_serial_why_native},
    {.flag = "Srin_s_required", .writer = Write_srin_s_block_16, .why = Software_serial_why_native},
    {.flag = "Sro_t_required", .writer = Write_sro_t_block_16, .why = Software_serial_why_native},
    {.flag = "Sro_f_required", .writer = Write_sro_f_block_16, .why = Software_serial_why_native},
    {.flag = "Serout_required", .writer = Write_serout_block_16, .why = Software_serial_why_native},
    {.flag = "Sro_x_required", .writer = Write_sro_x_block_16, .why = Software_serial_why_native},
    {.flag = "Sro_gf_required", .writer = Write_sro_gf_block_16, .why = Software_serial_why_native},
    {.flag = "Srin_sd_required", .writer = Write_srin_sd_block_16, .why = Software_serial_why_native},
}};

}  // namespace

std::span<const Native_block_16> Software_serial_native_blocks_16() { return Software_serial_blocks; }

}  // namespace quarlo
