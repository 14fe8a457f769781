#include "library/core14/Long_shift_routines.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Library_emission.h"

namespace quarlo {

namespace {

// ll@sll / ll@slr: PP4 := count; the increment and decrement set the zero
// flag for a count of 0; each pass decrements PP4 ("goto $ - 8" lands on
// the decrement) and leaves when it reaches 0.
void Write_shift32(const char* label, bool left) {
    L(label);
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    T({"\tmovwf {PP4}", "\tincf {PP4},f", "\tdecf {PP4},f", "\tbtfsc {STATUS},2"});
    I("\tgoto i@nt");
    T("\tbcf {STATUS},0");
    if (left)
        T({"\trlf\t{PP2},f", "\trlf\t{PP2H},f", "\trlf\t{PP2HH},f", "\trlf\t{PP2HHH},f"});
    else
        T({"\trrf\t{PP2HHH},f", "\trrf\t{PP2HH},f", "\trrf\t{PP2H},f", "\trrf\t{PP2},f"});
    I("\tgoto $ - 8");
}

// l@sh / r@sh: the body stands before the entry, which counts W down with
// "addlw 255" (carry set while W was at least 1) and runs the body again.
void Write_shift16(const char* label, bool left) {
    T("\tbcf {STATUS},0");
    if (left)
        T({"\trlf {PP0},f", "\trlf {PP0H},f"});
    else
        T({"\trrf {PP0H},f", "\trrf {PP0},f"});
    I(std::string(label) + " addlw 255");
    T("\tbtfsc {STATUS},0");
    I("\tgoto $ - 5");
    T("\tmovf {PP0},w");
    I("\tgoto i@nt");
}

}  // namespace

void Write_left_shift32_block_14() { Write_shift32("ll@sll", true); }
void Write_right_shift32_block_14() { Write_shift32("ll@slr", false); }
void Write_left_shift_block_14() { Write_shift16("l@sh", true); }
void Write_right_shift_block_14() { Write_shift16("r@sh", false); }

}  // namespace quarlo
