#include "library/core14/Pin_number_helpers.h"

#include <string>

#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

namespace {

// c@pin into a pair of registers: the mask into `mask`, the port into `port`.
void Pin_to_pair(const char* label, const char* port, const char* mask) {
    I(std::string(label) + " call c@pin");
    I("\tmovwf " + R(mask));
    T("\tmovf {FSR},w");
    I("\tmovwf " + R(port));
    I("\treturn");
}

}  // namespace

void Write_lookupl_block_14() {
    const std::string S = R("STATUS"), fsr = R("FSR"), indf = R("INDF");
    const std::string P0 = R("PP0"), P0H = R("PP0H"), P4 = R("PP4");
    // Type 0: PP0H:PP0 already holds the constant.
    I("l@kl iorlw 0");
    I("\tskpnz");
    I("\tgoto i@nt");
    // The address into FSR, IRP for 256 to 511; the value starts at 0.
    I("\tmovwf " + P4);
    I("\tmovf " + P0 + ",w");
    I("\tmovwf " + fsr);
    I("\tbtfsc " + P0H + ",0");
    I("\tbsf " + S + ",7");
    I("\tclrf " + P0H);
    I("\tclrf " + P0);
    // A BIT: its mask from bits 0 to 2 of the type; PP0 := 1 when set.
    I("\tbtfss " + P4 + ",7");
    I("\tgoto $ + 6");
    I("\tcall c@bt");
    I("\tandwf " + indf + ",w");
    I("\tskpz");
    I("\tincf " + P0 + ",f");
    I("\tgoto i@nt");
    // A BYTE, or the low byte of a WORD and then its high byte.
    I("\tmovf " + indf + ",w");
    I("\tmovwf " + P0);
    I("\tbtfss " + P4 + ",1");
    I("\tgoto i@nt");
    I("\tincf " + fsr + ",f");
    I("\tmovf " + indf + ",w");
    I("\tmovwf " + P0H);
    I("\tgoto i@nt");
}

void Write_pin_gen_block_14() { Pin_to_pair("p@gen", "GEN", "GENH"); }
void Write_pin_gen2_block_14() { Pin_to_pair("p@gen2", "GEN2", "GEN2H"); }

void Write_toggle_block_14() {
    I("t@gl call c@pin");
    T("\txorwf {INDF},f");
    I("\tgoto out@t");
}

void Write_pin_lookup_block_14() {
    const std::string P4 = R("PP4");
    I("c@pin movwf " + P4);
    const std::string low_port = Library_port("PORTB");
    I("\tmovlw " + low_port);
    // A part with one port (GPIO) has no second port: pins 8 to 15 name
    // GPIO too.
    if (low_port != "GPIO") {
        I("\tbtfsc " + P4 + ",3");
        I("\tmovlw PORTA");
    }
    T("\tmovwf {FSR}");
}

void Write_conv_bit_block_14() {
    const std::string pclath = R("PCLATH");
    // The entry's full address: PCLATH takes the carry when the entry lies
    // past a 256-word boundary that the table crosses.
    I("c@bt movlw high c@tbl");
    I("\tmovwf " + pclath);
    T("\tmovf {PP4},w");
    I("\tandlw 7");
    I("\taddlw low c@tbl");
    I("\tskpnc");
    I("\tincf " + pclath + ",f");
    T("\tmovwf {PCL}");
    I("c@tbl retlw 1");
    for (int bit = 1; bit < 8; ++bit) I("\tretlw " + std::to_string(1 << bit));
}

}  // namespace quarlo
