#include "library/core16/Wire_routines_16.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_file.h"
#include "library/core16/Pin_helpers_16.h"

namespace quarlo {

namespace {

// Instruction cycles of `us` microseconds at XTAL, rounded.
int64_t Us(int64_t us) { return (us * static_cast<uint32_t>(Settings.XTAL) + 2) / 4; }

// FSR0 on a register of the pin whose port address is in high:low: the
// port itself, or the register `offset` (e.g. "LATA - PORTA") above it.
void Pin_register(const char* low, const char* high, const char* offset) {
    T(std::string("\tmovff {") + high + "},FSR0H");
    T(std::string("\tmovf {") + low + "},w");
    I(std::string("\taddlw low (") + offset + ")");
    I("\tmovwf FSR0L");
}

// ---- 1-wire ---------------------------------------------------------------------

constexpr int64_t Slot_us = 70;         // a slot, from the line's fall to the next one's
constexpr int64_t Zero_low_us = 60;     // a 0 bit holds the line low
constexpr int64_t Read_sample_us = 12;  // a read slot samples after the fall

// A device sees a slot's fall only when the line stays low at least 1 us:
// the low time of a 1 (3 cycles on the shortest path) and of a read slot
// (2 cycles) are stretched to 1 us at fast crystals.
int64_t One_low_cycles() { return std::max<int64_t>(3, Us(1)); }
int64_t Read_low_cycles() { return std::max<int64_t>(2, Us(1)); }

// The 1-wire pin's latch bit cleared, FSR0 on its TRIS register.
void One_wire_pin() {
    Pin_register("GEN", "GENL", "LATA - PORTA");
    T({"\tcomf {GENH},w", "\tandwf INDF0,f"});
    I("\tmovlw low (TRISA - LATA)");
    I("\taddwf FSR0L,f");
}

// W := the 1-wire pin's level masked (FSR0 on its TRIS register): the
// port is read on the second cycle.
void Sample_one_wire_pin() {
    I("\tmovlw low (PORTA - TRISA)");
    I("\tmovf PLUSW0,w");
    T("\tandwf {GENH},w");
}

// ---- X-10 -----------------------------------------------------------------------

constexpr int64_t Burst_us = 1000;        // a burst of a 1
constexpr int64_t Burst_period_us = 2770;  // from one burst's start to the next
constexpr int64_t X10_sample_us = 250;    // a half-cycle sampled after its crossing

// x@zn: the zero-crossing pin an input; returns just after it changes
// (PP0 its level before; polled every 5 cycles, 6 with the watchdog).
void Write_zero_crossing_16() {
    L("x@zn");
    Pin_register("GEN2", "GEN2L", "TRISA - PORTA");
    T({"\tmovf {GEN2H},w", "\tiorwf INDF0,f", "\tmovff {GEN2},FSR0L", "\tandwf INDF0,w",
                          "\tmovwf {PP0}"});
    L("x@znlp");
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    T({"\tmovf {GEN2H},w", "\tandwf INDF0,w", "\txorwf {PP0},w", "\tbz x@znlp", "\treturn"});
}

// The receive block: x@in2 and/or x@in with their helpers x@ingb, x@nr.
void Write_receive_16(bool with_timeout, bool without) {
    const bool both = with_timeout && without;
    if (with_timeout) {
        if (both) T("x@in2 bsf {GPR},4");
        T({both ? "\tmovff {PP6},{PP1}" : "x@in2 movff {PP6},{PP1}", "\tmovff {PP6H},{PP1H}"});
        if (both) I("\tbra x@insl");
    }
    if (both) T("x@in bcf {GPR},4");
    else if (without) L("x@in");
    T({"x@insl movlw 3", "\tmovwf {PP2}"});
    if (with_timeout) {
        // One start-code attempt counted: none left, carry clear, W = 255.
        if (both) T({"\tbtfss {GPR},4", "\tbra x@in3"});
        T({"\tmovlw 255", "\taddwf {PP1},f", "\tbtfss {STATUS},0", "\taddwf {PP1H},f",
                              "\tbtfss {STATUS},0", "\tgoto i@nt"});
    }
    // The start code: three half-cycles with a burst, then one without.
    T({"x@in3 call x@ingb", "\tbtfss {STATUS},0", "\tbra x@insl", "\tdecfsz {PP2},f",
                          "\tbra x@in3", "\tcall x@ingb", "\tbtfsc {STATUS},0", "\tbra x@insl", "\tcall x@nr",
                          "\tmovwf {PP1H}", "\tcall x@nr", "\tmovwf {PP1}", "\tcall x@ingb", "\tbtfsc {STATUS},0",
                          "\tbsf {PP1},4", "\tcall x@zn", "\tmovf {PP1},w"});
    if (with_timeout) T("\tbsf {STATUS},0");
    I("\tgoto i@nt");
    // One half-cycle: carry 1 when the data pin is low (a burst heard)
    // X10_sample_us after x@zn saw the crossing. From the cycle that saw
    // it: 5 cycles to the return, 9 here, the wait, the mask, the sample.
    I("x@ingb call x@zn");
    Pin_register("GEN", "GENL", "TRISA - PORTA");
    T({"\tmovf {GENH},w", "\tiorwf INDF0,f", "\tmovff {GEN},FSR0L"});
    Burn_cycles_16(Us(X10_sample_us) - 15, "x@ig");
    T({"\tmovf {GENH},w", "\tandwf INDF0,w", "\txorwf {GENH},w", "\taddlw 255", "\treturn",
                          // A 4-bit code, the first bit in bit 0; each
                          // bit's complement half-cycle skipped.
                          "x@nr movlw 4", "\tmovwf {PP2H}", "x@nrlp call x@ingb", "\trrcf {PP2},f", "\tcall x@zn",
                          "\tdecfsz {PP2H},f", "\tbra x@nrlp", "\tswapf {PP2},w"});
    if (Settings.XIN_TRANSLATE)
        T({"\taddlw 252", "\tmovwf {PP0}", "\tbtfss {PP0},2", "\txorlw 2"});
    T({"\tandlw 15", "\treturn"});
    if (!Flag_is_set("Xout_required")) Write_zero_crossing_16();
}

// ---- SHIN, SHOUT ------------------------------------------------------------------

// The clock pin an output at its idle level (GPR bit 2: high).
void Clock_pin_idle_16() {
    Pin_register("GEN2", "GEN2L", "LATA - PORTA");
    T({"\tmovf {GEN2H},w", "\tbtfsc {GPR},2", "\tiorwf INDF0,f", "\tcomf {GEN2H},w",
                          "\tbtfss {GPR},2", "\tandwf INDF0,f"});
    I("\tmovlw low (TRISA - LATA)");
    I("\taddwf FSR0L,f");
    T({"\tcomf {GEN2H},w", "\tandwf INDF0,f"});
}

// The cycles of a clock pulse: SHIFT_DELAYUS microseconds, else 2 us; at
// least the 2 cycles of the pulse's own instructions.
int64_t Clock_pulse_cycles() {
    const int64_t delay = static_cast<uint32_t>(Settings.SHIFT_DELAYUS);
    return std::max<int64_t>(Us(delay != 0 ? delay : 2), 2);
}

}  // namespace

// ---- 1-wire ---------------------------------------------------------------------

void Write_owrite_block_16() {
    T({"ow@out movwf {PP1}", "\tmovlw 8", "\tbtfsc {GPR},2", "\tmovlw 1", "\tmovwf {PP1H}"});
    One_wire_pin();
    // The slot: the line falls; a 1 releases it One_low_cycles later, a 0
    // after Zero_low_us; the next slot falls Slot_us after this one.
    const int64_t stretch = One_low_cycles() - 3;
    T({"ow@otlp rrcf {PP1},f", "\tcomf {GENH},w", "\tandwf INDF0,f"});
    Burn_cycles_16(stretch, "ow@o1");
    T({"\tmovf {GENH},w", "\tbtfsc {STATUS},0", "\tiorwf INDF0,f"});
    Burn_cycles_16(Us(Zero_low_us) - 5 - stretch, "ow@o0");
    T({"\tmovf {GENH},w", "\tiorwf INDF0,f", "{WDT}"});
    Burn_cycles_16(Us(Slot_us) - Us(Zero_low_us) - 7, "ow@or");
    T({"\tdecfsz {PP1H},f", "\tbra ow@otlp", "\tbsf {STATUS},0", "\tgoto i@nt"});
}

void Write_oread_block_16() {
    T({"ow@in movlw 8", "\tbtfsc {GPR},2", "\tmovlw 1", "\tmovwf {PP1H}", "\tclrf {PP1}"});
    One_wire_pin();
    // The line falls and is released Read_low_cycles later; sampled
    // Read_sample_us after the fall.
    const int64_t stretch = Read_low_cycles() - 2;
    T({"ow@inlp comf {GENH},w", "\tandwf INDF0,f"});
    Burn_cycles_16(stretch, "ow@i1");
    T({"\tmovf {GENH},w", "\tiorwf INDF0,f"});
    Burn_cycles_16(Us(Read_sample_us) - 4 - stretch, "ow@is");
    Sample_one_wire_pin();
    // Carry = the level; byte mode: the first bit ends in bit 0 after eight
    // slots; bit mode: the bit lands in bit 0.
    T({"\taddlw 255", "\tbtfss {GPR},2", "\trrcf {PP1},f", "\tbtfsc {GPR},2", "\trlcf {PP1},f",
                          "{WDT}"});
    Burn_cycles_16(Us(Slot_us) - Us(Read_sample_us) - 12, "ow@ir");
    T(
        {"\tdecfsz {PP1H},f", "\tbra ow@inlp", "\tmovf {PP1},w", "\tbsf {STATUS},0", "\tgoto i@nt"});
}

void Write_owreset_block_16() {
    L("ow@rst");
    One_wire_pin();
    // 500 us low.
    T({"\tcomf {GENH},w", "\tandwf INDF0,f"});
    Burn_cycles_16(Us(500) - 2, "ow@rl");
    T({"\tmovf {GENH},w", "\tiorwf INDF0,f"});
    if (!Flag_is_set("Owfin_required")) {
        Burn_cycles_16(Us(500), "ow@rr");
        I("\tgoto i@nt");
        return;
    }
    // 100 us on, a device holds the line low: its presence pulse.
    Burn_cycles_16(Us(100) - 2, "ow@rp");
    Sample_one_wire_pin();
    T({"\tbcf {STATUS},0", "\tbtfss {STATUS},2", "\tgoto i@nt"});
    Burn_cycles_16(Us(400) - 5, "ow@rw");
    T({"ow@fin bsf {STATUS},0", "\tgoto i@nt"});
}

// ---- X-10 -----------------------------------------------------------------------

void Write_xin_block_16() { Write_receive_16(Flag_is_set("Xin_gb_required"), true); }

void Write_xin_gb_block_16() {
    if (!Flag_is_set("Xin_required")) Write_receive_16(true, false);
}

void Write_xout_block_16() {
    const bool translate = Settings.XOUT_TRANSLATE != 0;
    // The transmit pin low and an output; three mains cycles of silence.
    T({"x@out2 movlw 2", "x@out movwf {PP2}"});
    Pin_register("GEN", "GENL", "LATA - PORTA");
    T({"\tcomf {GENH},w", "\tandwf INDF0,f"});
    I("\tmovlw low (TRISA - LATA)");
    I("\taddwf FSR0L,f");
    T({"\tcomf {GENH},w", "\tandwf INDF0,f", "\tmovlw 6", "\tmovwf {PP2H}", "x@otq call x@zn",
                          "\tdecfsz {PP2H},f", "\tbra x@otq",
                          // The start code 1, 1, 1, 0.
                          "x@otst call x@ot1", "\tcall x@ot1", "\tcall x@ot10", "\tmovf {PP5H},w"});
    if (translate) I("\tcall x@otlt");
    // Four house bits and five key bits, bit 0 first.
    T({"\tmovwf {PP3}", "\tmovlw 4", "\tmovwf {PP2H}", "x@oth rrcf {PP3},f", "\tcall x@ots",
                          "\tdecfsz {PP2H},f", "\tbra x@oth", "\tmovf {PP5},w"});
    if (translate) T({"\tcall x@otlt", "\tandlw 15", "\tbtfsc {PP5},4", "\tiorlw 16"});
    T({"\tmovwf {PP3}", "\tmovlw 5", "\tmovwf {PP2H}", "x@otk rrcf {PP3},f", "\tcall x@ots",
                          "\tdecfsz {PP2H},f", "\tbra x@otk", "\tdecfsz {PP2},f", "\tbra x@otst", "\tgoto i@nt",
                          // A bit as two half-cycles: 1 then none, or
                          // none then 1.
                          "x@ots btfss {STATUS},0", "\tbra x@ot01", "x@ot10 call x@ot1", "\tgoto x@zn",
                          "x@ot01 call x@zn",
                          // Three bursts, the first 13 cycles after x@zn
                          // saw the crossing.
                          "x@ot1 call x@zn"});
    Pin_register("GEN", "GENL", "LATA - PORTA");
    T({"\tmovlw 3", "\tmovwf {PP3H}", "x@ot1b movf {GENH},w", "\tiorwf INDF0,f"});
    Burn_cycles_16(Us(Burst_us) - 2, "x@ob");
    T({"\tcomf {GENH},w", "\tandwf INDF0,f", "\tdecfsz {PP3H},f", "\tbra x@ot1g", "\treturn"});
    L("x@ot1g");
    Burn_cycles_16(Us(Burst_period_us) - Us(Burst_us) - 7, "x@og");
    I("\tbra x@ot1b");
    if (translate) T({"x@otlt addlw 4", "\tmovwf {PP0}", "\tbtfsc {PP0},2", "\txorlw 2", "\treturn"});
    Write_zero_crossing_16();
}

// ---- SHIN, SHOUT ------------------------------------------------------------------

void Write_shin_block_16() {
    // The value from 0; a count of 0 moves no bit and returns it.
    T({"sh@in8 movlw 8", "sh@in movwf {PP3}", "\tmovwf {PP3H}", "\tclrf {PP0}", "\tclrf {PP0H}", "\tmovf {PP3},w",
       "\tbtfsc {STATUS},2", "\tgoto i@nt"});
    Clock_pin_idle_16();
    // The data pin an input.
    Pin_register("GEN", "GENL", "TRISA - PORTA");
    T({"\tmovf {GENH},w", "\tiorwf INDF0,f",
                          // Each bit: the pin's level into carry, rotated
                          // in at bit 0; the clock pulse after the sample
                          // (PRE) or before it (POST).
                          "sh@inlp btfsc {GPR},1", "\tcall b@sht", "\tmovff {GENL},FSR0H", "\tmovff {GEN},FSR0L",
                          "\tmovf INDF0,w", "\tandwf {GENH},w", "\taddlw 255", "\trlcf {PP0},f", "\trlcf {PP0H},f",
                          "\tbtfss {GPR},1", "\tcall b@sht", "\tdecfsz {PP3},f", "\tbra sh@inlp", "\tmovf {PP3H},w",
                          "\tbtfsc {GPR},0", "\tgoto r@bs", "\tmovf {PP0},w", "\tgoto i@nt"});
}

void Write_shout_block_16() {
    // A count of 0 moves no bit.
    T({"sh@ot8 movlw 8", "sh@ot movwf {PP3}", "\tmovf {PP3},f", "\tbtfsc {STATUS},2", "\tgoto i@nt",
       "\tbtfsc {GPR},0", "\tcall r@bs"});
    Clock_pin_idle_16();
    // The data pin an output.
    Pin_register("GEN", "GENL", "TRISA - PORTA");
    T({"\tcomf {GENH},w", "\tandwf INDF0,f"});
    // Each bit from bit 0 onto the data pin in one latch write, then a
    // clock pulse.
    L("sh@otlp");
    Pin_register("GEN", "GENL", "LATA - PORTA");
    T({"\trrcf {PP0H},f", "\trrcf {PP0},f", "\tmovf INDF0,w", "\tiorwf {GENH},w",
                          "\tbtfss {STATUS},0", "\txorwf {GENH},w", "\tmovwf INDF0", "\tcall b@sht",
                          "\tdecfsz {PP3},f", "\tbra sh@otlp", "\tgoto i@nt"});
}

void Write_bit_shift_block_16() {
    const int64_t pulse = Clock_pulse_cycles();
    // The wait inside the pulse; from 769 cycles on it counts in PP0, which
    // holds the value being shifted: PP1 keeps it meanwhile. A wait longer
    // than the counted loops reach (255 passes) goes through dlus@w, which
    // works in PP0H:PP0: PP1H:PP1 keeps the value, and the pulse lasts
    // SHIFT_DELAYUS microseconds and 3 cycles.
    const int64_t wait = pulse - 2;
    const bool long_wait = wait > 255 * 768;
    const bool keep_pp0 = wait >= 769;
    L("b@sht");
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    if (keep_pp0) T("\tmovff {PP0},{PP1}");
    if (long_wait) T("\tmovff {PP0H},{PP1H}");
    Pin_register("GEN2", "GEN2L", "LATA - PORTA");
    // The clock pin leaves its idle level and comes back `pulse` cycles later.
    T({"\tmovf {GEN2H},w", "\txorwf INDF0,f"});
    if (long_wait) {
        Set_flag("Delayus_required");
        const int64_t delay = static_cast<uint32_t>(Settings.SHIFT_DELAYUS) & 0xFFFF;
        I("\tmovlw " + std::to_string(delay >> 8));
        T("\tmovwf {PP0H}");
        I("\tmovlw " + std::to_string(delay & 255));
        I("\tcall dlus@w");
    } else {
        Burn_cycles_16(wait, "b@sw");
    }
    T({"\tmovf {GEN2H},w", "\txorwf INDF0,f"});
    if (keep_pp0) T("\tmovff {PP1},{PP0}");
    if (long_wait) T("\tmovff {PP1H},{PP0H}");
    I("\treturn");
}

// ---- Pin numbers ------------------------------------------------------------------

// p@gen / p@gen2: W = pin number -> the port's address in GENL:GEN
// (GEN2L:GEN2), the mask in GENH (GEN2H), PP4 = the number. c@pin leaves
// the low byte of the port's latch in FSR0L, the port lying LATA - PORTA
// below it; every port lies in the SFR page, whose high byte is PORTB's.
namespace {

void Pin_number_to_pair(const char* label, const char* low, const char* high, const char* mask) {
    I(std::string(label) + " call c@pin");
    T(std::string("\tmovwf {") + mask + "}");
    I("\tmovlw low (PORTA - LATA)");
    I("\taddwf FSR0L,w");
    T(std::string("\tmovwf {") + low + "}");
    I("\tmovlw high (PORTB)");
    T(std::string("\tmovwf {") + high + "}");
    I("\treturn");
}

}  // namespace

void Write_pin_gen_block_16() { Pin_number_to_pair("p@gen", "GEN", "GENL", "GENH"); }
void Write_pin_gen2_block_16() { Pin_number_to_pair("p@gen2", "GEN2", "GEN2L", "GEN2H"); }

namespace {

// Why these blocks are written natively, not translated from the 14-bit text.
constexpr std::string_view Wire_why_native =
    "slots timed in cycles through FSR0 and the latch; the 14-bit routine's FSR bit 7 selects TRIS";

constexpr std::array<Native_block_16, 11> Wire_blocks{{
    {.flag = "Owrite_required", .writer = Write_owrite_block_16, .why = Wire_why_native},
    {.flag = "Oread_required", .writer = Write_oread_block_16, .why = Wire_why_native},
    {.flag = "Owreset_required", .writer = Write_owreset_block_16, .why = Wire_why_native},
    {.flag = "Xin_required",
     .writer = Write_xin_block_16,
     .why = "timed in cycles through FSR0: the receive of core14/X10_routines.cpp again, a fix goes to both"},
    {.flag = "Xin_gb_required",
     .writer = Write_xin_gb_block_16,
     .why = "timed in cycles through FSR0: the receive of core14/X10_routines.cpp again, a fix goes to both"},
    {.flag = "Xout_required", .writer = Write_xout_block_16, .why = Wire_why_native},
    {.flag = "Shin_required", .writer = Write_shin_block_16, .why = Wire_why_native},
    {.flag = "Shout_required", .writer = Write_shout_block_16, .why = Wire_why_native},
    {.flag = "Bit_shift_required", .writer = Write_bit_shift_block_16, .why = Wire_why_native},
    {.flag = "Pin_gen_required",
     .writer = Write_pin_gen_block_16,
     .why = "the pin number loads the port's high byte too (GENL), which the 14-bit helper has not"},
    {.flag = "Pin_gen2_required",
     .writer = Write_pin_gen2_block_16,
     .why = "the pin number loads the port's high byte too (GEN2L), which the 14-bit helper has not"},
}};

}  // namespace

std::span<const Native_block_16> Wire_native_blocks_16() { return Wire_blocks; }

}  // namespace quarlo
