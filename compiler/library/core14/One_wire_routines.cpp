#include "library/core14/One_wire_routines.h"

#include <cstdint>
#include <string>

#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

bool Presence_test() { return Flag_is_set("Owfin_required"); }

// A mode bit clear: no reset, a successful end.
void No_reset_exit() { I(Presence_test() ? "\tgoto ow@fin" : "\tgoto i@nt"); }

// A device sees a slot begin only when the line stays low for at least
// 1 us: the cycles that stretch a low time of `cycles` cycles to 1 us at
// the crystal (nothing when it is 1 us already).
void Hold_low_for_1us(uint32_t cycles) {
    const auto xtal = static_cast<uint32_t>(Settings.XTAL);
    uint32_t missing = (xtal + 3) / 4 > cycles ? (xtal + 3) / 4 - cycles : 0;
    for (; missing >= 2; missing -= 2) I("\tgoto $ + 1");
    if (missing == 1) I("\tnop");
}

}  // namespace

void Write_owrite_block_14() {
    T({"ow@out movwf {PP1}", "\tmovlw 8", "\tbtfsc {GPR},2", "\tmovlw 1", "\tmovwf {PP1H}",
                          "ow@otlp rrf {PP1},f", "\tmovf {GEN},w", "\tmovwf {FSR}", "\tmovf {GENH},w"});
    // Four cycles more recovery between slots above 4 MHz.
    if (static_cast<uint32_t>(Settings.XTAL) > 4) T({"\tgoto $ + 1", "\tgoto $ + 1"});
    // The slot: the line low; a 1 releases it three cycles later (at least
    // 1 us), a 0 keeps it low for 60 us.
    T({"\txorlw 255", "\tandwf {INDF},f", "\tbsf {FSR},7", "\tandwf {INDF},f"});
    Hold_low_for_1us(3);
    T({"\tmovf {GENH},w", "\tskpnc", "\tiorwf {INDF},f", "\tmovlw 60", "\tcall dl@us", "\tmovf {GENH},w",
                          "\tiorwf {INDF},f", "\tdecfsz {PP1H},f", "\tgoto ow@otlp", "\tsetc", "\tgoto i@nt"});
}

void Write_oread_block_14() {
    T({"ow@in movlw 8", "\tbtfsc {GPR},2", "\tmovlw 1", "\tmovwf {PP1H}", "\tclrf {PP1}",
                          "\tmovf {GEN},w", "\tmovwf {FSR}",
                          // The line low, released two cycles later (at least 1 us).
                          "ow@inlp movf {GENH},w", "\txorlw 255", "\tandwf {INDF},f", "\tbsf {FSR},7",
                          "\tandwf {INDF},f"});
    Hold_low_for_1us(2);
    T({"\tmovf {GENH},w", "\tiorwf {INDF},f"});
    // The wait before the sample.
    const auto xtal = static_cast<uint32_t>(Settings.XTAL);
    if (xtal == 8) {
        T({"\tcall i@nt", "\tgoto $ + 1"});
    } else if (xtal > 8) {
        I("\tmovlw " + std::to_string(12 - 52 / xtal));
        T({"\tcall dl@us", "\tmovf {GENH},w"});
    }
    T({"\tbcf {FSR},7", "\tandwf {INDF},w", "\taddlw 255", "\tbtfss {GPR},2", "\trrf {PP1},f",
                          "\tbtfsc {GPR},2", "\trlf {PP1},f", "\tmovlw 50", "\tcall dl@us", "\tdecfsz {PP1H},f",
                          "\tgoto ow@inlp", "\tmovf {PP1},w", "\tsetc", "\tgoto i@nt"});
}

void Write_owreset1_block_14() {
    T("ow@rst1 btfss {GPR},1");
    No_reset_exit();
    I("\tgoto ow@rst");
}

// GPR holds the mode already: the statements load it before any call, and
// a mode of 0 leaves W undefined.
void Write_owreset2_block_14() {
    T("ow@rst2 btfss {GPR},0");
    No_reset_exit();
}

void Write_owreset_block_14() {
    // 500 us low.
    T({"ow@rst movf {GEN},w", "\tmovwf {FSR}", "\tmovf {GENH},w", "\txorlw 255", "\tandwf {INDF},f",
                          "\tbsf {FSR},7", "\tandwf {INDF},f", "\tmovlw 1", "\tmovwf {PP0H}", "\tmovlw 244",
                          "\tcall dlus@w", "\tmovf {GENH},w", "\tiorwf {INDF},f"});
    if (!Presence_test())
        return T({"\tmovlw 1", "\tmovwf {PP0H}", "\tmovlw 244", "\tgoto dlus@w"});
    // 100 us on, a device holds the line low: its presence pulse.
    T({"\tmovlw 100", "\tcall dl@us", "\tbcf {FSR},7", "\tmovf {INDF},w", "\tandwf {GENH},w",
                          "\tclrc", "\tskpz", "\tgoto i@nt", "\tmovlw 1", "\tmovwf {PP0H}", "\tmovlw 144",
                          "\tcall dlus@w", "ow@fin setc", "\tgoto i@nt"});
}

void Write_owfin_block_14() {}

}  // namespace quarlo
