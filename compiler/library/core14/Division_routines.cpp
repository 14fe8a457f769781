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
void Negate_dword(const char* const x[4]) {
    T("\tbcf {STATUS},0");
    I("\tmovlw 255");
    I("\taddwf " + R(x[0]) + ",f");
    I("\tcomf " + R(x[0]) + ",f");
    for (int i = 1; i < 4; ++i) {
        T("\tbtfss {STATUS},0");
        I("\taddwf " + R(x[i]) + ",f");
        I("\tcomf " + R(x[i]) + ",f");
    }
}

// a := a - b over four bytes, the borrow carried up (an incfsz into W
// whose skip leaves out a subtraction of 256).
void Subtract_dword(const char* const a[4], const char* const b[4]) {
    I("\tmovf " + R(b[0]) + ",w");
    I("\tsubwf " + R(a[0]) + ",f");
    for (int i = 1; i < 4; ++i) {
        I("\tmovf " + R(b[i]) + ",w");
        T("\tbtfss {STATUS},0");
        I("\tincfsz " + R(b[i]) + ",w");
        I("\tsubwf " + R(a[i]) + ",f");
    }
}

void Write_signed_long_divide() {
    L("l@div");
    T("l@mod\tclrf {PP3}");
    T("\tbtfss {PP0HHH},7");
    I("\tgoto chk@vis");
    Negate_dword(Dividend);
    I("\tmovlw 192");
    T("\tmovwf {PP3}");
    T("chk@vis\tmovf {PP2HHH},w");
    I("\tandlw 128");
    T("\txorwf {PP3},f");
    T("\tbtfss {PP2HHH},7");
    I("\tgoto do@ldiv");
    Negate_dword(Divisor);
    I("do@ldiv\tclrf " + R(Quotient[0]));
    for (int i = 1; i < 4; ++i) I("\tclrf " + R(Quotient[i]));
    I("\tmovf " + R(Divisor[0]) + ",w");
    for (int i = 1; i < 4; ++i) I("\tiorwf " + R(Divisor[i]) + ",w");
    T("\tbtfsc {STATUS},2");
    I("\tgoto ret@zero");
    I("\tmovlw 192");
    T("\tandwf {PP3},f");
    I("\tgoto s@lop1");
    // The divisor moves up until its top bit is set; PP3 counts the rounds.
    T("s@loop\tbcf {STATUS},0");
    for (int i = 0; i < 4; ++i) I("\trlf " + R(Divisor[i]) + ",f");
    T("\tincf {PP3},f");
    T("s@lop1\tbtfss {PP2HHH},7");
    I("\tgoto s@loop");
    T("\tincf {PP3},f");
    T("d@loop\tbcf {STATUS},0");
    for (int i = 0; i < 4; ++i) I("\trlf " + R(Quotient[i]) + ",f");
    for (int i = 3; i >= 1; --i) {
        I("\tmovf " + R(Divisor[i]) + ",w");
        I("\tsubwf " + R(Dividend[i]) + ",w");
        T("\tbtfss {STATUS},2");
        I("\tgoto tes@ted");
    }
    I("\tmovf " + R(Divisor[0]) + ",w");
    I("\tsubwf " + R(Dividend[0]) + ",w");
    T("tes@ted\tbtfss {STATUS},0");
    I("\tgoto next@one");
    T("\tbsf {PPZ},0");
    Subtract_dword(Dividend, Divisor);
    T("next@one\tbcf {STATUS},0");
    for (int i = 3; i >= 0; --i) I("\trrf " + R(Divisor[i]) + ",f");
    T("\tdecf {PP3},f");
    T("\tmovf {PP3},w");
    I("\tandlw 63");
    T("\tbtfss {STATUS},2");
    I("\tgoto d@loop");
    // The remainder takes the dividend's sign, the quotient the sign of
    // the operands' product.
    T("\tbtfss {PP3},6");
    I("\tgoto neg@quot");
    Negate_dword(Dividend);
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
    T("\tbtfss {PP3},7");
    I("\tgoto i@nt");
    Negate_dword(Dividend);
    I("\tgoto i@nt");
    I("ret@zero\tclrf " + R(Dividend[0]));
    for (int i = 1; i < 4; ++i) I("\tclrf " + R(Dividend[i]));
    I("\tgoto i@nt");
}

}  // namespace

void Write_dig_block_14() {
    T({"dig\taddlw 1",
       "\tmovwf {PP3H}",
       "\tmovlw 10",
       "d@b\tmovwf {PP1}",
       "\tclrf {PP1H}",
       "\tcall d@vd",
       "\tdecfsz {PP3H},f",
       "\tgoto $ - 2",
       "\tmovf {PP2},w",
       "\tgoto i@nt"});
}

void Write_long_divide_block_14() {
    if (Settings.SIGNED_DWORD_TERMS != 0) {
        Write_signed_long_divide();
        return;
    }
    const std::string path = Library.Inc_path + "DIV32_SRC.INC";
    if (!File_exists(path)) {
        Library_file_failure("Cannot find DIV32_SRC.INC file. Make sure it's in the INC folder");
        return;
    }
    L("\t#include \"" + path + "\"");
    Add_library_words(Div32_source_words);
}

void Write_div32_byte_block_14() { T("dv@32\tclrf {PP1H}"); }

void Write_div32_word_block_14() {
    T({"dv@32w\tmovwf {PP1}",
       // PP0H:PP0 (the high word) and PP2H:PP2 (the low word) change places.
       "dv@32p\tmovf {PP0},w",
       "\tmovwf {PP3}",
       "\tmovf {PP2},w",
       "\tmovwf {PP0}",
       "\tmovf {PP3},w",
       "\tmovwf {PP2}",
       "\tmovf {PP0H},w",
       "\tmovwf {PP3}",
       "\tmovf {PP2H},w",
       "\tmovwf {PP0H}",
       "\tmovf {PP3},w",
       "\tmovwf {PP2H}",
       "\tgoto $ + 3"});
}

void Write_divide_block_14() {
    T({"d@vd\tclrf {PP2H}",
       "\tclrf {PP2}",
       "d@vd2\tmovlw 16",
       "\tmovwf {PP3}",
       // The next dividend bit enters the remainder; the bit that leaves its
       // top forces the subtraction.
       "d@vdl\trlf {PP0H},w",
       "\trlf {PP2},f",
       "\trlf {PP2H},f",
       "\tbtfsc {STATUS},0",
       "\tgoto d@vds",
       // Remainder below the divisor? (carry = no borrow; W discarded)
       "\tmovf {PP1},w",
       "\tsubwf {PP2},w",
       "\tmovf {PP1H},w",
       "\tbtfss {STATUS},0",
       "\tincfsz {PP1H},w",
       "\tsubwf {PP2H},w",
       "\tbtfss {STATUS},0",
       "\tgoto d@vdn",
       "d@vds\tmovf {PP1},w",
       "\tsubwf {PP2},f",
       "\tmovf {PP1H},w",
       "\tbtfss {STATUS},0",
       "\tincfsz {PP1H},w",
       "\tsubwf {PP2H},f",
       "\tbsf {STATUS},0",
       // The quotient bit enters at bit 0 while the dividend moves up.
       "d@vdn\trlf {PP0},f",
       "\trlf {PP0H},f",
       "\tdecfsz {PP3},f",
       "\tgoto d@vdl",
       "\tmovf {PP0},w",
       "\tgoto i@nt"});
}

}  // namespace quarlo
