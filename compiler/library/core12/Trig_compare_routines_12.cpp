/*
 * Emits sine and cosine over a quarter-wave table, and a 16-bit unsigned comparison whose tail
 * serves five operators. Some blocks run on into the next, so cosine must precede sine, and an
 * operator's byte, word and full entries must follow in that order.
 */
#include "library/core12/Trig_compare_routines_12.h"

#include <cmath>
#include <numbers>
#include <string>

#include "library/common/Library_emission.h"
#include "library/core14/Function_routines.h"
#include "library/core12/Library_writer_12.h"
#include "library/common/Library_file.h"

namespace quarlo {

namespace {

int Compare_mask(const std::string& op) {
    if (op == "e") return 2;
    if (op == "ge") return 3;
    if (op == "gt") return 1;
    if (op == "le") return 6;
    return 4;  // lt
}

}  // namespace

void Write_cos_block_12() {
    Ins12("cos", "movwf {PP0}");
    Ins12("cos@a", "movlw 64");
    // The sum wraps at 256 and enters sin in W.
    Ins12("addwf {PP0},w");
}

void Write_sin_block_12() {
    Ins12("sin", "movwf {PP0}");
    Ins12("sin@a", "movlw 128");
    Ins12("movwf {PP0H}");
    Ins12("movfw {PP0}");
    Ins12("andlw 127");
    Ins12("btfsc {PP0},6");
    // Folds the angle to a table index of 0 to 64: 200 gives 72, then 128 - 72 = 56, and bit 7
    // negates the result.
    Ins12("subwf {PP0H},W");
    Ins12("call si@g");
    Ins12("clrf {PP0H}");
    Ins12("btfsc {PP0},7");
    Ins12("subwf {PP0H},W");
    Ins12("movwf {PP0}");
    Ins12("retlw 0");
    Ins12("si@g", "clrf {STATUS}");
    Ins12("addwf {PCL},f");
    Write_sine_table();
}

void Write_compare_byte_entry_12(const char* op) {
    Ins12(std::string("t@") + op + "b", "clrf {PP0H}");
}

void Write_compare_word_entry_12(const char* op) {
    Ins12(std::string("t@") + op + "w", "clrf {PP1H}");
}

void Write_compare_full_entry_12(const char* op) {
    Ins12(std::string("t@") + op, "movwf {PP1}");
    Ins12("movlw " + std::to_string(Compare_mask(op)));
    Ins12("goto t@st");
}

void Write_compare_tail_12() {
    Ins12("t@st", "movwf {PP4}");
    Ins12("movfw {PP1H}");
    Ins12("subwf {PP0H},w");
    Ins12("skpz");
    Ins12("goto $ + 3");
    Ins12("movfw {PP1}");
    Ins12("subwf {PP0},w");
    // movlw keeps the subtraction's flags: carry means A >= B, zero means equal. 0x0205 against
    // 0x0130 gives 1, which passes the ge mask 3.
    Ins12("movlw 4");
    Ins12("skpnc");
    Ins12("movlw 1");
    Ins12("skpnz");
    Ins12("movlw 2");
    Ins12("andwf {PP4},w");
    // W := 1 with Z clear when the relation holds; i@nt returns 0 with Z set.
    Ins12("skpz");
    Ins12("retlw 1");
    Ins12("goto i@nt");
}

}  // namespace quarlo
