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
    const std::string S = R("STATUS");
    const bool slow = Settings.XTAL <= 4;
    Ins12("noise", "movwf " + R("PP1H"));
    for (const std::string& line : {"movfw " + R("GEN"), "movwf " + R("FSR"), "comf " + R("GENH") + ",w",
                                    std::string("call o@bi"), "movf " + R("PP1H") + ",f", "btfsc " + S + ",2",
                                    std::string("goto i@nt"), std::string("movlw 240"), "movwf " + R("PP2H"),
                                    "movfw " + R("PP1"), std::string("iorlw 128"), "movwf " + R("PP2"),
                                    std::string("movlw 240"), "decf " + R("PP2H") + ",f", "btfsc " + S + ",2",
                                    "movwf " + R("PP2H"), "btfsc " + S + ",2", "decf " + R("PP1H") + ",f",
                                    "btfsc " + S + ",2", std::string("goto i@nt")})
        Ins12(line);
    if (slow) {
        Ins12("goto $ + 1");
    } else {
        for (const std::string& line :
             {"movfw " + R("PP0"), "movwf " + R("PP3"), "movfw " + R("PP0H"), "movwf " + R("PP3H"),
              "movlw " + std::to_string(Library12.Sound_value), std::string("call dl@us"), "movfw " + R("PP3"),
              "movwf " + R("PP0"), "movfw " + R("PP3H"), "movwf " + R("PP0H")})
            Ins12(line);
    }
    const std::string back = slow ? "goto $ - 24" : "goto $ - 33";
    for (const std::string& line :
         {std::string("call rn@dm"), std::string("clrw"), "btfsc " + R("PP0") + ",0", "movfw " + R("GENH"),
          "btfss " + R("PP1") + ",7", "movfw " + R("GENH"), "movf " + R("PP1") + ",f", "btfsc " + S + ",2",
          std::string("clrw"), "incfsz " + R("PP2") + ",f", std::string("goto $ + 3"), "xorwf " + R("INDF") + ",f",
          back, std::string("goto $ + 1"), std::string("nop"), back})
        Ins12(line);
}

void Write_sound2_block_14() {
    const bool slow = Settings.XTAL <= 4;
    // A duration of 0 plays nothing. The high byte of the count starts one
    // higher unless the low byte is 0, so a duration is always its value
    // in samples.
    T({"snd@2 movf {PP0},w", "\tiorwf {PP0H},w", "\tskpnz", "\tgoto i@nt", "\tmovlw 67",
                          "\tmovwf {PP4}", "\tmovf {PP0},f", "\tskpz", "\tincf {PP0H},f", "\tmovf {PP0},w",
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
