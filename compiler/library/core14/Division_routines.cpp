#include "library/core14/Division_routines.h"

#include <string>

#include "source/File_paths.h"
#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

namespace {

const char* const Dividend[4] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};
const char* const Divisor[4] = {"PP2", "PP2H", "PP2HH", "PP2HHH"};
const char* const Quotient[4] = {"PPZ", "PPZH", "PPZHH", "PPZHHH"};

// x := -x for the four bytes: one subtracted (255 added, the borrow
// passed up by adding to a byte only when the byte below borrowed), then
// every byte complemented.
void Negate_dword(const std::string& S, const char* const x[4]) {
    I("\tbcf " + S + ",0");
    I("\tmovlw 255");
    I("\taddwf " + R(x[0]) + ",f");
    I("\tcomf " + R(x[0]) + ",f");
    for (int i = 1; i < 4; ++i) {
        I("\tbtfss " + S + ",0");
        I("\taddwf " + R(x[i]) + ",f");
        I("\tcomf " + R(x[i]) + ",f");
    }
}

// a := a - b over four bytes, the borrow carried up (an incfsz into W
// whose skip leaves out a subtraction of 256).
void Subtract_dword(const std::string& S, const char* const a[4], const char* const b[4]) {
    I("\tmovf " + R(b[0]) + ",w");
    I("\tsubwf " + R(a[0]) + ",f");
    for (int i = 1; i < 4; ++i) {
        I("\tmovf " + R(b[i]) + ",w");
        I("\tbtfss " + S + ",0");
        I("\tincfsz " + R(b[i]) + ",w");
        I("\tsubwf " + R(a[i]) + ",f");
    }
}

void Write_signed_long_divide() {
    const std::string S = R("STATUS");
    const std::string P3 = R("PP3");
    L("l@div");
    I("l@mod\tclrf " + P3);
    T("\tbtfss {PP0HHH},7");
    I("\tgoto chk@vis");
    Negate_dword(S, Dividend);
    I("\tmovlw 192");
    I("\tmovwf " + P3);
    T("chk@vis\tmovf {PP2HHH},w");
    I("\tandlw 128");
    I("\txorwf " + P3 + ",f");
    T("\tbtfss {PP2HHH},7");
    I("\tgoto do@ldiv");
    Negate_dword(S, Divisor);
    I("do@ldiv\tclrf " + R(Quotient[0]));
    for (int i = 1; i < 4; ++i) I("\tclrf " + R(Quotient[i]));
    I("\tmovf " + R(Divisor[0]) + ",w");
    for (int i = 1; i < 4; ++i) I("\tiorwf " + R(Divisor[i]) + ",w");
    I("\tbtfsc " + S + ",2");
    I("\tgoto ret@zero");
    I("\tmovlw 192");
    I("\tandwf " + P3 + ",f");
    I("\tgoto s@lop1");
    // The divisor moves up until its top bit is set; PP3 counts the rounds.
    I("s@loop\tbcf " + S + ",0");
    for (int i = 0; i < 4; ++i) I("\trlf " + R(Divisor[i]) + ",f");
    I("\tincf " + P3 + ",f");
    T("s@lop1\tbtfss {PP2HHH},7");
    I("\tgoto s@loop");
    I("\tincf " + P3 + ",f");
    I("d@loop\tbcf " + S + ",0");
    for (int i = 0; i < 4; ++i) I("\trlf " + R(Quotient[i]) + ",f");
    for (int i = 3; i >= 1; --i) {
        I("\tmovf " + R(Divisor[i]) + ",w");
        I("\tsubwf " + R(Dividend[i]) + ",w");
        I("\tbtfss " + S + ",2");
        I("\tgoto tes@ted");
    }
    I("\tmovf " + R(Divisor[0]) + ",w");
    I("\tsubwf " + R(Dividend[0]) + ",w");
    I("tes@ted\tbtfss " + S + ",0");
    I("\tgoto next@one");
    I("\tbsf " + R(Quotient[0]) + ",0");
    Subtract_dword(S, Dividend, Divisor);
    I("next@one\tbcf " + S + ",0");
    for (int i = 3; i >= 0; --i) I("\trrf " + R(Divisor[i]) + ",f");
    I("\tdecf " + P3 + ",f");
    I("\tmovf " + P3 + ",w");
    I("\tandlw 63");
    I("\tbtfss " + S + ",2");
    I("\tgoto d@loop");
    // The remainder takes the dividend's sign, the quotient the sign of
    // the operands' product.
    I("\tbtfss " + P3 + ",6");
    I("\tgoto neg@quot");
    Negate_dword(S, Dividend);
    I("neg@quot\tmovf " + R(Dividend[0]) + ",w");
    I("\tmovwf " + R(Divisor[0]));
    for (int i = 1; i < 4; ++i) {
        I("\tmovf " + R(Dividend[i]) + ",w");
        I("\tmovwf " + R(Divisor[i]));
    }
    for (int i = 0; i < 4; ++i) {
        I("\tmovf " + R(Quotient[i]) + ",w");
        I("\tmovwf " + R(Dividend[i]));
    }
    I("\tbtfss " + P3 + ",7");
    I("\tgoto i@nt");
    Negate_dword(S, Dividend);
    I("\tgoto i@nt");
    I("ret@zero\tclrf " + R(Dividend[0]));
    for (int i = 1; i < 4; ++i) I("\tclrf " + R(Dividend[i]));
    I("\tgoto i@nt");
}

}  // namespace

