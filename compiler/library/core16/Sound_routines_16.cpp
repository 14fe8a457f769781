#include "library/core16/Sound_routines_16.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Routine_timing.h"
#include "library/core14/Freqout_routines.h"
#include "library/common/Library_file.h"
#include "library/core16/Pin_helpers_16.h"

namespace quarlo {

namespace {

// A SOUND step: the count of steps and units, out after the last unit
// (8 cycles on both roads).
constexpr std::string_view Noise_count[] = {"n@lp1 movlw 240",    "\tdecf {PP2H},f",    "\tbtfsc {STATUS},2",
                                            "\tmovwf {PP2H}",      "\tbtfsc {STATUS},2", "\tdecf {PP1H},f",
                                            "\tbtfsc {STATUS},2", "\treturn"};
constexpr std::string_view Noise_watchdog[] = {"{WDT}"};
// The random generator stepped: bit 7 of the high byte becomes bit
// 15 ^ 4 ^ 2 ^ 1, then the state moves one place left.
constexpr std::string_view Noise_random[] = {
    "\tmovf {TNC@RNDH},w", "\tiorwf {TNC@RND},w", "\tbtfsc {STATUS},2", "\tincf {TNC@RND},f",
    "\tmovlw 128",         "\tbtfsc {TNC@RND},4", "\txorwf {TNC@RNDH},f", "\tbtfsc {TNC@RND},2",
    "\txorwf {TNC@RNDH},f", "\tbtfsc {TNC@RND},1", "\txorwf {TNC@RNDH},f", "\trlcf {TNC@RNDH},w",
    "\trlcf {TNC@RND},f",  "\trlcf {TNC@RNDH},f"};
// W := the mask: the random bit's for noise, always for a tone, 0 for
// silence.
constexpr std::string_view Noise_mask[] = {"\tclrf WREG",     "\tbtfsc {TNC@RND},0", "\tmovf {GENH},w",
                                           "\tbtfss {PP1},7", "\tmovf {GENH},w",     "\tmovf {PP1},f",
                                           "\tbtfsc {STATUS},2", "\tclrf WREG"};
// The period count: when it wraps the pin toggles and the count is
// reloaded (n@lp), else the road through n@nw takes as long to n@lp1.
constexpr std::string_view Noise_wrap[] = {"\tincfsz {PP2},f", "\tbra n@nw", "\txorwf INDF0,f", "\tbra n@lp"};
constexpr std::string_view Noise_reload[] = {"n@lp movf {PP1},w", "\tiorlw 128", "\tmovwf {PP2}"};
constexpr std::string_view Noise_no_wrap[] = {"n@nw nop", "\tnop", "\tnop", "\tbra n@lp1"};

// The cycles of a SOUND step spent outside its pad: the count, the
// watchdog, the random generator, the mask and the period count.
int64_t Sound_work_cycles_16() {
    return Cycles_16(Noise_count) + Cycles_16(Noise_watchdog) + Cycles_16(Noise_random) +
           Cycles_16(Noise_mask) + Cycles_16(Noise_wrap) + Cycles_16(Noise_reload);
}

// A SOUND2 sample after its pad: the count of samples and repetitions.
constexpr std::string_view Sound2_count[] = {"\tdecf {PP0},f", "\tbtfsc {STATUS},2", "\tdecfsz {PP0H},f",
                                             "\tbra snd2@lp"};

// A FREQOUT pass after its pad: the pass count, then a pad of five cycles
// (the road to fr@ms takes them) and the jump to the next pass.
constexpr std::string_view Freqout_count[] = {"\tdecf {PP4H},f", "\tbz fr@ms"};
constexpr int64_t Freqout_count_pad = 5;
constexpr std::string_view Freqout_next[] = {"\tbra fr@lp"};

// fr@sn: W := the sine sample of the phase in W, by a computed jump into
// fr@sin, two bytes an entry (PCLATU:PCLATH:PCL := fr@sin + 2 x W, PCL
// last), and the entry's retlw. No TBLRD: a table read takes two cycles on
// the chip and one in the simulator, and a pass must last the same in both.
constexpr std::string_view Freqout_sine_read[] = {
    "fr@sn mullw 2",      "\tmovlw low fr@sin", "\taddwf PRODL,f", "\tmovlw high fr@sin",
    "\taddwfc PRODH,w",  "\tmovwf PCLATH",     "\tclrf PCLATU",   "\tmovlw upper fr@sin",
    "\taddwfc PCLATU,f", "\tmovf PRODL,w",     "\tmovwf PCL",     "\tretlw 0"};

// The cycles of fr@sn and its entry: the write of PCL takes a second cycle
// (the jump), which the line's own row does not count.
int64_t Freqout_sine_cycles() { return Cycles_16(Freqout_sine_read) + 1; }

// What the passes of a millisecond leave of its XTAL x 250 cycles: the
// road to fr@ms spends it once a millisecond.
int64_t Freqout_ms_rest() {
    const int64_t passes = Freqout_passes_per_ms(Settings.XTAL);
    return std::max<int64_t>(int64_t{Settings.XTAL} * 250 - passes * Freqout_pass_cycles, 0);
}

// The multiplier of the phase step f - f / 256 in 8.8 fixed point, so that
// the passes of a second (Freqout_passes_per_ms x 1000; the rest of each
// millisecond adds no phase) add f x 65536: 2^32 / (255 x passes a second),
// rounded.
int32_t Freqout_step_scale_16() {
    const int64_t rate = int64_t{Freqout_passes_per_ms(Settings.XTAL)} * 1000 * 255;
    if (rate <= 0) return 256;
    return static_cast<int32_t>(((int64_t{1} << 32) + rate / 2) / rate);
}

// TBLPTR := table + W (24 bits, the carry into the high and upper bytes):
// nine cycles.
void Point_table(const std::string& table) {
    I("\taddlw low " + table);
    I("\tmovwf TBLPTRL");
    I("\tmovlw high " + table);
    I("\tmovwf TBLPTRH");
    I("\tmovlw upper " + table);
    I("\tmovwf TBLPTRU");
    I("\tmovlw 0");
    I("\taddwfc TBLPTRH,f");
    I("\taddwfc TBLPTRU,f");
}

// Bytes as db lines of 16.
void Sound_data_bytes(const std::vector<int>& bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        std::string line = "\tdb ";
        for (std::size_t k = at; k < std::min(bytes.size(), at + 16); ++k)
            line += (k > at ? "," : "") + Number(bytes[k]);
        L(line);
    }
}

// SOUND2's second pin (GEN2L:GEN2, GEN2H) an output: its TRIS bit cleared,
// as Pin_pointer_and_direction_16 does for the first.
void Second_pin_output() {
    T("\tmovff {GEN2L},FSR0H");
    T("\tmovf {GEN2},w");
    I("\taddlw low (TRISA - PORTA)");
    I("\tmovwf FSR0L");
    T("\tcomf {GEN2H},w");
    I("\tandwf INDF0,f");
}

// The low byte of the pin's latch address (LATA - PORTA above its port) into W.
void Latch_low_byte(const std::string& port) {
    T("\tmovf {" + port + "},w");
    I("\taddlw low (LATA - PORTA)");
}

// step := (step x scale) >> 8, 16 bits kept: the bytes 1 and 2 of the
// product of the step and the 16-bit scale, through PP0H:PP0.
void Scale_step(const std::string& lo, const std::string& hi) {
    const int32_t scale = Freqout_step_scale_16();
    if (scale == 256) return;
    const std::string sl = Number(scale & 255), sh = Number((scale >> 8) & 255);
    T("\tclrf {PP0}");
    T("\tclrf {PP0H}");
    if ((scale & 255) != 0) {
        T("\tmovf {" + lo + "},w");
        I("\tmullw " + sl);
        T("\tmovff PRODH,{PP0}");
        T("\tmovf {" + hi + "},w");
        I("\tmullw " + sl);
        T("\tmovf PRODL,w");
        T("\taddwf {PP0},f");
        T("\tmovf PRODH,w");
        T("\taddwfc {PP0H},f");
    }
    if ((scale >> 8) != 0) {
        T("\tmovf {" + lo + "},w");
        I("\tmullw " + sh);
        T("\tmovf PRODL,w");
        T("\taddwf {PP0},f");
        T("\tmovf PRODH,w");
        T("\taddwfc {PP0H},f");
        T("\tmovf {" + hi + "},w");
        I("\tmullw " + sh);
        T("\tmovf PRODL,w");
        T("\taddwf {PP0H},f");
    }
    T("\tmovff {PP0},{" + lo + "}");
    T("\tmovff {PP0H},{" + hi + "}");
}

// W := the sine sample of the phase in the accumulator's high byte.
void Sine_sample(const std::string& acc) {
    T("\tmovf {" + acc + "},w");
    I("\trcall fr@sn");
}

// A 16-entry byte table read by TBLRD: W := table[PP0 & 15].
void Table_reader(const std::string& label, const std::string& table, const std::vector<int>& entries) {
    T(label + " movf {PP0},w");
    I("\tandlw 15");
    Point_table(table);
    I("\ttblrd *");
    I("\tmovf TABLAT,w");
    I("\treturn");
    L(table);
    Sound_data_bytes(entries);
}

}  // namespace

