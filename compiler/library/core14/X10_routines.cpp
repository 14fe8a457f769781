#include "library/core14/X10_routines.h"

#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

void Write_zero_crossing() {
    // The pin an input, its level kept; then wait for the other level.
    T({"x@zn movf {GEN2},w", "\tmovwf {FSR}", "\tmovf {GEN2H},w", "\tbsf {FSR},7", "\tiorwf {INDF},f",
                          "\tbcf {FSR},7", "\tandwf {INDF},w", "\tmovwf {PP0}", "\tmovf {GEN2H},w", "\tandwf {INDF},w",
                          "\txorwf {PP0},w", "\tskpnz", "\tgoto $ - 4", "\treturn"});
}

// The receive block: x@in2 and/or x@in with their helpers.
void Write_receive(bool with_timeout, bool without) {
    const bool both = with_timeout && without;
    if (with_timeout) {
        if (both) T("x@in2 bsf {GPR},4");
        T({both ? "\tmovf {PP6},w" : "x@in2 movf {PP6},w", "\tmovwf {PP1}", "\tmovf {PP6H},w",
                              "\tmovwf {PP1H}"});
        if (both) I("\tgoto x@insl");
    }
    if (both) T("x@in bcf {GPR},4");
    else if (without) L("x@in");
    T({"x@insl movlw 3", "\tmovwf {PP2}"});
    if (with_timeout) {
        // One start-code attempt counted: none left, carry clear, W = 255.
        if (both) T({"\tbtfss {GPR},4", "\tgoto $ + 7"});
        T({"\tmovlw 255", "\taddwf {PP1},f", "\tskpc", "\taddwf {PP1H},f", "\tskpc", "\tgoto i@nt"});
    }
    // The start code: three half-cycles with a burst, then one without.
    T({"\tcall x@ingb", "\tskpc", "\tgoto x@insl", "\tdecfsz {PP2},f", "\tgoto $ - 4",
                          "\tcall x@ingb", "\tskpnc", "\tgoto x@insl", "\tcall x@nr", "\tmovwf {PP1H}", "\tcall x@nr",
                          "\tmovwf {PP1}", "\tcall x@ingb", "\tskpnc", "\tbsf {PP1},4", "\tcall x@zn", "\tmovf {PP1},w"});
    if (with_timeout) I("\tsetc");
    I("\tgoto i@nt");
    // One half-cycle: carry 1 when a burst is heard 250 us after the crossing.
    T({"x@ingb call x@zn", "\tmovlw 250", "\tcall dl@us", "\tmovf {GEN},w", "\tmovwf {FSR}",
                          "\tmovf {GENH},w", "\tbsf {FSR},7", "\tiorwf {INDF},f", "\tbcf {FSR},7", "\tandwf {INDF},w",
                          "\txorwf {GENH},w", "\taddlw 255", "\treturn",
                          // A 4-bit code, the first bit in bit 0; each bit's
                          // complement half-cycle skipped.
                          "x@nr movlw 4", "\tmovwf {PP2H}", "\tcall x@ingb", "\trrf {PP2},f", "\tcall x@zn",
                          "\tdecfsz {PP2H},f", "\tgoto $ - 4", "\tswapf {PP2},w"});
    if (Settings.XIN_TRANSLATE)
        T({"\taddlw 252", "\tmovwf {PP0}", "\tbtfss {PP0},2", "\txorlw 2"});
    T({"\tandlw 15", "\treturn"});
    if (!Flag_is_set("Xout_required")) Write_zero_crossing();
}

}  // namespace

void Write_xin_block_14() { Write_receive(Flag_is_set("Xin_gb_required"), true); }

void Write_xin_gb_block_14() {
    if (!Flag_is_set("Xin_required")) Write_receive(true, false);
}

void Write_xout_block_14() {
    const bool translate = Settings.XOUT_TRANSLATE != 0;
    // A repeat count of 0 sends nothing. The transmit pin low and an
    // output; three mains cycles of silence.
    T({"x@out2 movlw 2", "x@out movwf {PP2}", "\tmovf {PP2},f", "\tskpnz", "\tgoto i@nt", "\tmovf {GEN},w", "\tmovwf {FSR}", "\tmovf {GENH},w",
                          "\tcall b@lo", "\tmovlw 6", "\tmovwf {PP2H}", "\tcall x@zn", "\tdecfsz {PP2H},f",
                          "\tgoto $ - 2",
                          // The start code 1, 1, 1, 0.
                          "x@otst call x@ot1", "\tcall x@ot1", "\tcall x@ot10", "\tmovf {PP5H},w"});
    if (translate) I("\tcall x@otlt");
    // Four house bits and five key bits, bit 0 first.
    T({"\tmovwf {PP3}", "\tmovlw 4", "\tmovwf {PP2H}", "\trrf {PP3},f", "\tcall x@ots",
                          "\tdecfsz {PP2H},f", "\tgoto $ - 3", "\tmovf {PP5},w"});
    if (translate) T({"\tcall x@otlt", "\tandlw 15", "\tbtfsc {PP5},4", "\tiorlw 16"});
    T({"\tmovwf {PP3}", "\tmovlw 5", "\tmovwf {PP2H}", "\trrf {PP3},f", "\tcall x@ots",
                          "\tdecfsz {PP2H},f", "\tgoto $ - 3", "\tdecfsz {PP2},f", "\tgoto x@otst", "\tgoto i@nt",
                          // A bit as two half-cycles: 1 then none, or none
                          // then 1.
                          "x@ots skpc", "\tgoto $ + 3", "x@ot10 call x@ot1", "\tgoto x@zn", "\tcall x@zn",
                          // Three bursts of 1000 us, 2770 us apart, from
                          // the crossing.
                          "x@ot1 call x@zn", "\tmovf {GEN},w", "\tmovwf {FSR}", "\tmovlw 3", "\tmovwf {PP3H}",
                          "\tmovf {GENH},w", "\tiorwf {INDF},f", "\tmovlw 3", "\tmovwf {PP0H}", "\tmovlw 232",
                          "\tcall dlus@w", "\tcomf {GENH},w", "\tandwf {INDF},f", "\tdecfsz {PP3H},f", "\tgoto $ + 2",
                          "\treturn", "\tmovlw 6", "\tmovwf {PP0H}", "\tmovlw 234", "\tcall dlus@w", "\tgoto $ - 15"});
    if (translate) T({"x@otlt addlw 4", "\tmovwf {PP0}", "\tbtfsc {PP0},2", "\txorlw 2", "\treturn"});
    Write_zero_crossing();
}

}  // namespace quarlo
