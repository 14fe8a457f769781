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
    const std::string S = Library_register("STATUS");
    const std::string P4 = Library_register("PP4");
    const std::string b[4] = {Library_register("PP2"), Library_register("PP2H"), Library_register("PP2HH"),
                              Library_register("PP2HHH")};
    L(label);
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    I("\tmovwf " + P4);
    I("\tincf " + P4 + ",f");
    I("\tdecf " + P4 + ",f");
    I("\tbtfsc " + S + ",2");
    I("\tgoto i@nt");
    I("\tbcf " + S + ",0");
    if (left) {
        for (int i = 0; i < 4; ++i) I("\trlf\t" + b[i] + ",f");
    } else {
        for (int i = 3; i >= 0; --i) I("\trrf\t" + b[i] + ",f");
    }
    I("\tgoto $ - 8");
}

// l@sh / r@sh: the body stands before the entry, which counts W down with
// "addlw 255" (carry set while W was at least 1) and runs the body again.
void Write_shift16(const char* label, bool left) {
    const std::string S = Library_register("STATUS");
    const std::string lo = Library_register("PP0");
    const std::string hi = Library_register("PP0H");
    I("\tbcf " + S + ",0");
    if (left) {
        I("\trlf " + lo + ",f");
        I("\trlf " + hi + ",f");
    } else {
        I("\trrf " + hi + ",f");
        I("\trrf " + lo + ",f");
    }
    I(std::string(label) + " addlw 255");
    I("\tbtfsc " + S + ",0");
    I("\tgoto $ - 5");
    I("\tmovf " + lo + ",w");
    I("\tgoto i@nt");
}

}  // namespace

void Write_left_shift32_block_14() { Write_shift32("ll@sll", true); }
void Write_right_shift32_block_14() { Write_shift32("ll@slr", false); }
void Write_left_shift_block_14() { Write_shift16("l@sh", true); }
void Write_right_shift_block_14() { Write_shift16("r@sh", false); }

}  // namespace quarlo
