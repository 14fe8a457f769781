#include "library/core14/Max_min_sqr_routines.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Requirement_table.h"

namespace quarlo {

void Write_max_byte_block_14() { T("max@b\tclrf {PP0H}"); }
void Write_max_word_block_14() { T("max@w\tclrf {PP1H}"); }

void Write_max_block_14() {
    I("ma@x\tcall t@lt");
    // The MIN entries stand between ma@x and the tail when they are written.
    if (Flag_is_set("Min_byte_required") || Flag_is_set("Min_word_required") || Flag_is_set("Min_required")) {
        Set_flag("Max_min_jump_required");
        I("\tgoto max@min");
    }
}

void Write_min_byte_block_14() { T("min@b\tclrf {PP0H}"); }
void Write_min_word_block_14() { T("min@w\tclrf {PP1H}"); }
void Write_min_block_14() { I("mi@n\tcall t@gt"); }

void Write_max_min_block_14() {
    T("max@min\tbtfsc {STATUS},2");
    I("\tgoto $ + 5");
    T("\tmovf {PP1H},w");
    T("\tmovwf {PP0H}");
    T("\tmovf {PP1},w");
    T("\tmovwf {PP0}");
    T("\tmovf {PP0},w");
    I("\treturn");
}

void Write_sqr_byte_block_14() { T("sq@r\tclrf {PP0H}"); }

void Write_sqr_word_block_14() {
    const std::string S = R("STATUS");
    const std::string P0 = R("PP0"), P0H = R("PP0H"), P1 = R("PP1"), P1H = R("PP1H"), P2 = R("PP2"),
                      P2H = R("PP2H"), P3 = R("PP3");
    I("sqr@w\tmovwf " + P0);
    I("sqr@p\tclrf " + P1);
    I("\tclrf " + P1H);
    I("\tclrf " + P2);
    I("\tclrf " + P2H);
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    I("\tmovlw 8");
    I("\tmovwf " + P3);
    // R := 2R + 1 (R = PP1H:PP1 holds twice the root found so far).
    I("sq@lp\tbsf " + S + ",0");
    I("\trlf " + P1 + ",f");
    I("\trlf " + P1H + ",f");
    // The two top value bits enter the remainder PP2H:PP2.
    for (int i = 0; i < 2; ++i) {
        I("\trlf " + P0 + ",f");
        I("\trlf " + P0H + ",f");
        I("\trlf " + P2 + ",f");
        I("\trlf " + P2H + ",f");
    }
    // Remainder below R? (carry = no borrow; the high difference in W)
    Subtract_word_14(S, P2, P2H, P1, P1H, ",w");
    I("\tbtfss " + S + ",0");
    I("\tgoto sq@lo");
    // Not below: remainder -= R, R += 1 (the new root bit is 1).
    I("\tmovwf " + P2H);
    I("\tmovf " + P1 + ",w");
    I("\tsubwf " + P2 + ",f");
    I("\tincf " + P1 + ",f");
    I("\tbtfsc " + S + ",2");
    I("\tincf " + P1H + ",f");
    I("\tgoto sq@nx");
    // Below: R -= 1 (the new root bit is 0).
    I("sq@lo\tmovlw 1");
    I("\tsubwf " + P1 + ",f");
    I("\tbtfss " + S + ",0");
    I("\tdecf " + P1H + ",f");
    I("sq@nx\tdecfsz " + P3 + ",f");
    I("\tgoto sq@lp");
    I("\trrf " + P1H + ",f");
    I("\trrf " + P1 + ",w");
    I("\tgoto i@nt");
}

}  // namespace quarlo