int32_t Sound_step_cycles_16(int32_t xtal) {
    return std::max(static_cast<int32_t>(Sound_work_cycles_16()), (xtal * 25 + 1) / 2);
}

void Write_freqout_block_16() {
    const int32_t passes = Freqout_passes_per_ms(Settings.XTAL);
    if (Flag_is_set("Freqout1_required")) {
        // A second frequency of 0 adds a constant sample.
        T("fr@out1 clrf {PP7}");
        T("\tclrf {PP7H}");
        I("\tbra fr@outc");
    }
    T("fr@out movwf {PP2}");
    L("fr@outc");
    // Each frequency becomes its phase step: f - f / 256, scaled to the
    // pass rate.
    for (const std::string f : {"PP2", "PP7"}) {
        T("\tmovf {" + f + "H},w");
        T("\tsubwf {" + f + "},f");
        T("\tbtfss {STATUS},0");
        T("\tdecf {" + f + "H},f");
        Scale_step(f, f + "H");
    }
    // A time of 0 plays nothing and leaves the pin alone.
    T({"\tmovf {GEN2},w", "\tiorwf {GEN2H},w", "\tbtfsc {STATUS},2", "\tgoto i@nt"});
    // PP1H:PP1 := minus the time; the pass counter, the accumulators and
    // the modulator start at their rest values; FSR0 on the pin's latch.
    for (const char* line : {"\tcomf {GEN2},w", "\tmovwf {PP1}", "\tcomf {GEN2H},w", "\tmovwf {PP1H}",
                             "\tinfsnz {PP1},f", "\tincf {PP1H},f"})
        T(line);
    I("\tmovlw " + Number(passes));
    for (const char* line : {"\tmovwf {PP4H}", "\tclrf {PP5}", "\tclrf {PP5H}", "\tclrf {PP6}", "\tclrf {PP6H}",
                             "\tclrf {PP4}"})
        T(line);
    Pin_output_latch_16();
    // The tone loop: Freqout_pass_cycles on every road.
    L("fr@lp");
    const std::size_t loop = Library.Lines.size();
    T("{WDT}");
    for (const auto& [step, acc] : {std::pair{"PP2", "PP5"}, std::pair{"PP7", "PP6"}}) {
        T(std::string("\tmovf {") + step + "},w");
        T(std::string("\taddwf {") + acc + "},f");
        T(std::string("\tmovf {") + step + "H},w");
        T(std::string("\taddwfc {") + acc + "H},f");
    }
    Sine_sample("PP5H");
    T("\tmovwf {PP0H}");
    Sine_sample("PP6H");
    // The mean of the two samples into the modulator, whose carry is the
    // pin's level.
    for (const char* line : {"\taddwf {PP0H},f", "\trrcf {PP0H},w", "\taddwf {PP4},f", "\tmovf INDF0,w",
                             "\tiorwf {GENH},w", "\tbtfss {STATUS},0", "\txorwf {GENH},w", "\tmovwf INDF0"})
        T(line);
    const int64_t work = Written_cycles_16(loop) + 2 * Freqout_sine_cycles() + Cycles_16(Freqout_count) +
                         Freqout_count_pad + Cycles_16(Freqout_next);
    Burn_cycles_16(Freqout_pass_cycles - work, "fr@p");
    // A millisecond when the pass counter runs out; both roads take 9
    // cycles to the next pass, the millisecond's road the rest of the
    // millisecond more.
    Write_lines(Freqout_count);
    Burn_cycles_16(Freqout_count_pad, "fr@q");
    Write_lines(Freqout_next);
    I("fr@ms movlw " + Number(passes));
    T("\tmovwf {PP4H}");
    Burn_cycles_16(Freqout_ms_rest(), "fr@r");
    T("\tinfsnz {PP1},f");
    T("\tincfsz {PP1H},f");
    I("\tbra fr@lp");
    I("\tgoto i@nt");
    Write_lines(std::span(Freqout_sine_read).first(std::size(Freqout_sine_read) - 1));
    // 128 + 127 x sine of i x 360 / 256 degrees, an entry a retlw.
    L("fr@sin");
    for (int i = 0; i < 256; ++i)
        I("\tretlw " + Number(128 + static_cast<int>(std::lround(127.0 * std::sin(i * std::numbers::pi / 128.0)))));
}

