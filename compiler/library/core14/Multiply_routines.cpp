#include "library/core14/Multiply_routines.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

namespace {

// target := target + source (registers by name) with the carry of the byte
// below: W := source, or source + 1 when the carry is set (an incfsz whose
// skip leaves out the addition when source + 1 wraps to 0; the carry then
// stays set, as the sum requires).
void Add_with_carry(const std::string& source, const std::string& target) {
    T({"\tmovf {" + source + "},w",
       "\tbtfsc {STATUS},0",
       "\tincfsz {" + source + "},w",
       "\taddwf {" + target + "},f"});
}

// The 32-bit addend (a, aH, aHH, aHHH) added into the sum (s ..).
void Add_dword(const std::string& a, const std::string& s) {
    T({"\tmovf {" + a + "},w",
       "\taddwf {" + s + "},f"});
    Add_with_carry(a + "H", s + "H");
    Add_with_carry(a + "HH", s + "HH");
    Add_with_carry(a + "HHH", s + "HHH");
}

void Write_long_multiply_signed() {
    const char* const from[4] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};
    const char* const work[4] = {"PPZ", "PPZH", "PPZHH", "PPZHHH"};
    const char* const addend[4] = {"PP2", "PP2H", "PP2HH", "PP2HHH"};
    // The multiplier moves to PPZ..; PP0.. becomes the sum.
    for (int i = 0; i < 4; ++i) {
        I(std::string(i == 0 ? "al@mul" : "") + "\tmovf " + R(from[i]) + ",w");
        I("\tmovwf " + R(work[i]));
    }
    for (int i = 0; i < 4; ++i) I("\tclrf " + R(from[i]));
    T("m@loopm\tbcf {STATUS},0");
    for (int i = 3; i >= 0; --i) I("\trrf " + R(work[i]) + ",f");
    T("\tbtfss {STATUS},0");
    I("\tgoto m@lop1");
    Add_dword("PP2", "PP0");
    // No multiplier bit left: done.
    I("m@lop1\tmovf " + R(work[0]) + ",w");
    for (int i = 1; i < 4; ++i) I("\tiorwf " + R(work[i]) + ",w");
    T("\tbtfsc {STATUS},2");
    I("\tgoto i@nt");
    T("\tbcf {STATUS},0");
    for (int i = 0; i < 4; ++i) I("\trlf " + R(addend[i]) + ",f");
    I("\tgoto m@loopm");
}

void Write_long_multiply_unsigned() {
    const char* const low[4] = {"PP0", "PP0H", "PP0HH", "PP0HHH"};
    const char* const high[4] = {"PPZ", "PPZH", "PPZHH", "PPZHHH"};
    for (int i = 0; i < 4; ++i)
        I(std::string(i == 0 ? "al@mul" : "") + "\tclrf " + R(high[i]));
    I("\tmovlw 33");
    T("\tmovwf {PP3}");
    // Each round: the lowest multiplier bit leaves PP0 into the carry while
    // the bit below the high half enters PP0HHH.
    for (int i = 3; i >= 0; --i)
        I(std::string(i == 3 ? "mul32@1" : "") + "\trrf " + R(low[i]) + ",f");
    T("\tdecfsz {PP3},f");
    I("\tgoto $ + 2");
    I("\tgoto i@nt");
    T("\tbtfss {STATUS},0");
    I("\tgoto mul32@2");
    Add_dword("PP2", "PPZ");
    for (int i = 3; i >= 0; --i)
        I(std::string(i == 3 ? "mul32@2" : "") + "\trrf " + R(high[i]) + ",f");
    I("\tgoto mul32@1");
}

}  // namespace

void Write_multiply_block_14() {
    T({"m@py\tmovlw 16",
       "\tmovwf {PP6H}",
       "\tclrf {PP0H}",
       "\tclrf {PP0}",
       // Round: the lowest multiplier bit into the carry.
       "\trrf {PP3H},f",
       "\trrf {PP3},f",
       "\tbtfss {STATUS},0",
       "\tgoto $ + 7",
       // PP0H:PP0 += PP1H:PP1; the carry out of PP0H is the seventeenth bit.
       "\tmovf {PP1},w",
       "\taddwf {PP0},f"});
    Add_with_carry("PP1H", "PP0H");
    // The 32-bit accumulator one bit down, the seventeenth bit on top.
    T({"\trrf {PP0H},f",
       "\trrf {PP0},f",
       "\trrf {PP2H},f",
       "\trrf {PP2},f",
       "\tdecfsz {PP6H},f",
       "\tgoto $ - 15",
       "\tmovf {PP2},w",
       "\tgoto i@nt"});
}

void Write_long_multiply_block_14() {
    if (Settings.SIGNED_DWORD_TERMS != 0) Write_long_multiply_signed();
    else Write_long_multiply_unsigned();
}

}  // namespace quarlo
