/*
 * Writes the assembler routines that drive or time a single pin: pulses out and in, the time a pin
 * holds a level, pulse-width output, a charge and discharge measurement and, on the 12-bit core, a
 * count of rising edges. Each core entry takes the pin's mask in W and its port in FSR. The
 * one-line blocks call c@pin and run on into the core, which must therefore follow them directly.
 * Input timing goes through fl@st, which flips the pattern in PP1 at each call and returns with Z
 * set when its count ran out.
 */
#include "library/shared/Pulse_routines.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/core12/Library_writer_12.h"
#include "library/core14/Comparison_routines.h"
#include "library/common/Library_file.h"
#include "library/common/Routine_template.h"
#include "library/common/Library_emission.h"
#include "library/common/Routine_timing.h"

namespace quarlo {

namespace {

// The sample loop of fl@st, 10 cycles on every path: the pin against the
// pattern, then the count; "leave" on a change. `mask` names the mask
// register of the core.
void Sample_loop(const char* mask, const std::string& leave, const std::string& done) {
    // The xorwf gives 0 while the pin matches the pattern. A change leaves with Z clear; a count
    // that wraps to 0 leaves through `done` with Z still set by incf, because incfsz does not
    // touch Z. `leave` must stay one word, or goto $ - 8 misses the first line.
    T({"\tmovf {INDF},w", "\tandwf {" + std::string(mask) + "},w", "\txorwf {PP1},w", "\tskpz"});
    I(leave);
    T({"\tincf {PP0},f", "\tskpnz", "\tincfsz {PP0H},f", "\tgoto $ - 8"});
    I(done);
}

// The counter start: 1, or 1 - PULSIN_MAXIMUM.
void Counter_start() {
    const int32_t maximum = Pulsin_loop_maximum();
    if (maximum <= 0) {
        // Starting at 1, the count wraps to 0 after 65535 passes, which is the longest wait.
        T({"\tmovlw 1", "\tmovwf {PP0}", "\tclrf {PP0H}"});
        return;
    }
    const std::string m = std::to_string(maximum);
    // A maximum of 1000 starts the count at -999, that is 252 in PP0H and 25 in PP0, so it reaches
    // 0 after 999 passes.
    I("\tmovlw low ((-(" + m + ")) + 1)");
    T("\tmovwf {PP0}");
    I("\tmovlw low (((-(" + m + ")) + 1) >> 8)");
    T("\tmovwf {PP0H}");
}

// Adds PULSIN_MAXIMUM back to the count after a change, Z clear.
void Add_maximum_back(const char* label, const char* leave) {
    const int32_t maximum = Pulsin_loop_maximum();
    // With a maximum of 1000 and a change after 4 passes the count is -995, and adding 1000 gives
    // 5, the same as a count started at 1. A carry from the low byte is taken in by loading the
    // high byte plus one.
    I(std::string(label) + "movlw " + std::to_string(maximum & 255));
    T("\taddwf {PP0},f");
    I("\tmovlw " + std::to_string((maximum >> 8) & 255));
    I("\tskpnc");
    I("\tmovlw " + std::to_string(((maximum >> 8) + 1) & 255));
    // A short pulse leaves PP0H at 0 and so sets Z, which the callers would read as a timeout;
    // clrz prevents that.
    T({"\taddwf {PP0H},f", "\tclrz"});
    I(std::string("\t") + leave);
}

}  // namespace

// ---- 14-bit core ----------------------------------------------------------------

void Write_pulsout_block_14() { T("p@outn call c@pin"); }

// The pin becomes an output before the length is tested. The pulse is made by flipping the latch
// twice, so it is the opposite of the level the latch held. W must keep the mask through the whole
// loop for the second flip. A length of 3 counts from 65533 to 0, three passes or 30 cycles.
void Write_pulsout_core_block_14() {
    T({"p@out movwf {GEN}", "\txorlw 255", "\tbsf {FSR},7", "\tandwf {INDF},f",
                          // A length of 0 gives no pulse.
                          "\tmovf {PP0},w", "\tiorwf {PP0H},w", "\tskpnz", "\tgoto i@nt",
                          // Counting the negated length up to 0, 10 cycles a count.
                          "\tcall n@gt", "\tbcf {FSR},7", "\tmovf {GEN},w", "\txorwf {INDF},f", "\tgoto $ + 1",
                          "\tnop", "\tgoto $ + 1", "\tincf {PP0},f", "\tskpnz", "\tincfsz {PP0H},f", "\tgoto $ - 6",
                          "\txorwf {INDF},f", "\tgoto i@nt"});
}

void Write_pulsin_block_14() { T("p@inn call c@pin"); }

void Write_pulsin_core_block_14() {
    // The three fl@st calls use alternating patterns: with PP0 bit 0 set, the first waits out a
    // high level already there, the second waits for the rise and the third times the high pulse.
    // A timeout in the first two ends the routine with a count of 0. The state bit must be read
    // before the first call, since fl@st counts in PP0.
    T({"p@in movwf {GEN}", "\tbsf {FSR},7", "\tiorwf {INDF},f", "\tbcf {FSR},7", "\tclrf {PP1}",
                          "\tbtfss {PP0},0", "\tmovwf {PP1}", "\tcall fl@st", "\tskpnz", "\tgoto i@nt",
                          "\tcall fl@st", "\tskpnz", "\tgoto i@nt", "\tgoto fl@st"});
}

void Write_rcin_block_14() { T("rc@inn call c@pin"); }

// Runs on into fl@st, which follows it.
void Write_rcin_core_block_14() {
    // One pass through fl@st suffices here: with PP0 bit 0 set it counts for as long as the pin
    // stays high.
    T({"rc@in movwf {GEN}", "\tbsf {FSR},7", "\tiorwf {INDF},f", "\tbcf {FSR},7", "\tclrf {PP1}",
                          "\tbtfss {PP0},0", "\tmovwf {PP1}"});
}

void Write_flst_block_14() {
    T({"fl@st movf {GEN},w", "\txorwf {PP1},f"});
    Counter_start();
    const bool maximum = Settings.PULSIN_MAXIMUM > 0;
    Sample_loop("GEN", maximum ? "\tgoto fl@stext" : "\treturn", "\treturn");
    if (maximum) Add_maximum_back("fl@stext ", "return");
}

void Write_pwm_pin_block_14() { T("pwm@n call c@pin"); }

void Write_pwm_block_14() {
    // PP1 is the duty and PP1H the accumulator: a duty of 64 carries on every fourth step, so the
    // pin is high for 64 of 256 steps. The lines between addwf and skpc must leave the carry
    // alone. PP2 counts the 256 steps of each unit of PP0, and at the end the pin is an input
    // again.
    T({"pwm movwf {GEN}", "\tmovf {PP0},w", "\tiorwf {PP0H},w", "\tskpnz", "\tgoto i@nt",
                          "\tcall n@gt", "\tclrf {PP1H}", "\tclrf {PP2}", "\tcomf {GEN},w", "\tbsf {FSR},7",
                          "\tandwf {INDF},f", "\tbcf {FSR},7",
                          // 17 cycles a step: the pin := the carry of accumulator + duty.
                          "\tnop", "\tgoto $ + 1", "\tmovf {PP1},w", "\taddwf {PP1H},f", "\tmovf {INDF},w",
                          "\tiorwf {GEN},w", "\tskpc", "\txorwf {GEN},w", "\tmovwf {INDF}", "\tincf {PP2},f",
                          "\tskpnz", "\tincf {PP0},f", "\tskpnz", "\tincfsz {PP0H},f", "\tgoto $ - 14",
                          "\tmovf {GEN},w", "\tbsf {FSR},7", "\tiorwf {INDF},f", "\tgoto i@nt"});
}

void Write_pot_pin_block_14() { T("potn call c@pin"); }

void Write_pot_block_14() {
    // Charge: the latch set, the pin an output (b@hi leaves FSR on TRIS).
    T({"pot movwf {GEN}", "\tcall b@hi", "\tmovlw 39", "\tmovwf {PP0H}", "\tmovlw 16",
                          "\tcall dlus@w", "\tmovf {GEN},w", "\tiorwf {INDF},f", "\tbcf {FSR},7",
                          "\txorwf {INDF},f", "\tclrf {PP0H}", "\tclrf {PP0}",
                          // One discharge pulse of 2 microseconds a pass.
                          "p@lp bsf {FSR},7", "\tmovf {GEN},w", "\txorwf {INDF},f", "\tnop"});
    // The pulse runs from one flip of the TRIS bit to the next. At 4 MHz the nop and the closing
    // xorwf make 2 cycles; at 10 MHz a goto and a second nop bring it to 5 cycles, again 2
    // microseconds.
    const int64_t xtal = Settings.XTAL;
    if (xtal > 7) I("\tgoto $ + 1");
    if (xtal == 10) I("\tnop");
    for (int64_t above : {11, 15, 19})
        if (xtal > above) I("\tgoto $ + 1");
    // Each pass that still reads high adds the scale PP2 to PP0H:PP0, and the high byte is the
    // result: a scale of 128 and 10 passes give 1280, so 5. On overflow PP0H wraps to 0 and decf
    // brings it back to 255.
    T({"\txorwf {INDF},f", "\tbcf {FSR},7", "\tandwf {INDF},w", "\tskpnz", "\tgoto $ + 7",
                          "\tmovf {PP2},w", "\taddwf {PP0},f", "\tskpnc", "\tincfsz {PP0H},f", "\tgoto p@lp",
                          "\tdecf {PP0H},f", "\tmovf {PP0H},w", "\tgoto i@nt"});
}

// ---- 12-bit core ----------------------------------------------------------------

void Write_pot_pin_block_12() { T("potn call c@pin"); }

void Write_pot_block_12() {
    // The direction changes go through o@bi, which takes the inverted mask, and i@bi, which takes
    // the mask itself. The result stays in PP0H, held at 255 on overflow, since retlw leaves 0 in
    // W.
    T({"pot movwf {GENH}", "\tcall b@hi", "\tmovlw 39", "\tmovwf {PP0H}", "\tmovlw 16",
                          "\tcall dlus@w", "\tmovf {GENH},w", "\tcall i@bi", "\tmovf {GENH},w", "\txorwf {INDF},f",
                          "\tclrf {PP0H}", "\tclrf {PP0}",
                          // A pass: the pin driven low for a moment, then read as an input.
                          "\tcomf {GENH},w", "\tcall o@bi", "\tmovf {GENH},w", "\tcall i@bi", "\tmovf {INDF},w",
                          "\tandwf {GENH},w", "\tskpnz", "\tretlw 0", "\tmovf {PP2},w", "\taddwf {PP0},f",
                          "\tskpnc", "\tincfsz {PP0H},f", "\tgoto $ - 12", "\tdecf {PP0H},f", "\tretlw 0"});
}

void Write_pwm_pin_block_12() { T("pwm@n call c@pin"); }

void Write_pwm_block_12() {
    // The closing goto i@bi makes the pin an input and lets that routine's return serve for this
    // one, which saves a level of the return stack.
    T({"pwm movwf {GENH}", "\tmovf {PP0},w", "\tiorwf {PP0H},w", "\tbtfsc {STATUS},2",
                          "\tgoto i@nt", "\tcall n@gt", "\tclrf {PP1H}", "\tclrf {PP2}", "\tcomf {GENH},w",
                          "\tcall o@bi", "{WDT}", "\tgoto $ + 1", "\tmovf {PP1},w", "\taddwf {PP1H},f",
                          "\tmovf {INDF},w", "\tiorwf {GENH},w", "\tbtfss {STATUS},0", "\txorwf {GENH},w",
                          "\tmovwf {INDF}", "\tincf {PP2},f", "\tbtfsc {STATUS},2", "\tincf {PP0},f",
                          "\tbtfsc {STATUS},2", "\tincfsz {PP0H},f", "\tgoto $ - 14", "\tmovf {GENH},w",
                          "\tgoto i@bi"});
}

void Write_pulsout_block_12() { T("p@outn call c@pin"); }

void Write_pulsout_core_block_12() {
    T({"p@out movwf {GENH}", "\txorlw 255", "\tcall o@bi", "\tmovf {PP0},w", "\tiorwf {PP0H},w",
                          "\tskpnz", "\tgoto i@nt", "\tcall n@gt", "\tmovf {GENH},w", "\txorwf {INDF},f",
                          "\tgoto $ + 1", "{WDT}", "\tgoto $ + 1", "\tincf {PP0},f", "\tskpnz", "\tincfsz {PP0H},f",
                          "\tgoto $ - 6", "\txorwf {INDF},f", "\tgoto i@nt"});
}

void Write_pulsin_block_12() { T("p@inn call c@pin"); }

// The pin an input; PP1 := the mask to time a low pulse, 0 for a high one.
static void Input_and_pattern_12(const char* label) {
    T({std::string(label) + " movwf {GENH}", "\tcall i@bi", "\tmovf {GENH},w", "\tmovwf {PP1}",
                          "\tbtfsc {PP0},0", "\tclrf {PP1}"});
}

void Write_pulsin_core_block_12() {
    Input_and_pattern_12("p@in");
    // Z is tested after the first two calls only; after the third the count is the result either
    // way, 0 meaning a timeout.
    T({"\tcall fl@st", "\tskpnz", "\tgoto i@nt", "\tcall fl@st", "\tskpnz", "\tgoto i@nt",
                          "\tcall fl@st", "\tgoto i@nt"});
}

void Write_rcin_block_12() { T("rc@inn call c@pin"); }

void Write_rcin_core_block_12() {
    Input_and_pattern_12("rc@in");
    T({"\tcall fl@st", "\tgoto i@nt"});
}

void Write_flst_block_12() {
    T({"fl@st movf {GENH},w", "\txorwf {PP1},f"});
    Counter_start();
    const bool maximum = Settings.PULSIN_MAXIMUM > 0;
    Sample_loop("GENH", maximum ? "\tgoto $ + 6" : "\tretlw 0", "\tretlw 0");
    if (maximum) Add_maximum_back("\t", "retlw 0");
}

void Write_counter_block_12() { T("c@ntn call c@pin"); }

void Write_counter_core_block_12() {
    T({"c@nt movwf {GENH}", "\tcall i@bi"});
    // The passes: period x passes a millisecond in PP0:PP2H:PP2.
    const int64_t passes = Counter_window_passes_per_ms(Settings.XTAL);
    // The passes go to m@py as two bytes: 300 would be loaded as 44 in PP3 and 1 in PP3H.
    I("\tmovlw " + std::to_string(passes & 255));
    T("\tmovwf {PP3}");
    if (passes > 255) {
        I("\tmovlw " + std::to_string((passes >> 8) & 255));
        T("\tmovwf {PP3H}");
    } else {
        T("\tclrf {PP3H}");
    }
    T("\tcall m@py");
    Write_count_passes_start("c@ntx");
    // The level is sampled once before the loop, so a pin that is already high does not count as
    // an edge. With mask 4, old level 0 and new level 4 the three logic steps give 4, 4 and 0, and
    // Z lets PP1 count; a fall or a steady level ends at 4. The second skpnz sees Z only when PP1
    // has just wrapped, and then PP1H takes the carry.
    T({"\tmovf {INDF},w", "\tandwf {GENH},w", "\tmovwf {PP3}",
                          // 20 cycles a pass: the new level, an edge when it rose, the count.
                          "{WDT}", "\tmovf {INDF},w", "\tandwf {GENH},w", "\tmovwf {PP3H}", "\txorwf {PP3},w",
                          "\tandwf {PP3H},w", "\txorwf {GENH},w", "\tskpnz", "\tincf {PP1},f", "\tskpnz",
                          "\tincf {PP1H},f", "\tmovf {PP3H},w", "\tmovwf {PP3}"});
    // The 24-bit pass count taken down to 0.
    Write_count_pass_loop_end(Settings.XTAL);
    T("c@ntx goto i@nt");
}

}  // namespace quarlo