void Write_dtmf_block_16() {
    // The tone's table byte: the low nibble indexes the low-group
    // frequency, the high nibble the high-group one.
    for (const char* line : {"dtmf@o movwf {PP0}", "\trcall dtmf@l", "\tmovwf {PP0}", "\trcall dtmf@r",
                             "\tmovwf {PP7H}", "\tincf {PP0},f", "\trcall dtmf@r", "\tmovwf {PP7}", "\tswapf {PP0},f",
                             "\trcall dtmf@r", "\tmovwf {PP2H}", "\tincf {PP0},f", "\trcall dtmf@r", "\tcall fr@out",
                             "\tmovff {GEN4H},{PP1H}", "\tmovf {GEN4},w", "\tgoto dly@w"})
        T(line);
    Table_reader("dtmf@l", "dtf@tbl", {166, 128, 160, 192, 130, 162, 194, 132, 164, 196, 134, 198, 224, 226, 228, 230});
    // 697, 770, 852, 941, 1209, 1336, 1477, 1633 Hz, high byte first.
    Table_reader("dtmf@r", "dtf@rtb", {2, 185, 3, 2, 3, 84, 3, 173, 4, 185, 5, 56, 5, 197, 6, 97});
}

// Each step the period count PP2 climbs from note | 128 towards 256 and the
// pin toggles by W when it wraps: by the mask for a tone, by the mask or 0
// (the random bit) for noise, by 0 for silence.
void Write_noise_block_16() {
    T("noise movwf {PP1H}");
    Pin_output_latch_16();
    for (const char* line : {"\tmovf {PP1H},f", "\tbtfsc {STATUS},2", "\tgoto i@nt", "\tmovlw 240", "\tmovwf {PP2H}"})
        T(line);
    Write_lines(Noise_reload);
    Write_lines(Noise_count);
    Write_lines(Noise_watchdog);
    Burn_cycles_16(Sound_step_cycles_16(Settings.XTAL) - Sound_work_cycles_16(), "n@p");
    Write_lines(Noise_random);
    Write_lines(Noise_mask);
    Write_lines(Noise_wrap);
    Write_lines(Noise_no_wrap);
}

