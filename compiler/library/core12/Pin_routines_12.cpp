#include "library/core12/Pin_routines_12.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/core12/Library_writer_12.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

namespace {

std::string R(const char* name) { return Reg12(name); }

void Pin_to_pair(const char* label, const char* port, const char* mask) {
    Ins12(label, "call c@pin");
    Ins12("movwf " + R(mask));
    Ins12("movfw " + R("FSR"));
    Ins12("movwf " + R(port));
    Ins12("retlw 0");  // "return" on this core; gpasm knows no return for 16F5x parts
}

}  // namespace

void Write_pin_gen_block_12() { Pin_to_pair("p@gen", "GEN", "GENH"); }
void Write_pin_gen2_block_12() { Pin_to_pair("p@gen2", "PP2", "PP2H"); }

void Write_toggle_block_12() {
    Ins12("t@gl", "call c@pin");
    Ins12("xorwf " + R("INDF") + ",f");
    Ins12("goto out@t");
}

void Write_pin_lookup_block_12() {
    Ins12("c@pin", "movwf " + R("PP4"));
    Ins12("movlw PORTB");
    // Without a port A every pin number names port B: the latch write must
    // never reach address 5, which is another register on such a device.
    if (Port_a_present_12()) {
        Ins12("btfsc " + R("PP4") + ",3");
        Ins12("movlw PORTA");
    }
    Ins12("movwf " + R("FSR"));
}

void Write_conv_bit_block_12() {
    Ins12("c@bt", "clrf " + R("STATUS"));
    Ins12("movfw " + R("PP4"));
    Ins12("andlw 7");
    Ins12("addwf " + R("PCL") + ",f");
    Ins12("c@tbl", "retlw 1");
    for (int bit = 1; bit < 8; ++bit) Ins12("retlw " + std::to_string(1 << bit));
}

void Write_high_block_12() { Ins12("high@n", "call c@pin"); }

void Write_high_core_block_12() {
    Ins12("b@hi", "iorwf " + R("INDF") + ",f");
    Ins12("goto out@t");
}

void Write_low_block_12() { Ins12("low@n", "call c@pin"); }

void Write_low_core_block_12() {
    Ins12("b@lo", "xorlw 255");
    Ins12("andwf " + R("INDF") + ",f");
    Ins12("goto o@bi");
}

void Write_input_block_12() { Ins12("input", "call c@pin"); }

void Write_ibi_block_12() {
    Library_line("i@bi");
    if (Port_a_present_12()) {
        Ins12("btfss\t" + R("FSR") + ",1");
        Ins12("goto in@a");
    }
    if (Port_c_present_12()) {
        Ins12("btfss " + R("FSR") + ",0");
        Ins12("goto in@b");
        Ins12("iorwf " + R("TRISC") + ",w");
        Ins12("movwf " + R("TRISC"));
        Ins12("tris " + Port_reg12("PORTC"));
        Ins12("goto i@nt");
    }
    Ins12("in@b", "iorwf " + R("TRISB") + ",w");
    Ins12("movwf " + R("TRISB"));
    Ins12("tris " + Port_reg12("PORTB"));
    Ins12("goto i@nt");
    if (Port_a_present_12()) {
        Ins12("in@a", "iorwf " + R("TRISA") + ",w");
        Ins12("movwf " + R("TRISA"));
        Ins12("tris " + Port_reg12("PORTA"));
        Ins12("goto i@nt");
    }
}

void Write_output_block_12() { Ins12("output", "call c@pin"); }

void Write_outt_block_12() { Ins12("out@t", "xorlw 255"); }

void Write_obi_block_12() {
    Library_line("o@bi");
    if (Port_a_present_12()) {
        Ins12("btfss " + R("FSR") + ",1");
        Ins12("goto out@a");
    }
    if (Port_c_present_12()) {
        Ins12("btfss " + R("FSR") + ",0");
        Ins12("goto out@b");
        Ins12("andwf " + R("TRISC") + ",w");
        Ins12("movwf " + R("TRISC"));
        Ins12("tris " + Port_reg12("PORTC"));
        Ins12("goto i@nt");
    }
    Ins12("out@b", "andwf " + R("TRISB") + ",w");
    Ins12("movwf " + R("TRISB"));
    Ins12("tris " + Port_reg12("PORTB"));
    if (Port_a_present_12()) {
        Ins12("goto i@nt");
        Ins12("out@a", "andwf " + R("TRISA") + ",w");
        Ins12("movwf " + R("TRISA"));
        Ins12("tris " + Port_reg12("PORTA"));
    }
}

void Write_fin_block_12() {
    Ins12("i@nt", "bcf " + R("FSR") + ",6");
    Ins12("bcf " + R("FSR") + ",5");
    Ins12(Settings.WATCHDOG != 0 ? "clrwdt" : "nop");
    Ins12("retlw 0");
}

}  // namespace quarlo
