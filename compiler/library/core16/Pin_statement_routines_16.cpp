#include "library/core16/Pin_statement_routines_16.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Routine_timing.h"
#include "library/common/Library_emission.h"
#include "library/common/Requirement_table.h"
#include "library/common/Routine_template.h"
#include "library/core14/Comparison_routines.h"
#include "library/common/Library_file.h"
#include "library/core16/Pin_helpers_16.h"

namespace quarlo {

namespace {

// FSR0 from the port (GENL:GEN) onto its latch: the latch lies LATA - PORTA
// above the port.
void Latch_pointer_16() {
    T({"\tmovff {GENL},FSR0H", "\tmovf {GEN},w", "\taddlw low (LATA - PORTA)", "\tmovwf FSR0L"});
}

// FSR0 moved from one of a port's registers to another (all lie in one
// 256-byte page, so FSR0H stays).
void Move_pointer_16(const char* from, const char* to) {
    I(std::string("\tmovlw low (") + to + " - " + from + ")");
    I("\taddwf FSR0L,f");
}

// The pin-number entry: GENL:GEN and GENH from the number in W, then on
// into the routine that follows.
void Pin_number_entry_16(const char* label) {
    Set_flag("Pin_gen_required");
    I(std::string(label) + " call p@gen");
}

// `cycles` cycles of one-word fill (Bra $ + 2 takes two).
void Fill_16(int64_t cycles) {
    for (; cycles >= 2; cycles -= 2) I("\tbra $ + 2");
    if (cycles == 1) I("\tnop");
}

}  // namespace

// ---- BUTTON -------------------------------------------------------------------

void Write_button_block_16() {
    if (!Button_delay_fits()) return;
    T("but@n movwf {PP2}");
    Pin_pointer_and_direction_16(true);
    // W not 0 exactly when the button is down.
    T({"\tmovf {GENH},w", "\tandwf INDF0,w", "\tbtfss {PP6},0", "\txorwf {GENH},w",
                          "\tbz but@ns",
                          // Pressed: a first press when the workspace is 0.
                          "\tmovf {PP2},w", "\tbnz but@hl",
                          // A delay of 0 or 1 gives 254 or 255 without debounce.
                          "\tmovf {PP5},w", "\taddlw 254", "\tbnc but@st"});
    I("\tmovlw " + Number(Settings.BUTTON_DELAY));
    T({"\tcall dl@ms", "\tmovf {PP5},w", "\tbra but@st",
                          // Held: 255 stays, 1 gives the rate, others count down.
                          "but@hl incf {PP2},w", "\tmovlw 255", "\tbz but@ns", "\tdecf {PP2},w", "\tbnz but@ns",
                          "\tmovf {PP5H},w", "\tbra but@st",
                          // The carry: the state to jump on, inverted on the paths that do not.
                          "but@ns comf {PP6H},f", "but@st rrcf {PP6H},f", "\tgoto i@nt"});
}

// ---- COUNT --------------------------------------------------------------------

// COUNT loads a pin number through p@gen before the period: c@ntn is c@nt.
void Write_counter_block_16() { L("c@ntn"); }

void Write_counter_core_block_16() {
    const uint32_t passes = Counter_passes_per_ms(Settings.XTAL);
    const std::string low = Number(passes & 255u), high = Number((passes >> 8) & 255u);
    L("c@nt");
    Pin_pointer_and_direction_16(true);
    // The passes: PP0H:PP0:PP2H:PP2 = PP1H:PP1 x passes a millisecond.
    I("\tmovlw " + low);
    T({"\tmulwf {PP1}", "\tmovff PRODL,{PP2}", "\tmovff PRODH,{PP2H}"});
    I("\tmovlw " + low);
    T({"\tmulwf {PP1H}", "\tmovf PRODL,w", "\taddwf {PP2H},f", "\tmovlw 0", "\taddwfc PRODH,w",
                          "\tmovwf {PP0}", "\tclrf {PP0H}"});
    if (high != "0") {
        I("\tmovlw " + high);
        T({"\tmulwf {PP1}", "\tmovf PRODL,w", "\taddwf {PP2H},f", "\tmovf PRODH,w",
                              "\taddwfc {PP0},f", "\tmovlw 0", "\taddwfc {PP0H},f"});
        I("\tmovlw " + high);
        T({"\tmulwf {PP1H}", "\tmovf PRODL,w", "\taddwf {PP0},f", "\tmovf PRODH,w",
                              "\taddwfc {PP0H},f"});
    }
    // Less one, as the loop counts down past 0; no pass for a period of 0.
    T({"\tclrf {PP1}", "\tclrf {PP1H}", "\tdecf {PP2},f", "\tmovlw 0", "\tsubwfb {PP2H},f",
                          "\tsubwfb {PP0},f", "\tsubwfb {PP0H},f", "\tbnc c@ntx", "\tmovf INDF0,w",
                          "\tandwf {GENH},w", "\tmovwf {PP3}"});
    // One pass, 20 cycles: the pin's state into PP3H; (now xor before) and
    // now is not 0 on a rising edge, which carries into the count.
    T({"c@ntl nop", "{WDT}", "\tmovf INDF0,w", "\tandwf {GENH},w", "\tmovwf {PP3H}",
                          "\txorwf {PP3},w", "\tandwf {PP3H},w", "\tmovff {PP3H},{PP3}", "\taddlw 255", "\tmovlw 0",
                          "\taddwfc {PP1},f", "\taddwfc {PP1H},f", "\tdecf {PP2},f", "\tsubwfb {PP2H},f",
                          "\tsubwfb {PP0},f", "\tsubwfb {PP0H},f", "\tnop", "\tbc c@ntl", "c@ntx movf {PP1},w",
                          "\tgoto i@nt"});
}

// ---- POT ----------------------------------------------------------------------

void Write_pot_pin_block_16() { Pin_number_entry_16("potn"); }

void Write_pot_block_16() {
    const int64_t xtal = Settings.XTAL;
    // A discharge pulse of 2 microseconds.
    const int64_t pulse = std::max<int64_t>(2, (xtal + 1) / 2);
    L("pot");
    // The latch set, then the pin an output: the capacitor charges 10 ms.
    Latch_pointer_16();
    T({"\tmovf {GENH},w", "\tiorwf INDF0,f"});
    Move_pointer_16("LATA", "TRISA");
    T({"\tcomf {GENH},w", "\tandwf INDF0,f"});
    Burn_cycles_16(2500 * xtal, "pot@");
    // The pin an input, its latch cleared.
    T({"\tmovf {GENH},w", "\tiorwf INDF0,f"});
    Move_pointer_16("TRISA", "LATA");
    T({"\tcomf {GENH},w", "\tandwf INDF0,f"});
    Move_pointer_16("LATA", "TRISA");
    T({"\tclrf {PP0}", "\tclrf {PP0H}"});
    // A pass: the pin driven low for the pulse (its direction bit flipped
    // twice), then read through the port (PORTA - TRISA from FSR0).
    L("pot@lp");
    T({"{WDT}", "\tmovf {GENH},w", "\txorwf INDF0,f"});
    Fill_16(pulse - 1);
    T({"\txorwf INDF0,f", "\tmovlw low (PORTA - TRISA)", "\tmovf PLUSW0,w", "\tandwf {GENH},w",
                          "\tbz pot@x", "\tmovf {PP2},w", "\taddwf {PP0},f", "\tmovlw 0", "\taddwfc {PP0H},f",
                          "\tbnc pot@lp",
                          // The sum overflowed: 255.
                          "\tsetf {PP0H}", "pot@x movf {PP0H},w", "\tgoto i@nt"});
}

// ---- PWM ----------------------------------------------------------------------

void Write_pwm_pin_block_16() { Pin_number_entry_16("pwm@n"); }

void Write_pwm_block_16() {
    // 0 cycles: at once.
    T({"pwm movf {PP0},w", "\tiorwf {PP0H},w", "\tbnz pwm@go", "\tgoto i@nt",
                          // The cycles negated: counting up to 0 counts them.
                          "pwm@go comf {PP0},f", "\tcomf {PP0H},f", "\tinfsnz {PP0},f", "\tincf {PP0H},f",
                          "\tclrf {PP1H}", "\tclrf {PP2}"});
    Pin_output_latch_16();
    // One step, 17 cycles: the latch := the carry of accumulator + duty;
    // PP2 counts the steps, and its carry the cycles.
    T({"pwm@lp nop", "{WDT}", "\tbra $ + 2", "\tmovf {PP1},w", "\taddwf {PP1H},f",
                          "\tmovf INDF0,w", "\tiorwf {GENH},w", "\tbtfss {STATUS},0", "\txorwf {GENH},w",
                          "\tmovwf INDF0", "\tincf {PP2},f", "\tmovlw 0", "\taddwfc {PP0},f", "\taddwfc {PP0H},f",
                          "\tbnc pwm@lp"});
    // The pin an input again.
    Move_pointer_16("LATA", "TRISA");
    T({"\tmovf {GENH},w", "\tiorwf INDF0,f", "\tgoto i@nt"});
}

// ---- INKEY --------------------------------------------------------------------

// inkey: bits 0 to 3 of KEYPAD_PORT drive the rows (one low at a time,
// through the latch), bits 4 to 7 read the columns (port B's pull-ups on
// when it is PORTB); PP7 counts the keys passed -> W = the key, 16 for none.
// Scan@row: W = the row pattern -> carry set when a column of the row reads
// 0. The counting Incf sets the carry on this core, so the carry is set or
// cleared on the way out.
void Write_keypad_block_16() {
    const std::string& port = Settings.KEYPAD_PORT;
    const std::string letter = port.size() > 4 && port.starts_with("PORT") ? port.substr(4) : port;
    L("inkey");
    I("\tmovlw 11110000b");
    I("\tmovwf TRIS" + letter);
    if (port == "PORTB") I("\tbcf INTCON2,7");
    T("\tclrf {PP7}");
    const char* patterns[] = {"00001110b", "00001101b", "00001011b", "00000111b"};
    for (int row = 0; row < 4; ++row) {
        I(std::string("\tmovlw ") + patterns[row]);
        I("\trcall Scan@row");
        if (row < 3) I("\tbc ink@key");
    }
    T({"ink@key movf {PP7},w", "\tgoto i@nt"});
    L("Scan@row");
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    I("\tmovwf LAT" + letter);
    for (int bit = 4; bit < 8; ++bit) {
        I("\tbtfss " + port + "," + Number(bit));
        I("\tbra scr@key");
        T("\tincf {PP7},f");
    }
    T({"\tbcf {STATUS},0", "\treturn", "scr@key bsf {STATUS},0", "\treturn"});
}

// ---- Pin numbers -----------------------------------------------------------------

// c@pin: PP4 = the number, FSR0 = LATB (0 to 7) or LATA (8 to 15), the
// whole address of the port's latch (HIGH, LOW and TOGGLE set, clear and
// invert the pin there), on into c@bt, which returns the mask in W. p@gen
// and p@gen2 (Wire_routines_16.h) call it.
void Write_pin_lookup_block_16() {
    T({"c@pin movwf {PP4}", "\tlfsr 0,LATB", "\tbtfsc {PP4},3", "\tlfsr 0,LATA"});
}

// FSR0 from the latch to its direction register, W (the mask) kept.
static void Latch_to_direction_register_16() {
    I("\tmovwf PRODL");
    Move_pointer_16("LATA", "TRISA");
    I("\tmovf PRODL,w");
}

void Write_obi_block_16() {
    L("o@bi");
    Latch_to_direction_register_16();
    I("\tandwf INDF0,f");
}

void Write_ibi_block_16() {
    L("i@bi");
    Latch_to_direction_register_16();
    I("\tiorwf INDF0,f");
    I("\tgoto i@nt");
}

// The pin-number entries of PULSOUT, PULSIN and RCIN: their routines take
// the pin as GENL:GEN and GENH too.
void Write_pulsout_pin_block_16() { Pin_number_entry_16("p@outn"); }
void Write_pulsin_pin_block_16() { Pin_number_entry_16("p@inn"); }
void Write_rcin_pin_block_16() { Pin_number_entry_16("rc@inn"); }

namespace {

// Why these blocks are written natively, not translated from the 14-bit text.
constexpr std::string_view Pin_statement_why_native =
    "the 14-bit routine's FSR bit 7 selects TRIS; here FSR0 takes the port's full address";

constexpr std::array<Native_block_16, 14> Pin_statement_blocks{{
    {.flag = "Keypad_required",
     .writer = Write_keypad_block_16,
     .why = "the 14-bit routine's counting Incf would clear the carry it returns on this core"},
    {.flag = "Button_required", .writer = Write_button_block_16, .why = Pin_statement_why_native},
    {.flag = "Counter_required", .writer = Write_counter_block_16, .why = Pin_statement_why_native},
    {.flag = "Counter_core_required", .writer = Write_counter_core_block_16, .why = Pin_statement_why_native},
    {.flag = "Pot_required", .writer = Write_pot_pin_block_16, .why = Pin_statement_why_native},
    {.flag = "Pot_core_required", .writer = Write_pot_block_16, .why = Pin_statement_why_native},
    {.flag = "Pwm_pin_required", .writer = Write_pwm_pin_block_16, .why = Pin_statement_why_native},
    {.flag = "Pwm_required", .writer = Write_pwm_block_16, .why = Pin_statement_why_native},
    {.flag = "Pulsout_required", .writer = Write_pulsout_pin_block_16, .why = Pin_statement_why_native},
    {.flag = "Pulsin_required", .writer = Write_pulsin_pin_block_16, .why = Pin_statement_why_native},
    {.flag = "Rcin_required", .writer = Write_rcin_pin_block_16, .why = Pin_statement_why_native},
    {.flag = "Pin_lookup_required",
     .writer = Write_pin_lookup_block_16,
     .why = "the pin number loads the port's high byte too, which the 14-bit helper has not"},
    {.flag = "Obi_required", .writer = Write_obi_block_16, .why = Pin_statement_why_native},
    {.flag = "Ibi_required", .writer = Write_ibi_block_16, .why = Pin_statement_why_native},
}};

}  // namespace

std::span<const Native_block_16> Pin_statement_native_blocks_16() { return Pin_statement_blocks; }

}  // namespace quarlo