void Write_sound2_block_16() {
    const bool slow = Settings.XTAL <= 4;
    // A duration of 0 plays nothing. The high byte of the count starts one
    // higher unless the low byte is 0, so a duration is always its value
    // in samples; PP3H:PP3 keeps it for the repetitions, one a sample of a
    // unit.
    T({"snd@2 movf {PP0},w", "\tiorwf {PP0H},w", "\tbtfsc {STATUS},2", "\tgoto i@nt"});
    I("\tmovlw " + Number(Sound2_unit_samples(Settings.XTAL)));
    for (const char* line : {"\tmovwf {PP4}", "\tmovf {PP0},f", "\tbtfss {STATUS},2", "\tincf {PP0H},f",
                             "\tmovff {PP0},{PP3}", "\tmovff {PP0H},{PP3H}", "\tclrf {PP5}", "\tclrf {PP5H}",
                             "\tclrf {PP6}", "\tclrf {PP6H}"})
        T(line);
    for (int times = slow ? 2 : 1; times > 0; --times)
        for (const char* line : {"\tbcf {STATUS},0", "\trlcf {PP1},f", "\trlcf {PP1H},f", "\tbcf {STATUS},0",
                                 "\trlcf {PP2},f", "\trlcf {PP2H},f"})
            T(line);
    Pin_pointer_and_direction_16(false);
    Second_pin_output();
    Latch_low_byte("GEN");
    T("\tmovwf {PP7}");
    Latch_low_byte("GEN2");
    T("\tmovwf {PP7H}");
    // One sample: each accumulator advanced by its note, its pin toggled
    // in the latch when it carries.
    L("snd2@lp");
    const std::size_t sample = Library.Lines.size();
    T("{WDT}");
    for (const auto& [high, latch, note, acc, mask] :
         {std::tuple{"GENL", "PP7", "PP1", "PP5", "GENH"}, std::tuple{"GEN2L", "PP7H", "PP2", "PP6", "GEN2H"}}) {
        const std::string n = note, a = acc;
        T(std::string("\tmovff {") + high + "},FSR0H");
        T(std::string("\tmovff {") + latch + "},FSR0L");
        T("\tmovf {" + n + "},w");
        T("\taddwf {" + a + "},f");
        T("\tmovf {" + n + "H},w");
        T("\taddwfc {" + a + "H},f");
        T(std::string("\tmovf {") + mask + "},w");
        T("\tbtfsc {STATUS},0");
        I("\txorwf INDF0,f");
    }
    // The cycles of a sample spent on the two pins and the count.
    const int64_t work = Written_cycles_16(sample) + Cycles_16(Sound2_count);
    Burn_cycles_16(Sound2_loop_cycles(Settings.XTAL) - work, "snd2@f");
    Write_lines(Sound2_count);
    for (const char* line :
         {"\tmovff {PP3},{PP0}", "\tmovff {PP3H},{PP0H}", "\tdecfsz {PP4},f", "\tbra snd2@lp", "\tgoto i@nt"})
        T(line);
}

namespace {

// Why these blocks are written natively, not translated from the 14-bit text.
constexpr std::string_view Sound_why_native =
    "timed to the cycle with the sine read by a computed jump and the tone tables by TBLRD; the pin through FSR0 and its latch";

constexpr Native_block_16 Sound_blocks[] = {
    {.flag = "Freqout_required", .writer = Write_freqout_block_16, .why = Sound_why_native},
    {.flag = "Dtmf_required", .writer = Write_dtmf_block_16, .why = Sound_why_native},
    {.flag = "Sound_required", .writer = Write_noise_block_16, .why = Sound_why_native},
    {.flag = "Sound2_required", .writer = Write_sound2_block_16, .why = Sound_why_native},
};

}  // namespace

std::span<const Native_block_16> Sound_native_blocks_16() { return Sound_blocks; }

}  // namespace quarlo
