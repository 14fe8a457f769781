#include "library/core16/Delay_routines_16.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_file.h"

namespace quarlo {

namespace {

// The fixed part of dl@us in cycles: the caller's movlw and call, the
// entry, the product's set-up, the split of the count, the count loop's
// last pass and the return. floor(n x XTAL / 4) - this is what the count
// loop and the tail spend. It spans the caller's lines and branches taken
// and not, so it is counted here, not from a list of lines.
constexpr uint32_t Delayus_fixed_cycles = 45;

// A round of dl@ms: the lead that the entry jumps past, and the step after
// the burn (the watchdog position, the count's step and test and the branch
// back taken, which a straight count of the lines would take as not taken).
constexpr uint32_t Delayms_lead_cycles = 11;
constexpr uint32_t Delayms_step_cycles = 8;

uint32_t Crystal() { return Settings.XTAL > 0 ? static_cast<uint32_t>(Settings.XTAL) : 4; }

// Straight-line cycles: two-cycle branches to the next instruction and a
// nop for an odd cycle.
void Write_pad(uint32_t cycles) {
    for (uint32_t i = 0; i < cycles / 2; ++i) I("\tbra $ + 2");
    if (cycles % 2 != 0) I("\tnop");
}

// Exactly `cycles` cycles, with PP0 as a loop counter when the count is
// long: "movlw m", "movwf PP0", then m rounds of a pad, "decfsz" and
// "bra" back (m x (pad + 3) + 1 cycles), then the rest straight.
void Write_burn(uint32_t cycles) {
    if (cycles >= 10) {
        uint32_t pad = 0;
        while ((cycles - 1) / (pad + 3) > 255) ++pad;
        const uint32_t rounds = (cycles - 1) / (pad + 3);
        I("\tmovlw " + std::to_string(rounds));
        T("\tmovwf {PP0}");
        Write_pad(pad);
        T("\tdecfsz {PP0},f");
        I("\tbra $ - " + std::to_string(2 * (1 + pad / 2 + pad % 2)));
        cycles -= rounds * (pad + 3) + 1;
    }
    Write_pad(cycles);
}

// dl@us / dlus@w: PP0H:W microseconds. PROD := low byte x XTAL; a high
// byte above 0 adds 256 x XTAL to PROD and is taken down by one, and each
// of the remaining 256-microsecond units is a loop round of exactly
// 64 x XTAL cycles. Then PROD less 4 x the fixed cycles, divided by 4, is
// spent: bits 2 and 3 by the tail, the rest by a four-cycle loop over
// PP0H:PP0 (4 x count + 3 cycles). A PROD below the fixed part spends none
// (the clearing takes the cycles of the skips it replaces).
void Write_delayus_block_16() {
    const uint32_t x = Crystal();
    const uint32_t fixed = 4 * Delayus_fixed_cycles;
    T({"dl@us clrf {PP0H}", "dlus@w movwf {PP0}"});
    I("\tmullw " + std::to_string(x));
    T({"\tmovf {PP0H},W", "\tbnz dlus@hi", "\tbra $ + 2", "\tbra dlus@lp", "dlus@hi decf {PP0H},f"});
    I("\tmovlw " + std::to_string(x));
    T({"\taddwf PRODH,f", "dlus@lp tstfsz {PP0H}", "\tbra dlus@rd", "\tbra dlus@lo",
                          "dlus@rd decf {PP0H},f"});
    Write_burn(64 * x - 7);
    T({"{WDT}", "\tbra dlus@lp"});
    I("dlus@lo movlw " + std::to_string(fixed & 255));
    I("\tsubwf PRODL,f");
    I("\tmovlw " + std::to_string(fixed >> 8));
    T({"\tsubwfb PRODH,f", "\tbtfss STATUS,0", "\tclrf PRODL", "\tbtfss STATUS,0",
                          "\tclrf PRODH", "\tswapf PRODL,W", "\tandlw 15", "\tmovwf {PP0}", "\tswapf PRODH,W", "\tandlw 240",
                          "\tiorwf {PP0},f", "\tswapf PRODH,W", "\tandlw 15", "\tmovwf {PP0H}", "\tbtfsc PRODL,2",
                          "\tbra $ + 2", "\tbtfsc PRODL,3", "\tbra $ + 2", "\tbtfsc PRODL,3", "\tbra $ + 2",
                          "\tclrf WREG", "\tdecf {PP0},f", "\tsubwfb {PP0H},f", "\tbc $ - 4", "\treturn"});
}

// dl@ms / dly@w: PP1H:PP1 milliseconds of 250 x XTAL cycles each. A round
// is a lead of 11 cycles, the rest of the burn, the watchdog position and
// the count's step and test (8 cycles with the branch back); the entry
// jumps past the lead, which pays for the call and the entry itself.
void Write_delayms_block_16() {
    const uint32_t round = 250 * Crystal();
    T({"dl@ms clrf {PP1H}", "dly@w movwf {PP1}", "\tiorwf {PP1H},W", "\tbnz $ + 4", "\treturn",
                          "\tbra dlms@in"});
    L("dlms@lp");
    Write_pad(Delayms_lead_cycles);
    L("dlms@in");
    Write_burn(round - Delayms_lead_cycles - Delayms_step_cycles);
    T({"{WDT}", "\tdecf {PP1},f", "\tclrf WREG", "\tsubwfb {PP1H},f", "\tmovf {PP1},W",
                          "\tiorwf {PP1H},W", "\tbnz dlms@lp", "\treturn"});
}

// The watchdog wakes the sleep. Where the part lets software switch the
// watchdog on (WDTCON), it is on for the sleep only; the period is the one
// the configuration gives (2.304 s at the postscaler of 1:128).
void Write_watchdog_on() { T({"\tifdef WDTCON", "\tbsf WDTCON,0", "\tendif"}); }
void Write_watchdog_off() { T({"\tifdef WDTCON", "\tbcf WDTCON,0", "\tendif"}); }

// sn@ze: one watchdog period asleep. The period code in W has no meaning
// on this core: the watchdog's postscaler is fixed by the configuration.
void Write_snooze_block_16() {
    L("sn@ze");
    Write_watchdog_on();
    T({"\tclrwdt", "\tsleep"});
    Write_watchdog_off();
    T("\treturn");
}

// dl@s / dl@sw: PP3H:PP3 seconds. m@py leaves floor(seconds x 28444 /
// 65536) in PP0H:PP0, the number of 2.304-second periods less one; the
// loop sleeps until the count passes below zero.
void Write_sleep_block_16() {
    T({"dl@s clrf {PP3H}", "dl@sw movwf {PP3}", "\tmovlw 28", "\tmovwf {PP1}", "\tmovlw 111",
                          "\tmovwf {PP1H}", "\tcall m@py"});
    Write_watchdog_on();
    T({"\tclrwdt", "\tsleep", "\tdecf {PP0},f", "\tclrf WREG", "\tsubwfb {PP0H},f", "\tbc $ - 10"});
    Write_watchdog_off();
    T("\treturn");
}

// Why these blocks are written natively, not translated from the 14-bit text.
constexpr std::string_view Delay_why_native =
    "timed to the cycle at any XTAL with the hardware multiplier; the 14-bit delay forms do not carry over";

const Native_block_16 Delay_blocks[] = {
    {.flag = "Snooze_required", .writer = Write_snooze_block_16, .why = Delay_why_native},
    {.flag = "Sleep_required", .writer = Write_sleep_block_16, .why = Delay_why_native},
    {.flag = "Delayms_required", .writer = Write_delayms_block_16, .why = Delay_why_native},
    {.flag = "Delayus_required", .writer = Write_delayus_block_16, .why = Delay_why_native},
};

}  // namespace

std::span<const Native_block_16> Delay_native_blocks_16() { return Delay_blocks; }

uint32_t Delayus_minimum_16(int64_t xtal) {
    const uint32_t x = xtal > 0 ? static_cast<uint32_t>(xtal) : 4;
    return (4 * Delayus_fixed_cycles + x - 1) / x;
}

}  // namespace quarlo
