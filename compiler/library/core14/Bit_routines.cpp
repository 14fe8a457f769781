#include "library/core14/Bit_routines.h"

#include <string>

#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

void Write_reverse32_block_14() {
    const char* const result[4] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};
    I("r@bs32\tclrf " + R(result[0]));
    for (int i = 1; i < 4; ++i) I("\tclrf " + R(result[i]));
    I("\tgoto rb@t32");
    // The lowest source bit leaves into the carry and enters the result at
    // bit 0; zeros enter the source, so a count above 32 shifts the result
    // on instead of bringing bits round again.
    T({"rb@l32\tbcf {STATUS},0",
       "\trrf {PP2HHH},f",
       "\trrf {PP2HH},f",
       "\trrf {PP2H},f",
       "\trrf {PP2},f"});
    for (int i = 0; i < 4; ++i) I("\trlf " + R(result[i]) + ",f");
    // W counts down; the carry is set while W was at least 1.
    T({"rb@t32\taddlw 255",
       "\tbtfsc {STATUS},0",
       "\tgoto rb@l32",
       "\tmovf {PP0},w",
       "\tgoto i@nt"});
}

void Write_reverse_block_14() {
    T({"r@bs\tclrf {PP1}",
       "\tclrf {PP1H}",
       "\tgoto rb@t",
       // Zeros enter the source: a count above 16 shifts the result on.
       "rb@l\tbcf {STATUS},0",
       "\trrf {PP0H},f",
       "\trrf {PP0},f",
       "\trlf {PP1},f",
       "\trlf {PP1H},f",
       "rb@t\taddlw 255",
       "\tbtfsc {STATUS},0",
       "\tgoto rb@l",
       "\tmovf {PP1H},w",
       "\tmovwf {PP0H}",
       "\tmovf {PP1},w",
       "\tmovwf {PP0}",
       "\tgoto i@nt"});
}

void Write_abs32_block_14() {
    T("abs@w32\tmovwf {PP0}");
    T("abs@p32\tbtfsc {PP0HHH},7");
    I("\tcall n@gt32");
    T("\tmovf {PP0},w");
    I("\tgoto i@nt");
}

void Write_abs_byte_block_14() { T("ab@s\tmovwf {PP0H}"); }

void Write_abs_word_block_14() {
    T("abs@w\tmovwf {PP0}");
    T("abs@p\tbtfsc {PP0H},7");
    I("\tcall n@gt");
    T("\tmovf {PP0},w");
    I("\tgoto i@nt");
}

void Write_negate32_block_14() {
    const char* const x[4] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};
    I("n@gt32\tcomf " + R(x[0]) + ",f");
    for (int i = 1; i < 4; ++i) I("\tcomf " + R(x[i]) + ",f");
    // Plus one: each byte above is incremented only when all below became 0.
    for (int i = 0; i < 3; ++i) {
        I("\tincfsz " + R(x[i]) + ",f");
        I("\treturn");
    }
    I("\tincf " + R(x[3]) + ",f");
    I("\treturn");
}

void Write_negate_block_14() {
    T("n@gt\tcomf {PP0},f");
    T("\tcomf {PP0H},f");
}

void Write_inc_pp0_block_14() {
    T("i@pp0\tincf {PP0},f");
    T("\tbtfsc {STATUS},2");
    T("\tincf {PP0H},f");
    I("\treturn");
}

// A bit number from 16 up sets no bit of the word: the mask of n & 7 is
// put in place, then kept (AND 255) or cleared (AND 0) by n's upper bits.
void Write_dcd_block_14() {
    T({"dc@d\tmovwf {PP4}",
       "\tcall c@bt",
       "\tclrf {PP0}",
       "\tclrf {PP0H}",
       "\tbtfss {PP4},3",
       "\tmovwf {PP0}",
       "\tbtfsc {PP4},3",
       "\tmovwf {PP0H}",
       "\tmovlw 240",
       "\tandwf {PP4},w",
       "\tmovlw 255",
       "\tbtfss {STATUS},2",
       "\tmovlw 0",
       "\tandwf {PP0},f",
       "\tandwf {PP0H},f",
       "\tmovf {PP0},w",
       "\tgoto i@nt"});
}

// FSR on the variable's low byte, W = n, carry clear: FSR moves to byte
// n / 8, PP4 := the mask of bit n AND 7, W := that byte AND the mask.
void Write_abit_block_14() {
    T({"a@bit\tmovwf {PP4}",
       "\tandlw 248",
       "\tmovwf {PP0}",
       "\trrf {PP0},f",
       "\trrf {PP0},f",
       "\trrf {PP0},w",
       "\taddwf {FSR},f",
       "\tcall c@bt",
       "\tmovwf {PP4}",
       "\tandwf {INDF},w",
       "\tgoto i@nt"});
}

// The masked bit of the byte at FSR := the carry; only that bit can differ
// between the byte and the value xored in.
void Write_c2fb_block_14() {
    T({"c2@fb\tmovf {PP4},w",
       "\tbtfss {STATUS},0",
       "\tclrw",
       "\txorwf {INDF},w",
       "\tandwf {PP4},w",
       "\txorwf {INDF},f",
       "\tgoto i@nt"});
}

void Write_ncd_byte_block_14() { T("nc@d\tclrf {PP0H}"); }

void Write_ncd_word_block_14() {
    T({"ncd@w\tmovwf {PP0}",
       "ncd@p\tmovlw 17",
       // W counts down while the value moves up until a set bit leaves PP0H.
       "nc@lp\taddlw 255",
       "\trlf {PP0},f",
       "\trlf {PP0H},f",
       "\tbtfss {STATUS},0",
       "\tgoto nc@lp",
       "\tmovwf {PP0}",
       "\tgoto i@nt"});
}

}  // namespace quarlo
