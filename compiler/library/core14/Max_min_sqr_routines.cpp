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
    T({"sqr@w\tmovwf {PP0}", "sqr@p\tclrf {PP1}", "\tclrf {PP1H}", "\tclrf {PP2}", "\tclrf {PP2H}"});
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    I("\tmovlw 8");
    T("\tmovwf {PP3}");
    // R := 2R + 1 (R = PP1H:PP1 holds twice the root found so far).
    T({"sq@lp\tbsf {STATUS},0", "\trlf {PP1},f", "\trlf {PP1H},f"});
    // The two top value bits enter the remainder PP2H:PP2.
    for (int i = 0; i < 2; ++i) T({"\trlf {PP0},f", "\trlf {PP0H},f", "\trlf {PP2},f", "\trlf {PP2H},f"});
    // Remainder below R? (carry = no borrow; the high difference in W)
    T({"\tmovf {PP1},w", "\tsubwf {PP2},w", "\tmovf {PP1H},w", "\tbtfss {STATUS},0", "\tincfsz {PP1H},w",
       "\tsubwf {PP2H},w", "\tbtfss {STATUS},0"});
    I("\tgoto sq@lo");
    // Not below: remainder -= R, R += 1 (the new root bit is 1).
    T({"\tmovwf {PP2H}", "\tmovf {PP1},w", "\tsubwf {PP2},f", "\tincf {PP1},f", "\tbtfsc {STATUS},2",
       "\tincf {PP1H},f"});
    I("\tgoto sq@nx");
    // Below: R -= 1 (the new root bit is 0).
    I("sq@lo\tmovlw 1");
    T({"\tsubwf {PP1},f", "\tbtfss {STATUS},0", "\tdecf {PP1H},f", "sq@nx\tdecfsz {PP3},f"});
    I("\tgoto sq@lp");
    T({"\trrf {PP1H},f", "\trrf {PP1},w"});
    I("\tgoto i@nt");
}

}  // namespace quarlo
