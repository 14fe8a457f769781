#include "library/core12/Delay_routines_12.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "symbols/Settings_record.h"
#include "library/core14/Delay_routines.h"
#include "library/core12/Library_writer_12.h"
#include "library/common/Library_file.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

// The microsecond forms after "dl@us clrf PP0H" and "dlus@w movwf PP0":
// the first number taken off the count, the step added in an inner loop
// until the low byte passes 0, an outer loop over the complemented high
// byte, and a tail for the low bits the step cannot resolve. Every outer
// round takes exactly 256 microseconds: the 12 MHz form has a nop after its
// wdt position for the 768th cycle of the round.
const Delayus_form Delayus_forms[] = {
    {4,
     {"\tmovlw 231", "\taddwf {PP0},f", "\tcomf {PP0H},f", "\tmovlw 252", "\tbtfss {STATUS},0", "\tgoto $ + 5",
      "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 2", "\taddwf {PP0},f", "{WDT}", "\tincfsz {PP0H},f",
      "\tgoto $ - 6", "\tbtfsc {PP0},0", "\tgoto $ + 1", "\tbtfss {PP0},1", "\tgoto $ + 3", "{WDT}",
      "\tgoto $ + 1", "\tretlw 0"}},
    {8,
     {"\tmovlw 244", "\taddwf {PP0},f", "\tcomf {PP0H},f", "\tmovlw 254", "\tbtfss {STATUS},0", "\tgoto $ + 5",
      "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 2", "\taddwf {PP0},f", "{WDT}", "\tincfsz {PP0H},f",
      "\tgoto $ - 6", "\tbtfsc {PP0},0", "\tgoto $ + 1", "\tbtfsc {PP0},0", "\tgoto $ + 1", "\tretlw 0"}},
    {10,
     {"\tmovlw 246", "\taddwf {PP0},f", "\tcomf {PP0H},f", "\tbtfss {STATUS},0", "\tgoto $ + 7", "\tmovlw 254",
      "{WDT}", "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 3", "\taddwf {PP0},f", "{WDT}",
      "\tincfsz {PP0H},f", "\tgoto $ - 8", "\tbtfsc {PP0},0", "\tgoto $ + 1", "\tbtfsc {PP0},0", "\tgoto $ + 1",
      "\tretlw 0"}},
    {12,
     {"\tmovlw 247", "\taddwf {PP0},f", "\tcomf {PP0H},f", "\tbtfss {STATUS},0", "\tgoto $ + 7", "\tmovlw 254",
      "\tgoto $ + 1", "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 3", "\taddwf {PP0},f", "{WDT}", "\tnop",
      "\tincfsz {PP0H},f", "\tgoto $ - 9", "\tgoto $ + 1", "\tbtfss {PP0},0", "\tgoto $ + 3", "\tgoto $ + 1",
      "\tgoto $ + 1", "\tretlw 0"}},
    {16,
     {"\tmovlw 251", "\taddwf {PP0},f", "\tcomf {PP0H},f", "\tmovlw 255", "\tbtfss {STATUS},0", "\tgoto $ + 5",
      "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 2", "\taddwf {PP0},f", "{WDT}", "\tincfsz {PP0H},f",
      "\tgoto $ - 6", "\tretlw 0"}},
    {20,
     {"\tmovlw 252", "\taddwf {PP0},f", "\tcomf {PP0H},f", "\tbtfss {STATUS},0", "\tgoto $ + 7", "\tmovlw 255",
      "{WDT}", "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 3", "\taddwf {PP0},f", "{WDT}",
      "\tincfsz {PP0H},f", "\tgoto $ - 8", "\tretlw 0"}},
};

const Delayus_form* Form_of(int64_t xtal) { return Find_delayus_form(Delayus_forms, xtal); }

}  // namespace

const Delayus_form* Delayus_form_12(int64_t xtal) { return Form_of(xtal); }

// W := the shadow's upper four bits, 8 (prescaler to the watchdog) and the
// period in bits 0 to 2.
void Write_snooze_block_12() {
    T({"sn@ze iorlw 8", "\tandlw 15", "\txorwf {OPTION_REG},w", "\tandlw 15",
                          "\txorwf {OPTION_REG},w", "\toption", "\tcall e@sleep", "\tgoto i@nt"});
}

void Write_sleep_block_12() {
    T({"dl@s clrf {PP3H}", "dl@sw movwf {PP3}", "\tmovlw 28", "\tmovwf {PP1}", "\tmovlw 111",
                          "\tmovwf {PP1H}", "\tcall m@py", "\tmovf {OPTION_REG},w", "\tiorlw 15", "\toption",
                          "\tcall e@sleep", "\tmovlw 255", "\taddwf {PP0},f", "\tbtfss {STATUS},0",
                          "\taddwf {PP0H},f", "\tbtfsc {STATUS},0", "\tgoto $ - 9", "\tgoto i@nt"});
}

// SLP@F bit 0 tells the start-up that the watchdog's wake-up is this
// sleep's, to go on in sn@ze or dl@s (see Write_startup_code_12).
void Write_e_sleep_block_12() { T({"e@sleep bsf {SLP@F},0", "\tsleep"}); }

// The same block as in the 14-bit library: dlus@w is at most the second
// call level here too.
void Write_delayms_block_12() { Write_delayms_block_14(); }

void Write_delayus_block_12() {
    const Delayus_form* form = Form_of(Settings.XTAL);
    if (form == nullptr) {
        Library_option_failure({"XTAL"}, "DELAYUS, DELAYMS and the routines that pause need a crystal of 4, 8, 10, 12, 16 or "
                        "20 MHz on 12-bit core devices: XTAL " +
                        std::to_string(Settings.XTAL) + " has no microsecond delay");
        return;
    }
    T({"dl@us clrf {PP0H}", "dlus@w movwf {PP0}"});
    for (std::string_view line : form->lines) T(line);
}

}  // namespace quarlo
