#include "library/core14/Delay_routines.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "symbols/Settings_record.h"
#include "library/core14/Library_macros.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

// The microsecond forms, one per crystal. Each starts "dl@us clrf PP0H"
// and "dlus@w addlw 256-E" (W = low byte - E, carry = no borrow), stores W
// into PP0 and complements PP0H, which then counts up to zero once per 256
// count units. A borrow on entry skips the first inner loop. The inner loop
// adds the step (256 - s) to PP0 until it borrows; then one more step, a
// wdt position, the next outer round while PP0H is not zero, and a tail
// spending the microseconds below one step.

const Delayus_form Delayus_forms[] = {
    {4,
     {"dl@us clrf {PP0H}", "dlus@w addlw 232", "\tmovwf {PP0}", "\tcomf {PP0H},f", "\tmovlw 252",
      "\tbtfss {STATUS},0", "\tgoto $ + 4", "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 2",
      "\taddwf {PP0},f", "{WDT}", "\tincfsz {PP0H},f", "\tgoto $ - 6", "\tbtfsc {PP0},0", "\tgoto $ + 1",
      "\tbtfss {PP0},1", "\tgoto $ + 3", "{WDT}", "\tgoto $ + 1", "\treturn"}},
    {8,
     {"dl@us clrf {PP0H}", "dlus@w addlw 244", "\tmovwf {PP0}", "\tcomf {PP0H},f", "\tmovlw 254",
      "\tbtfss {STATUS},0", "\tgoto $ + 4", "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 2",
      "\taddwf {PP0},f", "{WDT}", "\tincfsz {PP0H},f", "\tgoto $ - 6", "{WDT}", "\tbtfsc {PP0},0", "\tgoto $ + 1",
      "\tbtfsc {PP0},0", "\tgoto $ + 1", "\treturn"}},
    {10,
     {"dl@us clrf {PP0H}", "dlus@w addlw 246", "\tmovwf {PP0}", "\tcomf {PP0H},f", "\tbtfss {STATUS},0",
      "\tgoto $ + 7", "\tmovlw 254", "{WDT}", "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 3",
      "\taddwf {PP0},f", "{WDT}", "\tincfsz {PP0H},f", "\tgoto $ - 8", "{WDT}", "\tbtfsc {PP0},0", "\tgoto $ + 1",
      "\tbtfsc {PP0},0", "\tgoto $ + 1", "\treturn"}},
    {12,
     {"dl@us clrf {PP0H}", "dlus@w addlw 247", "\tmovwf {PP0}", "\tcomf {PP0H},f", "\tbtfss {STATUS},0",
      "\tgoto $ + 7", "\tmovlw 254", "\tgoto $ + 1", "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 3",
      "\taddwf {PP0},f", "{WDT}", "\tnop", "\tincfsz {PP0H},f", "\tgoto $ - 9", "\tgoto $ + 1",
      "\tbtfss {PP0},0", "\tgoto $ + 3", "\tgoto $ + 1", "\tgoto $ + 1", "\treturn"}},
    {16,
     {"dl@us clrf {PP0H}", "dlus@w addlw 251", "\tmovwf {PP0}", "\tcomf {PP0H},f", "\tmovlw 255",
      "\tbtfss {STATUS},0", "\tgoto $ + 4", "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 2",
      "\taddwf {PP0},f", "{WDT}", "\tincfsz {PP0H},f", "\tgoto $ - 6", "{WDT}", "\treturn"}},
    {20,
     {"dl@us clrf {PP0H}", "dlus@w addlw 252", "\tmovwf {PP0}", "\tcomf {PP0H},f", "\tbtfss {STATUS},0",
      "\tgoto $ + 7", "\tmovlw 255", "{WDT}", "\taddwf {PP0},f", "\tbtfsc {STATUS},0", "\tgoto $ - 3",
      "\taddwf {PP0},f", "{WDT}", "\tincfsz {PP0H},f", "\tgoto $ - 8", "\treturn"}},
    {24,
     {"dl@us clrf {PP0H}", "dlus@w addlw 252", "\tmovwf {PP0}", "\tcomf {PP0H},f", "{WDT}",
      "\tbtfss {STATUS},0", "\tgoto $ + 7", "\tmovlw 255", "\tgoto $ + 1", "\taddwf {PP0},f",
      "\tbtfsc {STATUS},0", "\tgoto $ - 3", "\taddwf {PP0},f", "{WDT}", "\tnop", "\tincfsz {PP0H},f",
      "\tgoto $ - 9", "\tnop", "\treturn"}},
};

