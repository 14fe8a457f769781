/*
 * Emits arithmetic routines for the 12-bit core as assembler text through Ins12, which takes a
 * label and an instruction or an instruction alone. Operands, results and counters share the PP
 * registers. Several blocks have no exit: byte entries run on into word entries, and n@gt into
 * i@pp0, so these must be written directly one after the other. Jumps of the form $ + n count
 * emitted instructions; a line added or dropped inside their span needs a new count.
 */
#include "library/core12/Arithmetic_routines_12.h"

#include <string>

#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_writer_12.h"

namespace quarlo {

// W goes to both bytes, as abs@w then stores it in PP0, so the sign test on PP0H bit 7 works for a
// byte too. For 254 the word negates to 258, whose low byte 2 is the answer.
void Write_abs_byte_block_12() { Ins12("ab@s", "movwf {PP0H}"); }

void Write_abs_word_block_12() {
    Ins12("abs@w", "movwf {PP0}");
    Ins12("abs@p", "btfsc {PP0H},7");
    Ins12("call n@gt");
    Ins12("goto i@nt");
}

void Write_dcd_block_12() {
    Ins12("dc@d", "movwf {PP4}");
    Ins12("call c@bt");
    Ins12("clrf {PP0}");
    Ins12("clrf {PP0H}");
    Ins12("btfss {PP4},3");
    Ins12("movwf {PP0}");
    Ins12("btfsc {PP4},3");
    Ins12("movwf {PP0H}");
    // A bit number from 16 up sets no bit of the word.
    Ins12("movlw 240");
    // Z now tells whether the number is below 16, and movlw leaves Z alone for the test. For 18
    // the AND gives 16, so the mask becomes 0 and both bytes are cleared.
    Ins12("andwf {PP4},w");
    Ins12("movlw 255");
    Ins12("btfss {STATUS},2");
    Ins12("movlw 0");
    Ins12("andwf {PP0},f");
    Ins12("andwf {PP0H},f");
    Ins12("goto i@nt");
}

void Write_ncd_byte_block_12() { Ins12("nc@d", "clrf {PP0H}"); }

void Write_ncd_word_block_12() {
    Ins12("ncd@w", "movwf {PP0}");
    Ins12("ncd@p", "movlw 17");
    Ins12("movwf {PP1}");
    Ins12("movlw (256 -1)");
    // Adding 255 counts down like a decrement but also sets the carry, which the rotation feeds
    // into bit 0. That ends the loop for a value of 0: the fed bit leaves at the 17th pass with
    // PP1 at 0. The value 1 leaves after 16 passes and gives 1.
    Ins12("addwf {PP1},f");
    Ins12("rlf {PP0},f");
    Ins12("rlf {PP0H},f");
    Ins12("skpc");
    Ins12("goto $ - 4");
    Ins12("movfw {PP1}");
    Ins12("movwf {PP0}");
    Ins12("goto i@nt");
}

void Write_max_byte_block_12() { Ins12("max@b", "clrf {PP0H}"); }
void Write_max_word_block_12() { Ins12("max@w", "clrf {PP1H}"); }

void Write_max_block_12() {
    Ins12("ma@x", "call t@lt");
    if (Routine_requested("Max_min_jump_required")) Ins12("goto max@min");
}

void Write_min_byte_block_12() { Ins12("min@b", "clrf {PP0H}"); }
void Write_min_word_block_12() { Ins12("min@w", "clrf {PP1H}"); }
void Write_min_block_12() { Ins12("mi@n", "call t@gt"); }

void Write_max_min_block_12() {
    Ins12("max@min", "skpnz");
    Ins12("goto $ + 5");
    Ins12("movfw {PP1H}");
    Ins12("movwf {PP0H}");
    Ins12("movfw {PP1}");
    Ins12("movwf {PP0}");
    Ins12("movfw {PP0}");
    Ins12("retlw 0");  // "return" on this core; gpasm knows no return for 16F5x parts
}

void Write_sqr_byte_block_12() { Ins12("sq@r", "clrf {PP0H}"); }

// Between passes PP1H:PP1 holds twice the root found so far. If the trial value 2R + 1 fits into
// M, R goes up by 1, else down by 1, which makes it even again. For 9 the last pass has M = 5 and
// R = 5, so R ends at 6 and the final halving gives 3.
void Write_sqr_word_block_12() {
    Ins12("sqr@w", "movwf {PP0}");
    Ins12("sqr@p", "clrf {PP1}");
    Ins12("clrf {PP1H}");
    Ins12("clrf {PP2}");
    Ins12("clrf {PP2H}");
    if (Settings.WATCHDOG != 0) Ins12("clrwdt");
    Ins12("movlw 8");
    Ins12("movwf {PP3}");
    // R := 2R + 1; M := 4M + the next two bits of the value.
    Ins12("setc");
    Ins12("rlf {PP1},f");
    Ins12("rlf {PP1H},f");
    for (int twice = 0; twice < 2; ++twice) {
        Ins12("rlf {PP0},f");
        Ins12("rlf {PP0H},f");
        Ins12("rlf {PP2},f");
        Ins12("rlf {PP2H},f");
    }
    Ins12("movfw {PP1}");
    Ins12("subwf {PP2},w");
    Ins12("movfw {PP1H}");
    Ins12("skpc");
    Ins12("incfsz {PP1H},w");
    Ins12("subwf {PP2H},w");
    Ins12("skpc");
    Ins12("goto $ + 8");
    Ins12("movwf {PP2H}");
    Ins12("movfw {PP1}");
    Ins12("subwf {PP2},f");
    Ins12("incf {PP1},f");
    Ins12("skpnz");
    Ins12("incf {PP1H},f");
    Ins12("goto $ + 5");
    Ins12("movlw 1");
    Ins12("subwf {PP1},f");
    Ins12("skpc");
    Ins12("subwf {PP1H},f");
    Ins12("decfsz {PP3},f");
    Ins12("goto $ - 31");
    Ins12("rrf {PP1H},w");
    Ins12("rrf {PP1},w");
    Ins12("movwf {PP0}");
    Ins12("goto i@nt");
}

// The operands are written by name: the system-variable equates define them.
void Write_random_block_12() {
    Ins12("rn@dm", "movfw PP0H");
    Ins12("iorwf PP0,w");
    Ins12("skpnz");
    Ins12("incf PP0,f");
    Ins12("movlw 128");
    for (const char* bit : {"4", "2", "1"}) {
        Ins12(std::string("btfsc PP0,") + bit);
        Ins12("xorwf PP0H,f");
    }
    // Bit 7 of PP0H has been flipped once for each set bit among 4, 2 and 1 of PP0; this copies it
    // to the carry, which enters at bit 0. From 2 the next value is 5.
    Ins12("rlf PP0H,w");
    Ins12("rlf PP0,f");
    Ins12("rlf PP0H,f");
    Ins12("goto i@nt");
}

// Divides by 10 once more than the digit number in W and leaves the last remainder in PP2: digit 2
// of 1234 takes three divisions, with remainders 4, 3 and 2. The count is in PP3H because the
// division uses PP3.
void Write_dig_block_12() {
    Ins12("dig", "movwf {PP3H}");
    Ins12("incf {PP3H},f");
    Ins12("movlw 10");
    Ins12("d@b", "movwf {PP1}");
    Ins12("clrf {PP1H}");
    Ins12("call d@vd");
    Ins12("decfsz {PP3H},f");
    Ins12("goto $ - 2");
    Ins12("retlw 0");
}

void Write_div32_byte_block_12() { Ins12("dv@32", "clrf {PP1H}"); }

// Exchanges the two words through PP3, which is free until d@vd2 loads it. m@py leaves its high
// word in PP0H:PP0, while the division wants the high word as its starting remainder.
void Write_div32_word_block_12() {
    Ins12("dv@32w", "movwf {PP1}");
    Ins12("dv@32p", "movfw {PP0}");
    Ins12("movwf {PP3}");
    Ins12("movfw {PP2}");
    Ins12("movwf {PP0}");
    Ins12("movfw {PP3}");
    Ins12("movwf {PP2}");
    Ins12("movfw {PP0H}");
    Ins12("movwf {PP3}");
    Ins12("movfw {PP2H}");
    Ins12("movwf {PP0H}");
    Ins12("movfw {PP3}");
    Ins12("movwf {PP2H}");
    Ins12("goto $ + 3");  // d@vd2, past the two clrf lines of d@vd
}

// Restoring division in 16 steps. The remainder M = PP2:PP2H takes the
// dividend's top bit each step; the bit leaving M's top (only possible with
// a preset high part, d@vd2) is kept in PP3 bit 7 and forces the step's
// subtraction, whose 16-bit difference is then exact.
void Write_divide_block_12() {
    Ins12("d@vd", "clrf {PP2H}");
    Ins12("clrf {PP2}");
    Ins12("d@vd2", "movlw 16");
    Ins12("movwf {PP3}");
    Ins12("rlf {PP0H},w");
    Ins12("rlf {PP2},f");
    Ins12("rlf {PP2H},f");
    Ins12("skpnc");
    Ins12("bsf {PP3},7");
    Ins12("movfw {PP1}");
    Ins12("subwf {PP2},f");
    Ins12("movfw {PP1H}");
    Ins12("skpc");
    Ins12("incfsz {PP1H},w");
    Ins12("subwf {PP2H},f");
    Ins12("btfsc {PP3},7");
    Ins12("setc");
    Ins12("bcf {PP3},7");
    Ins12("skpnc");
    Ins12("goto $ + 8");
    Ins12("movfw {PP1}");
    Ins12("addwf {PP2},f");
    Ins12("movfw {PP1H}");
    Ins12("skpnc");
    Ins12("incfsz {PP1H},w");
    Ins12("addwf {PP2H},f");
    // The add-back leaves the carry set, so it is cleared to make this quotient bit 0.
    Ins12("clrc");
    Ins12("rlf {PP0},f");
    Ins12("rlf {PP0H},f");
    Ins12("decfsz {PP3},f");
    Ins12("goto $ - 26");
    Ins12("goto i@nt");
}

void Write_multiply_block_12() {
    Ins12("m@py", "movlw 16");
    Ins12("movwf {PP4}");
    Ins12("clrf {PP0H}");
    Ins12("clrf {PP0}");
    Ins12("rrf {PP3H},f");
    Ins12("rrf {PP3},f");
    Ins12("skpc");
    Ins12("goto $ + 7");
    Ins12("movfw {PP1}");
    Ins12("addwf {PP0},f");
    Ins12("movfw {PP1H}");
    Ins12("skpnc");
    Ins12("incfsz {PP1H},w");
    Ins12("addwf {PP0H},f");
    Ins12("rrf {PP0H},f");
    Ins12("rrf {PP0},f");
    Ins12("rrf {PP2H},f");
    Ins12("rrf {PP2},f");
    Ins12("decfsz {PP4},f");
    Ins12("goto $ - 15");
    Ins12("goto i@nt");
}

void Write_reverse_block_12() {
    Ins12("r@bs", "movwf PP4");
    Ins12("incf {PP4},f");
    Ins12("clrf {PP1}");
    Ins12("clrf {PP1H}");
    Ins12("goto $ + 6");
    // Zeros enter the source: a count above 16 shifts the result on.
    Ins12("clrc");
    Ins12("rrf {PP0H},f");
    Ins12("rrf {PP0},f");
    Ins12("rlf {PP1},f");
    Ins12("rlf {PP1H},f");
    Ins12("decfsz {PP4},f");
    Ins12("goto $ - 6");
    Ins12("movfw {PP1H}");
    Ins12("movwf {PP0H}");
    Ins12("movfw {PP1}");
    Ins12("movwf {PP0}");
    Ins12("goto i@nt");
}

namespace {

void Shift_block(const char* label, bool left) {
    Ins12(label, "movwf {PP2}");
    // One is added because the loop is entered at its decfsz: a count of 0 shifts nothing, and 255
    // wraps to 0 yet still makes 255 passes.
    Ins12("incf {PP2},f");
    Ins12("goto $ + 4");
    Ins12("clrc");
    if (left) {
        Ins12("rlf {PP0},f");
        Ins12("rlf {PP0H},f");
    } else {
        Ins12("rrf {PP0H},f");
        Ins12("rrf {PP0},f");
    }
    Ins12("decfsz {PP2},f");
    Ins12("goto $ - 4");
    Ins12("goto i@nt");
}

}  // namespace

void Write_left_shift_block_12() { Shift_block("l@sh", true); }
void Write_right_shift_block_12() { Shift_block("r@sh", false); }

// Complements the word and runs on into i@pp0 for the + 1: 5 becomes 65530 and then 65531.
void Write_negate_block_12() {
    Ins12("n@gt", "comf {PP0},f");
    Ins12("comf {PP0H},f");
}

void Write_inc_pp0_block_12() {
    Ins12("i@pp0", "incf {PP0},f");
    Ins12("skpnz");
    Ins12("incf {PP0H},f");
    Ins12("retlw 0");
}

}  // namespace quarlo
