#include "library/shared/Sound_routines.h"

#include <cstdlib>
#include <string>

#include "symbols/Settings_record.h"
#include "library/core12/Library_writer_12.h"
#include "library/common/Library_file.h"
#include "library/common/Library_emission.h"
#include "library/common/Routine_template.h"
#include "library/common/Routine_timing.h"

namespace quarlo {

namespace {

// D cycles of fill: a counted loop of 6 cycles a pass, then up to 5 single
// cycles.
void Sound2_time_fill(int32_t fill) {
    if (fill <= 0) return;
    int32_t rest = fill;
    if (fill >= 6) {
        const int32_t passes = (fill - 6) / 6;
        rest = (fill - 6) % 6;
        I("\tgoto $ + 1");
        I("\tmovlw " + std::to_string(passes & 255));
        T("\tmovwf {PP7}");
        I("\tmovlw " + std::to_string((passes >> 8) & 255));
        T("\tmovwf {PP7H}");
        if (passes >= 1) T({"{WDT}", "\tnop", "\tgoto $ + 1", "\tdecfsz {PP7},f", "\tgoto $ - 3"});
    }
    for (; rest >= 2; rest -= 2) I("\tgoto $ + 1");
    if (rest == 1) I("\tnop");
}

}  // namespace

int32_t Sound_step_delay(int32_t xtal) { return xtal > 0 ? 50 - 224 / xtal : 0; }

// Each step the period count PP2 climbs from note | 128 towards 256 and the
// pin toggles by W when it wraps: by the mask for a tone, by the mask or 0
// (the random bit) for noise, by 0 for silence. Both roads from incfsz to
// the next step take 8 cycles, the wrapping one including the reload.
void Write_noise_block_14() {
    const int32_t xtal = Settings.XTAL;
    T({"noise movwf {PP1H}", "\tmovf {GEN},w", "\tmovwf {FSR}", "\tcomf {GENH},w", "\tbsf {FSR},7",
                          "\tandwf {INDF},f", "\tbcf {FSR},7", "\tmovf {PP1H},f", "\tskpnz", "\tgoto i@nt",
                          "\tmovlw 240", "\tmovwf {PP2H}", "n@lp movf {PP1},w", "\tiorlw 128", "\tmovwf {PP2}",
                          "n@lp1 movlw 240", "\tdecf {PP2H},f", "\tskpnz", "\tmovwf {PP2H}", "\tskpnz",
                          "\tdecf {PP1H},f", "\tskpnz", "\treturn"});
    if (xtal <= 4) {
        I("\tgoto $ + 1");
    } else if (xtal > 7) {
        I("\tmovlw " + std::to_string(Sound_step_delay(xtal)));
        I("\tcall dl@us");
    }
    T({"\tcall rn@dm", "\tclrw", "\tbtfsc TNC@RND,0", "\tmovf {GENH},w", "\tbtfss {PP1},7",
                          "\tmovf {GENH},w", "\tmovf {PP1},f", "\tskpnz", "\tclrw", "\tincfsz {PP2},f",
                          "\tgoto $ + 3", "\txorwf {INDF},f", "\tgoto n@lp", "\tgoto $ + 1", "{WDT}",
                          "\tgoto n@lp1"});
}

// The 12-bit form: the random state is PP0:PP0H, kept in PP3:PP3H around
// the microsecond delay, which works in PP0.
void Write_noise_block_12() {
    const bool slow = Settings.XTAL <= 4;
    Ins12("noise", "movwf {PP1H}");
    for (const char* line : {"movfw {GEN}", "movwf {FSR}", "comf {GENH},w", "call o@bi", "movf {PP1H},f",
                             "btfsc {STATUS},2", "goto i@nt", "movlw 240", "movwf {PP2H}", "movfw {PP1}",
                             "iorlw 128", "movwf {PP2}", "movlw 240", "decf {PP2H},f", "btfsc {STATUS},2",
                             "movwf {PP2H}", "btfsc {STATUS},2", "decf {PP1H},f", "btfsc {STATUS},2", "goto i@nt"})
        Ins12(line);
    if (slow) {
        Ins12("goto $ + 1");
    } else {
        for (const char* line : {"movfw {PP0}", "movwf {PP3}", "movfw {PP0H}", "movwf {PP3H}"}) Ins12(line);
        Ins12("movlw " + std::to_string(Library12.Sound_value));
        for (const char* line : {"call dl@us", "movfw {PP3}", "movwf {PP0}", "movfw {PP3H}", "movwf {PP0H}"})
            Ins12(line);
    }
    const char* back = slow ? "goto $ - 24" : "goto $ - 33";
    for (const char* line : {"call rn@dm", "clrw", "btfsc {PP0},0", "movfw {GENH}", "btfss {PP1},7", "movfw {GENH}",
                             "movf {PP1},f", "btfsc {STATUS},2", "clrw", "incfsz {PP2},f", "goto $ + 3",
                             "xorwf {INDF},f", back, "goto $ + 1", "nop", back})
        Ins12(line);
}

void Write_sound2_block_14() {
    const bool slow = Settings.XTAL <= 4;
    // A duration of 0 plays nothing. The high byte of the count starts one
    // higher unless the low byte is 0, so a duration is always its value
    // in samples, repeated for the samples of a unit.
    T({"snd@2 movf {PP0},w", "\tiorwf {PP0H},w", "\tskpnz", "\tgoto i@nt"});
    I("\tmovlw " + std::to_string(Sound2_unit_samples(Settings.XTAL)));
    T({"\tmovwf {PP4}", "\tmovf {PP0},w", "\tskpz", "\tincf {PP0H},f",
                          "\tmovwf {PP3}", "\tmovf {PP0H},w", "\tmovwf {PP3H}", "\tcall snd2@clrg"});
    for (int times = slow ? 2 : 1; times > 0; --times)
        T({"\tclrc", "\trlf {PP1},f", "\trlf {PP1H},f", "\tclrc", "\trlf {PP2},f", "\trlf {PP2H},f"});
    for (const char* pin : {"GEN", "GEN2"}) {
        const std::string g = pin;
        T({"\tmovf {" + g + "},w"});
        T({"\tmovwf {FSR}"});
        T({"\tmovf {" + g + "H},w"});
        T({"\tbsf {FSR},7", "\txorlw 255", "\tandwf {INDF},f", "\txorlw 255", "\tbcf {FSR},7"});
    }
    T("\tcall snd2@clrg");
    L("snd2@lp");
    T("{WDT}");
    for (const char* pin : {"1", "2"}) {
        const std::string n = pin, note = n == "1" ? "PP1" : "PP2", acc = n == "1" ? "PP5" : "PP6",
                          gen = n == "1" ? "GEN" : "GEN2";
        for (const std::string& line :
             {"\tmovf {" + note + "},w", "\taddwf {" + acc + "},f", "\tmovf {" + note + "H},w", std::string("\tskpnc"),
              std::string("\taddlw 1"), "\taddwf {" + acc + "H},f", "\tmovf {" + gen + "},w", std::string("\tmovwf {FSR}"),
              "\tmovf {" + gen + "H},w", std::string("\tskpnc"), std::string("\txorwf {INDF},f")})
            T(line);
    }
    Sound2_time_fill(Sound2_loop_cycles(Settings.XTAL) - Sound2_work_cycles);
    T({"\tdecf {PP0},f", "\tskpnz", "\tdecfsz {PP0H},f", "\tgoto snd2@lp", "\tmovf {PP3},w",
                          "\tmovwf {PP0}", "\tmovf {PP3H},w", "\tmovwf {PP0H}", "\tdecfsz {PP4},f", "\tgoto snd2@lp",
                          "\tgoto i@nt", "snd2@clrg clrf {PP5}", "\tclrf {PP5H}", "\tclrf {PP6}", "\tclrf {PP6H}",
                          "\treturn"});
}

}  // namespace quarlo
