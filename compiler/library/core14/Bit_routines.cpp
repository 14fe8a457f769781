#include "library/core14/Bit_routines.h"

#include <string>

#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

void Write_reverse32_block_14() {
    const std::string S = R("STATUS");
    const char* const result[4] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};
    I("r@bs32\tclrf " + R(result[0]));
    for (int i = 1; i < 4; ++i) I("\tclrf " + R(result[i]));
    I("\tgoto rb@t32");
    // The lowest source bit leaves into the carry and enters the result at
    // bit 0; zeros enter the source, so a count above 32 shifts the result
    // on instead of bringing bits round again.
    I("rb@l32\tbcf " + S + ",0");
    T("\trrf {PP2HHH},f");
    T("\trrf {PP2HH},f");
    T("\trrf {PP2H},f");
    T("\trrf {PP2},f");
    for (int i = 0; i < 4; ++i) I("\trlf " + R(result[i]) + ",f");
    // W counts down; the carry is set while W was at least 1.
    I("rb@t32\taddlw 255");
    I("\tbtfsc " + S + ",0");
    I("\tgoto rb@l32");
    T("\tmovf {PP0},w");
    I("\tgoto i@nt");
}

void Write_reverse_block_14() {
    const std::string S = R("STATUS");
    const std::string P0 = R("PP0"), P0H = R("PP0H"), P1 = R("PP1"), P1H = R("PP1H");
    I("r@bs\tclrf " + P1);
    I("\tclrf " + P1H);
    I("\tgoto rb@t");
    // Zeros enter the source: a count above 16 shifts the result on.
    I("rb@l\tbcf " + S + ",0");
    I("\trrf " + P0H + ",f");
    I("\trrf " + P0 + ",f");
    I("\trlf " + P1 + ",f");
    I("\trlf " + P1H + ",f");
    I("rb@t\taddlw 255");
    I("\tbtfsc " + S + ",0");
    I("\tgoto rb@l");
    I("\tmovf " + P1H + ",w");
    I("\tmovwf " + P0H);
    I("\tmovf " + P1 + ",w");
    I("\tmovwf " + P0);
    I("\tgoto i@nt");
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

void Write_dcd_block_14() {
    const std::string P4 = R("PP4");
    I("dc@d\tmovwf " + P4);
    I("\tcall c@bt");
    T("\tclrf {PP0}");
    T("\tclrf {PP0H}");
    I("\tbtfss " + P4 + ",3");
    T("\tmovwf {PP0}");
    I("\tbtfsc " + P4 + ",3");
    T("\tmovwf {PP0H}");
    T("\tmovf {PP0},w");
    I("\tgoto i@nt");
}

// FSR on the variable's low byte, W = n, carry clear: FSR moves to byte
// n / 8, PP4 := the mask of bit n AND 7, W := that byte AND the mask.
void Write_abit_block_14() {
    const std::string P0 = R("PP0"), P4 = R("PP4");
    I("a@bit\tmovwf " + P4);
    I("\tandlw 248");
    I("\tmovwf " + P0);
    I("\trrf " + P0 + ",f");
    I("\trrf " + P0 + ",f");
    I("\trrf " + P0 + ",w");
    T("\taddwf {FSR},f");
    I("\tcall c@bt");
    I("\tmovwf " + P4);
    T("\tandwf {INDF},w");
    I("\tgoto i@nt");
}

// The masked bit of the byte at FSR := the carry; only that bit can differ
// between the byte and the value xored in.
void Write_c2fb_block_14() {
    const std::string P4 = R("PP4"), INDF = R("INDF");
    I("c2@fb\tmovf " + P4 + ",w");
    T("\tbtfss {STATUS},0");
    I("\tclrw");
    I("\txorwf " + INDF + ",w");
    I("\tandwf " + P4 + ",w");
    I("\txorwf " + INDF + ",f");
    I("\tgoto i@nt");
}

void Write_ncd_byte_block_14() { T("nc@d\tclrf {PP0H}"); }

void Write_ncd_word_block_14() {
    const std::string S = R("STATUS");
    T("ncd@w\tmovwf {PP0}");
    I("ncd@p\tmovlw 17");
    // W counts down while the value moves up until a set bit leaves PP0H.
    I("nc@lp\taddlw 255");
    T("\trlf {PP0},f");
    T("\trlf {PP0H},f");
    I("\tbtfss " + S + ",0");
    I("\tgoto nc@lp");
    T("\tmovwf {PP0}");
    I("\tgoto i@nt");
}

}  // namespace quarlo
