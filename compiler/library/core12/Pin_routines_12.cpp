#include "library/core12/Pin_routines_12.h"

#include <string>

#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core14/Memory_routines.h"
#include "library/core12/Library_writer_12.h"
#include "library/common/Library_file.h"
#include "symbols/Symbol_services.h"

namespace quarlo {

namespace {

// One port's case of i@bi (iorwf: the masked pins become inputs) or o@bi
// (andwf with the inverted mask: outputs): the shadow := shadow op mask, put
// into effect with the port's TRIS, then on to i@nt unless the case is last.
void Direction_case(const char* label, char letter, const char* op, bool jump_to_exit) {
    const std::string tris = R((std::string("TRIS") + letter).c_str());
    Ins12(label, std::string(op) + " " + tris + ",w");
    Ins12("movwf " + tris);
    Ins12("tris " + Port_reg12(std::string("PORT") + letter));
    if (jump_to_exit) Ins12("goto i@nt");
}

// Ports D and E lie at 8 and 9, the only port addresses with bit 3 set.
void Port_group_test(const char* label) {
    Ins12("btfsc {FSR},3");
    Ins12(std::string("goto ") + label);
}

// The cases of ports D and E (E at the odd address); the last one jumps to
// i@nt only when jump_to_exit is set.
void Port_d_e_cases(const char* label_d, const char* label_e, const char* op, bool jump_to_exit) {
    if (!Symbol_port_present('E')) return Direction_case(label_d, 'D', op, jump_to_exit);
    Ins12(label_d, "btfsc {FSR},0");
    Ins12(std::string("goto ") + label_e);
    Direction_case("", 'D', op, true);
    Direction_case(label_e, 'E', op, jump_to_exit);
}

void Pin_to_pair(const char* label, const char* port, const char* mask) {
    Ins12(label, "call c@pin");
    Ins12("movwf " + R(mask));
    Ins12("movfw {FSR}");
    Ins12("movwf " + R(port));
    Ins12("retlw 0");  // "return" on this core; gpasm knows no return for 16F5x parts
}

}  // namespace

void Write_pin_gen_block_12() { Pin_to_pair("p@gen", "GEN", "GENH"); }
void Write_pin_gen2_block_12() { Pin_to_pair("p@gen2", "PP2", "PP2H"); }

void Write_toggle_block_12() {
    Ins12("t@gl", "call c@pin");
    Ins12("xorwf {INDF},f");
    Ins12("goto out@t");
}

void Write_pin_lookup_block_12() {
    Ins12("c@pin", "movwf {PP4}");
    Ins12("movlw PORTB");
    // Pins 8 to 15 name the device's other port: port A, or port C on a part
    // without a port A. With neither every pin number names port B: the
    // latch write must never reach address 5, which is another register on
    // such a device.
    const char* high_port = Port_a_present_12() ? "PORTA" : Port_c_present_12() ? "PORTC" : nullptr;
    if (high_port) {
        Ins12("btfsc {PP4},3");
        Ins12(std::string("movlw ") + high_port);
    }
    Ins12("movwf {FSR}");
}

void Write_conv_bit_block_12() {
    Ins12("c@bt", "clrf {STATUS}");
    Ins12("movfw {PP4}");
    Ins12("andlw 7");
    Ins12("addwf {PCL},f");
    Ins12("c@tbl", "retlw 1");
    for (int bit = 1; bit < 8; ++bit) Ins12("retlw " + std::to_string(1 << bit));
}

void Write_high_block_12() { Ins12("high@n", "call c@pin"); }

void Write_high_core_block_12() {
    Ins12("b@hi", "iorwf {INDF},f");
    Ins12("goto out@t");
}

void Write_low_block_12() { Ins12("low@n", "call c@pin"); }

void Write_low_core_block_12() {
    Ins12("b@lo", "xorlw 255");
    Ins12("andwf {INDF},f");
    Ins12("goto o@bi");
}

void Write_input_block_12() { Ins12("input", "call c@pin"); }

void Write_ibi_block_12() {
    L("i@bi");
    const bool port_d = Symbol_port_present('D');
    if (port_d) Port_group_test("in@d");
    if (Port_a_present_12()) {
        Ins12("btfss\t{FSR},1");
        Ins12("goto in@a");
    }
    if (Port_c_present_12()) {
        Ins12("btfss {FSR},0");
        Ins12("goto in@b");
        Direction_case("", 'C', "iorwf", true);
    }
    Direction_case("in@b", 'B', "iorwf", true);
    if (Port_a_present_12()) Direction_case("in@a", 'A', "iorwf", true);
    if (port_d) Port_d_e_cases("in@d", "in@e", "iorwf", true);
}

void Write_output_block_12() { Ins12("output", "call c@pin"); }

void Write_outt_block_12() { Ins12("out@t", "xorlw 255"); }

void Write_obi_block_12() {
    L("o@bi");
    const bool port_d = Symbol_port_present('D');
    if (port_d) Port_group_test("out@d");
    if (Port_a_present_12()) {
        Ins12("btfss {FSR},1");
        Ins12("goto out@a");
    }
    if (Port_c_present_12()) {
        Ins12("btfss {FSR},0");
        Ins12("goto out@b");
        Direction_case("", 'C', "andwf", true);
    }
    // The last case runs on into i@nt, which follows.
    const bool port_a = Port_a_present_12();
    Direction_case("out@b", 'B', "andwf", port_a || port_d);
    if (port_a) Direction_case("out@a", 'A', "andwf", port_d);
    if (port_d) Port_d_e_cases("out@d", "out@e", "andwf", false);
}

void Write_fin_block_12() {
    Ins12("i@nt", "bcf {FSR},6");
    Ins12("bcf {FSR},5");
    Ins12(Settings.WATCHDOG != 0 ? "clrwdt" : "nop");
    Ins12("retlw 0");
}

namespace {

// ADIN_TAD (0 2_FOSC, 1 8_FOSC, 2 32_FOSC, 3 FRC) as ADCS1..0, whose codes
// are 00 FOSC/16, 01 FOSC/8, 10 FOSC/4, 11 INTOSC/4: the fastest clock for
// 2_FOSC, the slowest for 32_FOSC, the internal oscillator for FRC.
int Adcs_bits(int32_t tad) {
    static constexpr int codes[] = {2, 1, 0, 3};
    return codes[tad & 3] << 4;
}

// PP4 := the analogue pins ADCON0 must hold for the channel in PP3 (bits
// 7..6), the program's own pins kept. The 10F22x have one bit a pin (ANS0
// GP0/AN0, ANS1 GP1/AN1): the channel's bit is added. The others code the
// pins as nested sets (01 AN2, 10 AN0 and AN2, 11 AN0..AN2): the larger of
// the set the channel needs (AN0 10, AN1 11, AN2 01, the 0.6 V reference
// none) and the one ADCON0 holds is written, so no pin the program keeps
// analogue becomes digital and no other pin becomes analogue.
void Analogue_pins_for_channel(bool nested) {
    if (nested) {
        T({"\tmovlw 128", "\tbtfsc {PP3},0", "\tmovlw 192", "\tbtfsc {PP3},1", "\txorlw 192", "\tmovwf {PP4}",
           "\tmovf {ADCON0},w", "\tandlw 192", "\tsubwf {PP4},w", "\tbtfss {STATUS},0", "\tsubwf {PP4},f"});
        return;
    }
    T({"\tmovlw 64", "\tbtfsc {PP3},0", "\tmovlw 128", "\tbtfsc {PP3},1", "\tmovlw 0", "\tmovwf {PP4}",
       "\tmovf {ADCON0},w", "\tandlw 192", "\tiorwf {PP4},f"});
}

}  // namespace

// The analogue pins are the program's (ADCON0 bits 7..6 kept), as on the
// other cores; in a program that uses ALL_DIGITAL the channel's pin is made
// analogue again. The sampling time (ADIN_STIME microseconds) runs after
// the channel is selected and the converter is on; the wait for GO_DONE
// clears the watchdog when it is on.
void Write_adin_block_12() {
    // Only ADIN calls it, and ADIN is refused on a part without a
    // converter: #ENABLE ADIN there writes nothing.
    if (Device.ONBOARD_ADC == 0) return;
    Write_adin_equates();
    T({"rd@ad andlw 3", "\tmovwf {PP3}"});
    if (Settings.All_digital_used_flag) {
        Analogue_pins_for_channel(Device.Assembler_names.contains("ADCS0"));
    } else {
        T({"\tmovf {ADCON0},w", "\tandlw 192", "\tmovwf {PP4}"});
    }
    T({"\tbcf {STATUS},0", "\trlf {PP3},f", "\trlf {PP3},w", "\tiorwf {PP4},w"});
    const int clock = Device.Assembler_names.contains("ADCS0") ? Adcs_bits(Settings.ADIN_TAD) : 0;
    I("\tiorlw " + Number(clock + 1));
    T("\tmovwf {ADCON0}");
    Write_adin_sampling_time();
    T("\tbsf {ADCON0},1");
    T({"{WDT}", "\tbtfsc {ADCON0},1", "\tgoto $ - 2"});
    T({"\tmovf {ADRES},w", "\tmovwf {PP7}", "\tclrf {PP7H}", "\tgoto i@nt"});
}

}  // namespace quarlo
