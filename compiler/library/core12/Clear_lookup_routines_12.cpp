#include "library/core12/Clear_lookup_routines_12.h"

#include <string>

#include "symbols/Device_file.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_writer_12.h"

namespace quarlo {

void Write_clear_block_12() {
    const std::string fsr = R("FSR");
    Ins12("cl@r", "movwf " + fsr);
    Ins12("clrf {INDF}");
    Ins12("incf " + fsr + ",f");
    Ins12("btfsc " + fsr + ",4");
    Ins12("goto $ - 3");
    Ins12("goto i@nt");
}

void Write_lookupl_block_12() {
    // With several RAM banks every indirect read is followed by clrf FSR, so
    // bank 0 is selected again for the direct accesses.
    const bool banks = Device.RAM_BANKS > 1;
    const std::string fsr = R("FSR"), indf = R("INDF"), status = R("STATUS");
    const std::string pp0 = R("PP0"), pp0h = R("PP0H"), pp1 = R("PP1"), pp1h = R("PP1H"), pp4 = R("PP4");
    Ins12("l@kl", "iorlw 0");
    Ins12("btfsc " + status + ",2");
    Ins12("goto i@nt");
    Ins12("movwf " + pp4);
    Ins12("movfw " + pp0);
    Ins12("movwf " + pp1);
    Ins12("clrf " + pp0);
    Ins12("clrf " + pp0h);
    Ins12("btfsc " + pp4 + ",7");
    Ins12(banks ? "goto $ + 13" : "goto $ + 11");
    Ins12("movwf " + fsr);
    Ins12("movfw " + indf);
    if (banks) Ins12("clrf " + fsr);
    Ins12("movwf " + pp0);
    Ins12("btfss " + pp4 + ",1");
    Ins12("goto i@nt");
    Ins12("incf " + pp1 + ",w");
    Ins12("movwf " + fsr);
    Ins12("movfw " + indf);
    if (banks) Ins12("clrf " + fsr);
    Ins12("movwf " + pp0h);
    Ins12("goto i@nt");
    Ins12("call c@bt");
    Ins12("movwf " + pp1h);
    Ins12("movfw " + pp1);
    Ins12("movwf " + fsr);
    Ins12("movfw " + indf);
    if (banks) Ins12("clrf " + fsr);
    Ins12("andwf " + pp1h + ",w");
    Ins12("btfss " + status + ",2");
    Ins12("incf " + pp0 + ",f");
    Ins12("goto i@nt");
}

void Write_vector_jump_block_12() {
    Ins12("v@g", "movwf {STATUS}");
    Ins12("movfw {PP4}");
    Ins12("movwf {PCL}");
}

}  // namespace quarlo
