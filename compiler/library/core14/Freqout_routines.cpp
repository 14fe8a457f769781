#include "library/core14/Freqout_routines.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"

namespace quarlo {

namespace {

// The frequency in the pair becomes its phase step: f - f / 256 (16 bits,
// the borrow into the high byte).
void Step_from_frequency(const std::string& lo, const std::string& hi) {
    T("\tmovf {" + hi + "},w");
    T("\tsubwf {" + lo + "},f");
    T("\tbtfss {STATUS},0");
    T("\tdecf {" + hi + "},f");
}

void Double(const std::string& lo, const std::string& hi) {
    T("\tclrc");
    T("\trlf {" + lo + "},f");
    T("\trlf {" + hi + "},f");
}

// step := step x 5 (four times the step plus the step), through PP0:PP0H.
void Times_five(const std::string& lo, const std::string& hi) {
    T("\tmovf {" + lo + "},w");
    T("\tmovwf {PP0}");
    T("\tmovf {" + hi + "},w");
    T("\tmovwf {PP0H}");
    Double(lo, hi);
    Double(lo, hi);
    T("\tmovf {PP0},w");
    T("\taddwf {" + lo + "},f");
    T("\tskpnc");
    T("\tincf {" + hi + "},f");
    T("\tmovf {PP0H},w");
    T("\taddwf {" + hi + "},f");
}

// step := (step x scale) >> 8 for any other crystal: the step shifted up
// through PP6H:PP0H:PP0 and added into PP6:PP5H:PP5 at each set bit of the
// scale, unrolled by the writer.
void Times_scale(const std::string& lo, const std::string& hi, int32_t scale) {
    T("\tmovf {" + lo + "},w");
    T("\tmovwf {PP0}");
    T("\tmovf {" + hi + "},w");
    T("\tmovwf {PP0H}");
    for (const char* r : {"PP6H", "PP5", "PP5H", "PP6"}) T(std::string("\tclrf {") + r + "}");
    int32_t top = 0;
    while ((scale >> (top + 1)) != 0) ++top;
    for (int32_t bit = 0; bit <= top; ++bit) {
        if (((scale >> bit) & 1) != 0) {
            T("\tmovf {PP0},w");
            T("\taddwf {PP5},f");
            T("\tmovf {PP0H},w");
            T("\tbtfsc {STATUS},0");
            T("\tincfsz {PP0H},w");
            T("\taddwf {PP5H},f");
            T("\tmovf {PP6H},w");
            T("\tbtfsc {STATUS},0");
            T("\tincfsz {PP6H},w");
            T("\taddwf {PP6},f");
        }
        if (bit == top) break;
        T("\tclrc");
        for (const char* r : {"PP0", "PP0H", "PP6H"}) T(std::string("\trlf {") + r + "},f");
    }
    T("\tmovf {PP5H},w");
    T("\tmovwf {" + lo + "}");
    T("\tmovf {PP6},w");
    T("\tmovwf {" + hi + "}");
}

void Scale_step(const std::string& lo, const std::string& hi) {
    const int32_t scale = Freqout_step_scale(Settings.XTAL);
    if (scale == 256) return;
    if (scale == 512) return Double(lo, hi);
    if (scale == 1280) return Times_five(lo, hi);
    Times_scale(lo, hi, scale);
}

// One accumulator advanced by its step (16 bits; six cycles on either
// road of the carry).
void Advance(const std::string& step, const std::string& acc) {
    T("\tmovf {" + step + "},w");
    T("\taddwf {" + acc + "},f");
    T("\tmovf {" + step + "H},w");
    T("\tskpnc");
    T("\taddlw 1");
    T("\taddwf {" + acc + "H},f");
}

// The reader of the DTMF tables: the index (0 to 31) in W, PCLATH on the
// tables' high byte; dtmf@r enters with the index PP0's low nibble.
void Table_reader(const std::string& label, const std::string& table, const std::string& entries) {
    I(label + " movlw high " + table);
    T("\tmovwf {PCLATH}");
    T("\tmovf {PP0},w");
    T("\tandlw 15");
    I("dtmf@x addlw low " + table);
    T("\tskpnc");
    T("\tincf {PCLATH},f");
    T("\tmovwf {PCL}");
    L(table);
    Add_library_words(32);
    L(entries);
}

}  // namespace

int32_t Freqout_passes_per_ms(int32_t xtal) { return xtal * 250 / Freqout_pass_cycles; }

int32_t Freqout_step_scale(int32_t xtal) { return xtal > 0 ? (5120 + xtal / 2) / xtal : 256; }

void Write_freqout_block_14() {
    const std::string passes = std::to_string(Freqout_passes_per_ms(Settings.XTAL));
    if (Flag_is_set("Freqout1_required")) {
        // A second frequency of 0 adds a constant sample.
        T("fr@out1 clrf {PP7}");
        T("\tclrf {PP7H}");
        T("\tgoto $ + 2");
    }
    T("fr@out movwf {PP2}");
    L("fr@outc");
    for (const char* f : {"PP2", "PP7"}) {
        Step_from_frequency(f, std::string(f) + "H");
        Scale_step(f, std::string(f) + "H");
    }
    // A time of 0 plays nothing and leaves the pin alone.
    T({"\tmovf {GEN2},w", "\tiorwf {GEN2H},w", "\tskpnz", "\tgoto i@nt"});
    // PP1H:PP1 := minus the time; the pass counter, the accumulators and
    // the modulator start at their rest values.
    for (const char* line : {"\tcomf {GEN2},w", "\tmovwf {PP1}", "\tcomf {GEN2H},w", "\tmovwf {PP1H}", "\tincf {PP1},f",
                             "\tskpnz", "\tincf {PP1H},f"})
        T(line);
    I("\tmovlw " + passes);
    for (const char* line : {"\tmovwf {PP4H}", "\tclrf {PP5}", "\tclrf {PP5H}", "\tclrf {PP6}", "\tclrf {PP6H}",
                             "\tclrf {PP4}", "\tmovf {GEN},w", "\tmovwf {FSR}", "\tcomf {GENH},w", "\tbsf {FSR},7",
                             "\tandwf {INDF},f", "\tbcf {FSR},7"})
        T(line);
    // The tone loop: 76 cycles on every road (the sine routine takes the
    // same time for every angle).
    T("fr@lp nop");
    T("{WDT}");
    Advance("PP2", "PP5");
    Advance("PP7", "PP6");
    for (const char* line : {"\tmovf {PP5H},w", "\tcall sin", "\taddlw 128", "\tmovwf {PP0H}", "\tmovf {PP6H},w",
                             "\tcall sin", "\taddlw 128", "\taddwf {PP0H},f", "\trrf {PP0H},w", "\taddwf {PP4},f",
                             // The modulator's carry is the pin's level.
                             "\tmovf {INDF},w", "\tiorwf {GENH},w", "\tbtfss {STATUS},0", "\txorwf {GENH},w",
                             "\tmovwf {INDF}", "\tdecf {PP4H},w", "\tskpnz"})
        T(line);
    I("\tmovlw " + passes);
    // Z still tells whether the pass counter ran out: a millisecond has
    // passed. Both roads take 9 cycles to the next pass.
    for (const char* line : {"\tmovwf {PP4H}", "\tbtfss {STATUS},2", "\tgoto $ + 7", "\tincf {PP1},f",
                             "\tskpnz", "\tincf {PP1H},f", "\tskpnz", "\tgoto i@nt", "\tgoto fr@lp", "\tgoto $ + 1",
                             "\tgoto $ + 1", "\tgoto fr@lp"})
        T(line);
}

void Write_dtmf_block_14() {
    // The tone's table byte: the low nibble indexes the low-group
    // frequency, the high nibble the high-group one.
    for (const char* line : {"dtmf@o movwf {PP0}", "\tcall dtmf@l", "\tmovwf {PP0}", "\tcall dtmf@r", "\tmovwf {PP7H}",
                             "\tincf {PP0},f", "\tcall dtmf@r", "\tmovwf {PP7}", "\tswapf {PP0},f", "\tcall dtmf@r",
                             "\tmovwf {PP2H}", "\tincf {PP0},f", "\tcall dtmf@r", "\tcall fr@out", "\tmovf {GEN4H},w",
                             "\tmovwf {PP1H}", "\tmovf {GEN4},w", "\tgoto dly@w"})
        T(line);
    // dtmf@l reads the key's byte: the second 16 entries of the table.
    T({"dtmf@l movlw high dtf@rtb", "\tmovwf {PCLATH}", "\tmovf {PP0},w", "\tandlw 15", "\taddlw 16", "\tgoto dtmf@x"});
    // 697, 770, 852, 941, 1209, 1336, 1477, 1633 Hz, high byte first; then
    // the keys' bytes.
    Table_reader("dtmf@r", "dtf@rtb",
                 "\tdt 2,185,3,2,3,84,3,173,4,185,5,56,5,197,6,97,"
                 "166,128,160,192,130,162,194,132,164,196,134,198,224,226,228,230");
}

}  // namespace quarlo
