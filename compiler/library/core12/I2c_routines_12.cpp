#include "library/core12/I2c_routines_12.h"

#include <string>

#include "symbols/Settings_record.h"
#include "library/common/Library_emission.h"
#include "library/core12/Library_macros_12.h"
#include "library/core12/Library_writer_12.h"
#include "library/common/Library_file.h"

namespace quarlo {

namespace {

std::string Sda() { return Pin(Settings.SDA_PIN); }
std::string Scl() { return Pin(Settings.SCL_PIN); }
std::string Bpf(int bit) { return "{BPF}," + std::to_string(bit); }

void Tris_bit(int value, const std::string& pin) { Macro_line(Tris_num_bit, std::to_string(value) + "," + pin); }

void Wdt_slot() { Ins12(Settings.WATCHDOG ? "clrwdt" : "nop"); }

void Release_sda() {
    if (Settings.INTERNAL_BUS) return Ins12("bsf " + Sda());
    Tris_bit(1, Sda());
}
void Sda_low() {
    Ins12("bcf " + Sda());
    if (!Settings.INTERNAL_BUS) Tris_bit(0, Sda());
}
void Raise_scl() {
    if (Settings.BUS_SCL) {
        Ins12("bsf " + Scl());
        return Tris_bit(0, Scl());
    }
    if (Settings.INTERNAL_BUS) return Ins12("bsf " + Scl());
    Tris_bit(1, Scl());
}
void Scl_low() {
    if (Settings.INTERNAL_BUS) {
        Ins12("goto $ + 1");
        Wdt_slot();
        return Ins12("bcf\t" + Scl());
    }
    Ins12("bcf " + Scl());
    Tris_bit(0, Scl());
}
void Clock_pulse() {
    Raise_scl();
    Wdt_slot();
    Scl_low();
}

// SDA falls while SCL is high: a start (or repeated start); SCL left low.
// The spare cycle stands between SCL released and SDA pulled low, giving a
// repeated start the set-up time of a 100 kHz part at 4 MHz (5 cycles; the
// hold after it is 4). With BUS_SCL the clock rises by its latch, well
// before SDA falls, and falls by its latch right after: there the cycle
// lengthens the hold.
void Start_condition() {
    Release_sda();
    Raise_scl();
    if (!Settings.BUS_SCL) Wdt_slot();
    Sda_low();
    if (Settings.BUS_SCL) Wdt_slot();
    Scl_low();
}

// An entry finding a failed transfer: nothing is sent, reads give 255, C
// set; the statement's last byte ends the skipping.
void Skip_test() {
    Ins12("btfsc " + Bpf(7));
    Ins12("goto b@skp");
}

}  // namespace

void Write_businb_block_12() {
    Library12.Bpf_in_use = true;
    L("businb");
    Ins12("bcf " + Bpf(5));
    for (int bit : {3, 2, 4, 6}) Ins12("bsf " + Bpf(bit));
    Ins12("goto bus@ina");
}

void Write_busin_block_12() {
    Library12.Bpf_in_use = true;
    Ins12("busin2", "bsf " + Bpf(5));
    Ins12("goto $ + 2");
    Ins12("busin", "\tbcf " + Bpf(5));
    Skip_test();
    // The first read: a (repeated) start and the control byte with bit 0 set.
    Ins12("btfsc " + Bpf(3));
    Ins12("goto $ + 5");
    Ins12("bsf " + Bpf(3));
    Ins12("call b@strt");
    Ins12("skpnc");
    Ins12("goto b@nak");
    Ins12("bcf " + Bpf(6));
    // Eight bits, most significant first.
    Ins12("bus@ina", "movlw 8");
    Ins12("movwf {PP1H}");
    Ins12("call b@gb");
    Ins12("rlf {PP1},f");
    Ins12("decfsz {PP1H},f");
    Ins12("goto $ - 3");
    Ins12("btfsc " + Bpf(6));
    Ins12("goto bus@ska");
    Ins12("btfsc " + Bpf(5));
    Ins12("goto b@il");
    L("bus@ack");
    Sda_low();
    L("b@il");
    Clock_pulse();
    Ins12("btfsc " + Bpf(5));
    Ins12("call bus@stp");
    L("bus@ska");
    Release_sda();
    Ins12("clrc");
    Ins12("goto i2c@fin");
}

void Write_busoutb_block_12() {
    L("busoutb");
    for (int bit : {3, 2, 4}) Ins12("bsf " + Bpf(bit));
    Ins12("goto busout");
}

void Write_bstart_block_12() {
    L("bus@strt");
    Start_condition();
    Ins12("retlw 0");
}

void Write_busout_block_12() {
    Library12.Bpf_in_use = true;
    L("SDA_PORT = " + Settings.SDA_PIN.port);
    L("SDA_PIN = " + std::to_string(Settings.SDA_PIN.bit));
    L("SCL_PORT = " + Settings.SCL_PIN.port);
    L("SCL_PIN = " + std::to_string(Settings.SCL_PIN.bit));
    Ins12("busout2", "bsf " + Bpf(5));
    Ins12("goto $ + 2");
    Ins12("busout", "bcf " + Bpf(5));
    Skip_test();
    // The first call keeps the control byte.
    Ins12("btfsc " + Bpf(2));
    Ins12("goto $ + 6");
    Ins12("andlw 254");
    Ins12("movwf {GPR}");
    Ins12("bsf " + Bpf(2));
    Ins12("clrc");
    Ins12("goto i2c@fin");
    // The second: start and control byte first.
    Ins12("btfsc " + Bpf(4));
    Ins12("goto $ + 7");
    Ins12("movwf {PP3}");
    Ins12("bsf " + Bpf(4));
    Ins12("call b@strt");
    Ins12("skpnc");
    Ins12("goto b@nak");
    Ins12("movfw {PP3}");
    Ins12("call b@cw");
    Ins12("skpnc");
    Ins12("goto b@nak");
    Ins12("btfss " + Bpf(5));
    Ins12("goto i@nt");
    // SDA rises while SCL is high: the stop; the transfer's state cleared.
    L("bus@stp");
    Ins12("bcf " + Bpf(7));
    L("b@stp2");
    Sda_low();
    Raise_scl();
    for (int bit : {2, 4, 3, 6}) Ins12("bcf " + Bpf(bit));
    Release_sda();
    L("i2c@fin");
    Ins12("bsf {PP4},0");
    Ins12("skpc");
    Ins12("bcf {PP4},0");
    Ins12("goto i@nt");
    // Not acknowledged: the stop at once; before the statement's last byte
    // the rest of its bytes are skipped (bit 7).
    Ins12("b@nak", "movlw 255");
    Ins12("movwf {PP1}");
    Ins12("btfsc " + Bpf(5));
    Ins12("goto bus@stp");
    Ins12("bsf " + Bpf(7));
    Ins12("goto b@stp2");
    Ins12("b@skp", "movlw 255");
    Ins12("movwf {PP1}");
    Ins12("btfsc " + Bpf(5));
    Ins12("bcf " + Bpf(7));
    Ins12("setc");
    Ins12("goto i2c@fin");
    // Start, control byte (bit 0 set in the read phase), then the byte.
    L("b@strt");
    Start_condition();
    Ins12("movfw {GPR}");
    Ins12("btfsc " + Bpf(3));
    Ins12("iorlw 1");
    Ins12("b@cw", "movwf {PP1}");
    Ins12("movlw 8");
    Ins12("movwf {PP1H}");
    Ins12("b@cwl", "rlf {PP1},f");
    Release_sda();
    Ins12("skpnc");
    Ins12("goto i2@cwl");
    Sda_low();
    L("i2@cwl");
    Clock_pulse();
    Ins12("decfsz {PP1H},f");
    Ins12("goto b@cwl");
    Release_sda();
    // C = SDA during one SCL high period: the acknowledge (1 none) or a bit.
    L("b@gb");
    Raise_scl();
    Ins12("goto $ + 1");
    Ins12("clrc");
    Ins12("btfsc " + Sda());
    Ins12("setc");
    Scl_low();
    if (Settings.INTERNAL_BUS) Ins12("bsf\t" + Sda());
    Ins12("retlw 0");
}

}  // namespace quarlo