const Delayus_form* Form_of(int64_t xtal) { return Find_delayus_form(Delayus_forms, xtal); }

}  // namespace

const Delayus_form* Find_delayus_form(std::span<const Delayus_form> forms, int64_t xtal) {
    for (const auto& form : forms)
        if (form.xtal == xtal) return &form;
    return nullptr;
}

const Delayus_form* Delayus_form_14(int64_t xtal) { return Form_of(xtal); }

uint32_t Millisecond_fill(int64_t xtal) {
    if (xtal <= 0) return 1000;
    return static_cast<uint32_t>(1000 - 36 / static_cast<uint64_t>(xtal));
}

// OPTION_REG in its own bank (bank 1 at 129 on most parts, bank 0 at 14
// on the 10F320), as the instruction with the bank selected reaches it.
namespace {
int32_t Option_register() { return Library_register_address("OPTION_REG"); }
std::string Option_operand() { return std::to_string(Option_register() & 127); }
}  // namespace

// The prescaler's bits PS2..PS0 take the period and PSA gives the prescaler
// to the watchdog; OPTION_REG is written with its bank selected, which
// i@nt leaves.
void Write_snooze_block_14() {
    const std::string andwf = "\tandwf " + Option_operand() + ",f";
    const std::string iorwf = "\tiorwf " + Option_operand() + ",f";
    L("sn@ze");
    Write_bank_bits_14(Option_register(), true);
    T({"\tiorlw 248", andwf, "\tandlw 15", iorwf, "\tclrwdt", "\tsleep", "\tmovlw 15", iorwf, "\tgoto i@nt"});
}

// 28444 / 65536 is the number of 2.304-second watchdog periods in a second:
// m@py leaves floor(seconds x 28444 / 65536) in PP0H:PP0, and the loop
// sleeps until that count has passed below zero.
void Write_sleep_block_14() {
    T({"dl@s clrf {PP3H}", "dl@sw movwf {PP3}", "\tmovlw 28", "\tmovwf {PP1}", "\tmovlw 111",
                          "\tmovwf {PP1H}", "\tcall m@py", "\tmovlw 15"});
    Write_bank_bits_14(Option_register(), true);
    I("\tiorwf " + Option_operand() + ",f");
    Write_bank_bits_14(Option_register(), false);
    T({"\tmovlw 255", "\tclrwdt", "\tsleep", "\taddwf {PP0},f",
                          "\tbtfss {STATUS},0", "\taddwf {PP0H},f", "\tbtfsc {STATUS},0", "\tgoto $ - 6",
                          "\tgoto i@nt"});
}

// One pass per millisecond: the 16-bit count taken down by adding 255 to
// both bytes (the high byte only when the low one borrows); a count that
// was zero before the pass leaves.
void Write_delayms_block_14() {
    const uint32_t fill = Millisecond_fill(Settings.XTAL);
    T({"dl@ms clrf {PP1H}", "dly@w movwf {PP1}", "\tmovlw 255", "\taddwf {PP1},f",
                          "\tbtfss {STATUS},0", "\taddwf {PP1H},f", "\tbtfss {STATUS},0", "\tgoto i@nt"});
    I("\tmovlw " + std::to_string(fill >> 8));
    T("\tmovwf {PP0H}");
    I("\tmovlw " + std::to_string(fill & 255));
    T({"\tcall dlus@w", "\tgoto $ - 10"});
}

void Write_delayus_block_14() {
    const Delayus_form* form = Form_of(Settings.XTAL);
    if (form == nullptr) {
        Library_option_failure({"XTAL"}, "DELAYUS, DELAYMS and the routines that pause need a crystal of 4, 8, 10, 12, 16, 20 or "
                        "24 MHz: XTAL " +
                        std::to_string(Settings.XTAL) + " has no microsecond delay");
        return;
    }
    for (std::string_view line : form->lines) T(line);
}

}  // namespace quarlo
