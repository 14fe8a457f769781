/*
 * Emits three runtime routines that reach their data or target through FSR or PCL; the first two
 * leave through i@nt, the last by its jump.
 */
#include "library/core12/Clear_lookup_routines_12.h"

#include <string>

#include "symbols/Part_memory.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_writer_12.h"

namespace quarlo {

void Write_clear_block_12() {
    Ins12("cl@r", "movwf {FSR}");
    Ins12("clrf {INDF}");
    Ins12("incf {FSR},f");
    // From 1Dh, three bytes are cleared before FSR reaches 20h, where bit 4 drops.
    Ins12("btfsc {FSR},4");
    Ins12("goto $ - 3");
    Ins12("goto i@nt");
}

void Write_lookupl_block_12() {
    // With several RAM banks every indirect read is followed by clrf FSR, so
    // bank 0 is selected again for the direct accesses.
    const bool banks = Ram_bank_exists(1);
    Ins12("l@kl", "iorlw 0");
    Ins12("btfsc {STATUS},2");
    Ins12("goto i@nt");
    Ins12("movwf {PP4}");
    Ins12("movfw {PP0}");
    Ins12("movwf {PP1}");
    Ins12("clrf {PP0}");
    Ins12("clrf {PP0H}");
    Ins12("btfsc {PP4},7");
    // Both offsets land on call c@bt; the two extra clrf lines make the difference.
    Ins12(banks ? "goto $ + 13" : "goto $ + 11");
    Ins12("movwf {FSR}");
    Ins12("movfw {INDF}");
    if (banks) Ins12("clrf {FSR}");
    Ins12("movwf {PP0}");
    Ins12("btfss {PP4},1");
    Ins12("goto i@nt");
    Ins12("incf {PP1},w");
    Ins12("movwf {FSR}");
    Ins12("movfw {INDF}");
    if (banks) Ins12("clrf {FSR}");
    Ins12("movwf {PP0H}");
    Ins12("goto i@nt");
    Ins12("call c@bt");
    Ins12("movwf {PP1H}");
    Ins12("movfw {PP1}");
    Ins12("movwf {FSR}");
    Ins12("movfw {INDF}");
    if (banks) Ins12("clrf {FSR}");
    Ins12("andwf {PP1H},w");
    // A clear bit gives Z = 1 and skips the increment, leaving PP0 at 0.
    Ins12("btfss {STATUS},2");
    Ins12("incf {PP0},f");
    Ins12("goto i@nt");
}

void Write_vector_jump_block_12() {
    Ins12("v@g", "movwf {STATUS}");
    Ins12("movfw {PP4}");
    // Writing PCL clears program counter bit 8, so the target must lie in its page's first 256
    // words.
    Ins12("movwf {PCL}");
}

}  // namespace quarlo
