#include "library/core12/One_wire_routines_12.h"

#include <string>

#include "library/common/Library_emission.h"
#include "library/core12/Library_writer_12.h"
#include "library/common/Library_file.h"
#include "library/common/Requirement_table.h"

namespace quarlo {

namespace {

bool Presence_test() { return Flag_is_set("Owfin_required"); }
void No_reset_exit() { Ins12(Presence_test() ? "goto ow@fin" : "goto i@nt"); }

// PP0H:W microseconds through dlus@w.
void Long_delay(int high, int low, const char* how) {
    Ins12("movlw " + std::to_string(high));
    Ins12("movwf {PP0H}");
    Ins12("movlw " + std::to_string(low));
    Ins12(std::string(how) + " dlus@w");
}

}  // namespace

void Write_owrite_block_12() {
    Ins12("ow@out", "movwf {PP1}");
    Ins12("movlw 8");
    Ins12("btfsc {GPR},2");
    Ins12("movlw 1");
    Ins12("movwf {PP1H}");
    // Each bit from bit 0: the line low; a 1 released at once, a 0 after
    // 60 us.
    Ins12("rrf {PP1},f");
    Ins12("movfw {GEN}");
    Ins12("movwf {FSR}");
    Ins12("movfw {GENH}");
    Ins12("call b@lo");
    Ins12("movfw {GENH}");
    Ins12("skpnc");
    Ins12("call i@bi");
    Ins12("movlw 60");
    Ins12("call dl@us");
    Ins12("movfw {GENH}");
    Ins12("call i@bi");
    Ins12("decfsz {PP1H},f");
    Ins12("goto $ - 13");
    Ins12("goto i@nt");
}

void Write_oread_block_12() {
    Ins12("ow@in", "movlw 8");
    Ins12("btfsc {GPR},2");
    Ins12("movlw 1");
    Ins12("movwf {PP1H}");
    Ins12("clrf {PP1}");
    Ins12("movfw {GEN}");
    Ins12("movwf {FSR}");
    // A short low pulse, then the line as the device leaves it.
    Ins12("movfw {GENH}");
    Ins12("call b@lo");
    Ins12("movfw {GENH}");
    Ins12("call i@bi");
    Ins12("movfw {GENH}");
    Ins12("andwf {INDF},w");
    Ins12("clrc");
    Ins12("btfss {STATUS},Z");
    Ins12("setc");
    Ins12("btfss {GPR},2");
    Ins12("rrf {PP1},f");
    Ins12("btfsc {GPR},2");
    Ins12("rlf {PP1},f");
    Ins12("movlw 60");
    Ins12("call dl@us");
    Ins12("decfsz {PP1H},f");
    Ins12("goto $ - 16");
    Ins12("goto i@nt");
}

void Write_owreset1_block_12() {
    Ins12("ow@rst1", "btfss {GPR},1");
    No_reset_exit();
    Ins12("goto ow@rst");
}

// GPR holds the mode already: the statements load it before any call.
void Write_owreset2_block_12() {
    Ins12("ow@rst2", "btfss {GPR},0");
    No_reset_exit();
}

void Write_owreset_block_12() {
    Ins12("ow@rst", "movfw {GEN}");
    Ins12("movwf {FSR}");
    Ins12("movfw {GENH}");
    Ins12("call b@lo");
    Long_delay(1, 244, "call");
    Ins12("movfw {GENH}");
    Ins12("call i@bi");
    if (!Presence_test()) return Long_delay(1, 244, "goto");
    // 100 us on, a device holds the line low: its presence pulse.
    Ins12("movlw 100");
    Ins12("call dl@us");
    Ins12("movfw {INDF}");
    Ins12("andwf {GENH},w");
    Ins12("bcf {STATUS},C");
    Ins12("btfss {STATUS},Z");
    Ins12("goto i@nt");
    Long_delay(1, 144, "call");
    Ins12("ow@fin", "setc");
    Ins12("goto i@nt");
}

}  // namespace quarlo