void Write_dig_block_14() {
    const std::string P1 = R("PP1"), P3H = R("PP3H");
    I("dig\taddlw 1");
    I("\tmovwf " + P3H);
    I("\tmovlw 10");
    I("d@b\tmovwf " + P1);
    T("\tclrf {PP1H}");
    I("\tcall d@vd");
    I("\tdecfsz " + P3H + ",f");
    I("\tgoto $ - 2");
    T("\tmovf {PP2},w");
    I("\tgoto i@nt");
}

void Write_long_divide_block_14() {
    if (Settings.SIGNED_DWORD_TERMS != 0) {
        Write_signed_long_divide();
        return;
    }
    const std::string path = Library.Inc_path + "DIV32_SRC.INC";
    if (!File_exists(path)) {
        Library_failure("Cannot find DIV32_SRC.INC file. Make sure it's in the INC folder");
        return;
    }
    L("\t#include \"" + path + "\"");
    Add_library_words(Div32_source_words);
}

void Write_div32_byte_block_14() { T("dv@32\tclrf {PP1H}"); }

void Write_div32_word_block_14() {
    const std::string P3 = R("PP3");
    T("dv@32w\tmovwf {PP1}");
    // PP0H:PP0 (the high word) and PP2H:PP2 (the low word) change places.
    T("dv@32p\tmovf {PP0},w");
    I("\tmovwf " + P3);
    T("\tmovf {PP2},w");
    T("\tmovwf {PP0}");
    I("\tmovf " + P3 + ",w");
    T("\tmovwf {PP2}");
    T("\tmovf {PP0H},w");
    I("\tmovwf " + P3);
    T("\tmovf {PP2H},w");
    T("\tmovwf {PP0H}");
    I("\tmovf " + P3 + ",w");
    T("\tmovwf {PP2H}");
    I("\tgoto $ + 3");
}

void Write_divide_block_14() {
    const std::string S = R("STATUS");
    const std::string P0 = R("PP0"), P0H = R("PP0H"), P1 = R("PP1"), P1H = R("PP1H"), P2 = R("PP2"),
                      P2H = R("PP2H"), P3 = R("PP3");
    I("d@vd\tclrf " + P2H);
    I("\tclrf " + P2);
    I("d@vd2\tmovlw 16");
    I("\tmovwf " + P3);
    // The next dividend bit enters the remainder; the bit that leaves its
    // top forces the subtraction.
    I("d@vdl\trlf " + P0H + ",w");
    I("\trlf " + P2 + ",f");
    I("\trlf " + P2H + ",f");
    I("\tbtfsc " + S + ",0");
    I("\tgoto d@vds");
    // Remainder below the divisor? (carry = no borrow; W discarded)
    Subtract_word_14(S, P2, P2H, P1, P1H, ",w");
    I("\tbtfss " + S + ",0");
    I("\tgoto d@vdn");
    I("d@vds\tmovf " + P1 + ",w");
    I("\tsubwf " + P2 + ",f");
    I("\tmovf " + P1H + ",w");
    I("\tbtfss " + S + ",0");
    I("\tincfsz " + P1H + ",w");
    I("\tsubwf " + P2H + ",f");
    I("\tbsf " + S + ",0");
    // The quotient bit enters at bit 0 while the dividend moves up.
    I("d@vdn\trlf " + P0 + ",f");
    I("\trlf " + P0H + ",f");
    I("\tdecfsz " + P3 + ",f");
    I("\tgoto d@vdl");
    I("\tmovf " + P0 + ",w");
    I("\tgoto i@nt");
}

}  // namespace quarlo
