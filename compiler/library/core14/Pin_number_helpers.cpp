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
    // Type 0: PP0H:PP0 already holds the constant.
    T({"l@kl iorlw 0", "\tskpnz", "\tgoto i@nt"});
    // The address into FSR, IRP for 256 to 511; the value starts at 0.
    T({"\tmovwf {PP4}", "\tmovf {PP0},w", "\tmovwf {FSR}", "\tbtfsc {PP0H},0", "\tbsf {STATUS},7", "\tclrf {PP0H}",
       "\tclrf {PP0}"});
    // A BIT: its mask from bits 0 to 2 of the type; PP0 := 1 when set.
    T({"\tbtfss {PP4},7", "\tgoto $ + 6", "\tcall c@bt", "\tandwf {INDF},w", "\tskpz", "\tincf {PP0},f",
       "\tgoto i@nt"});
    // A BYTE, or the low byte of a WORD and then its high byte.
    T({"\tmovf {INDF},w", "\tmovwf {PP0}", "\tbtfss {PP4},1", "\tgoto i@nt", "\tincf {FSR},f", "\tmovf {INDF},w",
       "\tmovwf {PP0H}", "\tgoto i@nt"});
}

void Write_pin_gen_block_14() { Pin_to_pair("p@gen", "GEN", "GENH"); }
void Write_pin_gen2_block_14() { Pin_to_pair("p@gen2", "GEN2", "GEN2H"); }

void Write_toggle_block_14() {
    I("t@gl call c@pin");
    T("\txorwf {INDF},f");
    I("\tgoto out@t");
}

void Write_pin_lookup_block_14() {
    T("c@pin movwf {PP4}");
    const std::string low_port = Library_port("PORTB");
    I("\tmovlw " + low_port);
    // A part with one port (GPIO) has no second port: pins 8 to 15 name
    // GPIO too.
    if (low_port != "GPIO") {
        T({"\tbtfsc {PP4},3", "\tmovlw PORTA"});
    }
    T("\tmovwf {FSR}");
}

void Write_conv_bit_block_14() {
    // The entry's full address: PCLATH takes the carry when the entry lies
    // past a 256-word boundary that the table crosses.
    T({"c@bt movlw high c@tbl", "\tmovwf {PCLATH}", "\tmovf {PP4},w", "\tandlw 7", "\taddlw low c@tbl", "\tskpnc",
       "\tincf {PCLATH},f", "\tmovwf {PCL}", "c@tbl retlw 1"});
    for (int bit = 1; bit < 8; ++bit) I("\tretlw " + std::to_string(1 << bit));
}

}  // namespace quarlo
