#include "library/core14/Long_shift_routines.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"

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
    Library_line(label);
    if (Settings.WATCHDOG != 0) Library_instruction("\tclrwdt");
    Library_instruction("\tmovwf " + P4);
    Library_instruction("\tincf " + P4 + ",f");
    Library_instruction("\tdecf " + P4 + ",f");
    Library_instruction("\tbtfsc " + S + ",2");
    Library_instruction("\tgoto i@nt");
    Library_instruction("\tbcf " + S + ",0");
    if (left) {
        for (int i = 0; i < 4; ++i) Library_instruction("\trlf\t" + b[i] + ",f");
    } else {
        for (int i = 3; i >= 0; --i) Library_instruction("\trrf\t" + b[i] + ",f");
    }
    Library_instruction("\tgoto $ - 8");
}

// l@sh / r@sh: the body stands before the entry, which counts W down with
// "addlw 255" (carry set while W was at least 1) and runs the body again.
void Write_shift16(const char* label, bool left) {
    const std::string S = Library_register("STATUS");
    const std::string lo = Library_register("PP0");
    const std::string hi = Library_register("PP0H");
    Library_instruction("\tbcf " + S + ",0");
    if (left) {
        Library_instruction("\trlf " + lo + ",f");
        Library_instruction("\trlf " + hi + ",f");
    } else {
        Library_instruction("\trrf " + hi + ",f");
        Library_instruction("\trrf " + lo + ",f");
    }
    Library_instruction(std::string(label) + " addlw 255");
    Library_instruction("\tbtfsc " + S + ",0");
    Library_instruction("\tgoto $ - 5");
    Library_instruction("\tmovf " + lo + ",w");
    Library_instruction("\tgoto i@nt");
}

}  // namespace

void Write_left_shift32_block_14() { Write_shift32("ll@sll", true); }
void Write_right_shift32_block_14() { Write_shift32("ll@slr", false); }
void Write_left_shift_block_14() { Write_shift16("l@sh", true); }
void Write_right_shift_block_14() { Write_shift16("r@sh", false); }

}  // namespace quarlo
