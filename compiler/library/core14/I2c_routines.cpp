#include "library/core14/I2c_routines.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cstdint>
#include <string>

#include "symbols/Ccp_pins.h"
#include "symbols/Settings_record.h"
#include "writer/Writer_context.h"
#include "library/common/Library_emission.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Routine_template.h"

namespace quarlo {

namespace {

// Waits while an MSSP bit is set ("SSPCON2,SEN"), or until it is set
// (until_set); with WATCHDOG each pass clears the watchdog.
void Wait_on(const std::string& bit, bool until_set = false) {
    const std::string test = until_set ? "\tbtfss " : "\tbtfsc ";
    if (Settings.WATCHDOG) return T({"\tclrwdt", test + bit, "\tgoto $ - 2"});
    T({test + bit, "\tgoto $ - 1"});
}

// The shortest times of an I2C bus between two line changes that the line
// drivers make one right after the other, in nanoseconds: a 100 kHz part's
// with SLOW_BUS, a 400 kHz part's without.
int64_t Bus_time_ns(int64_t standard, int64_t fast) { return Settings.SLOW_BUS ? standard : fast; }

// Instruction cycles (XTAL / 4 a microsecond) that last at least `ns`.
int64_t Bus_cycles_lasting(int64_t ns) {
    const int64_t xtal = static_cast<uint32_t>(Settings.XTAL);
    return (ns * xtal + 3999) / 4000;
}

// The cycles the tail of the line drivers (b@slw / b@rst) waits beyond its
// own instructions, so that every interval the drivers alone time lasts as
// long as the bus asks at the crystal. Each such interval is the cycles
// from one driver's line change to the end of its tail, the tail, what runs
// between the two drivers, and the cycles from the next driver's call to
// its line change; the bus free time and the other SCL low times span more
// than one tail. A 14-bit driver selects bank 1 for TRIS and its tail
// clears it again; a PIC18 reaches TRIS and the latch without.
int64_t Bus_tail_padding() {
    const int64_t bank = Core_16() ? 0 : 1;
    // With SLOW_BUS the tail is goto i@nt, whose exit is the bank bits
    // cleared, nop or clrwdt and return on the 14-bit core, a return (and
    // clrwdt with WATCHDOG) on a PIC18; without, RP0 cleared and return.
    const int64_t tail = Settings.SLOW_BUS ? 2 + (Core_16() ? 2 : 6) : bank + 2;
    // From a call to the line change: b@dal and b@ckl clear the latch
    // first; with BUS_SCL, SCL is an output that its latch moves at once.
    const int64_t dal_before = 3 + bank, dah_before = 2 + bank;
    const int64_t ckl_before = Settings.BUS_SCL ? 2 : 3 + bank;
    const int64_t ckh_before = Settings.BUS_SCL ? 2 : 2 + bank;
    // From the line change to the tail: b@dal falls into it; b@ckl and
    // b@ckh go there, with BUS_SCL after the bank step and the TRIS write.
    const int64_t dal_after = 1, scl_after = Settings.BUS_SCL ? 4 + bank : 3;
    struct Interval {
        int64_t cycles, least_ns;
    };
    const Interval intervals[] = {
        // Start hold: SDA falls, then SCL (bus@strt falls from its call of
        // b@dal into b@ckl).
        {dal_after + tail + ckl_before - 2, Bus_time_ns(4000, 600)},
        // Repeated start set-up: SCL rises, then SDA falls.
        {scl_after + tail + dal_before, Bus_time_ns(4700, 600)},
        // SCL high in a clock pulse.
        {scl_after + tail + ckl_before, Bus_time_ns(4000, 600)},
        // Stop set-up: SCL rises, then SDA (b@spc goes to b@dah).
        {scl_after + tail + dah_before, Bus_time_ns(4000, 600)},
        // Data set-up: SDA falls, then SCL rises.
        {dal_after + tail + ckh_before, Bus_time_ns(250, 100)},
        // SCL low between two bits read: b@gb returns into the loop of
        // bus@ina, which calls it again (return, rlf, decfsz, goto, call:
        // 8 cycles).
        {scl_after + tail + 8 + ckh_before, Bus_time_ns(4700, 1300)},
    };
    int64_t padding = 0;
    for (const Interval& interval : intervals)
        padding = std::max(padding, Bus_cycles_lasting(interval.least_ns) - interval.cycles);
    return padding;
}

// A wait of `cycles` cycles that keeps W and the flags.
void Pad(int64_t cycles) {
    for (int64_t i = 0; i < cycles / 2; ++i) I("\tgoto $ + 1");
    if (cycles % 2 != 0) I("\tnop");
}

}  // namespace

void Write_businb_block_14() {
    Library.Bpf_used = true;
    L("businb");
    T({"\tbcf {BPF},4", "\tbsf {BPF},5", "\tbsf {BPF},6", "\tbsf {BPF},7", "\tbsf {BPF},2",
                          "\tgoto bus@ina"});
}

void Write_busin_block_14() {
    Library.Bpf_used = true;
    T({
        "busin2 bsf {BPF},4", "\tbtfss {BPF},4",  // always skips
        "busin bcf {BPF},4", "\tbtfsc {BPF},3", "\tgoto b@skp", "\tbtfsc {BPF},5", "\tgoto $ + 5",
        // The first read of a transfer: a (repeated) start and the control
        // byte with bit 0 set.
        "\tbsf {BPF},5", "\tcall i2c@start", "\tskpnc", "\tgoto b@nak", "\tbcf {BPF},2",
        // Eight bits, most significant first.
        "bus@ina movlw 8", "\tmovwf {PP1H}", "\tcall b@gb", "\trlf {PP1},f", "\tdecfsz {PP1H},f", "\tgoto $ - 3",
        // No ninth clock after businb; after the last byte the ninth clock
        // with SDA released (no acknowledge), then the stop.
        "\tbtfsc {BPF},2", "\tgoto $ + 8", "\tbtfsc {BPF},4", "\tgoto $ + 2",
        "bus@ack call b@dal", "\tcall b@ckh", "\tcall b@ckl", "\tbtfsc {BPF},4", "\tcall bus@stp",
        "\tcall b@dah", "\tclrc", "\tmovf {PP1},w", "\tgoto i2c@fin"});
}

void Write_busoutb_block_14() {
    L("busoutb");
    T({"\tbsf {BPF},5", "\tbsf {BPF},6", "\tbsf {BPF},7", "\tgoto busout"});
}

void Write_busout_block_14() {
    Library.Bpf_used = true;
    const std::string sda = Device_pin(Settings.SDA_PIN), scl = Device_pin(Settings.SCL_PIN);
    L("SDA_PORT = " + Library_port(Settings.SDA_PIN.port));
    L("SDA_PIN = " + std::to_string(Settings.SDA_PIN.bit));
    L("SCL_PORT = " + Library_port(Settings.SCL_PIN.port));
    L("SCL_PIN = " + std::to_string(Settings.SCL_PIN.bit));
    T({
        "busout2 bsf {BPF},4", "\tbtfss {BPF},4",  // always skips
        "busout bcf {BPF},4", "\tbtfsc {BPF},3", "\tgoto b@skp", "\tbtfsc {BPF},6", "\tgoto $ + 6",
        // The first byte of a transfer is the control byte: kept.
        "\tandlw 254", "\tmovwf {GPR}", "\tbsf {BPF},6", "\tclrc", "\tgoto i2c@fin",
        "\tbtfsc {BPF},7", "\tgoto $ + 7",
        // The second: start and control byte, then the byte.
        "\tmovwf {PP3}", "\tbsf {BPF},7", "\tcall i2c@start", "\tskpnc", "\tgoto b@nak", "\tmovf {PP3},w",
        "\tcall b@wrtc", "\tskpnc", "\tgoto b@nak", "\tbtfss {BPF},4", "\tgoto i2c@fin",
        // The stop condition, and the transfer's state cleared.
        "bus@stp call b@spc", "b@clr bcf {BPF},6", "\tbcf {BPF},7", "\tbcf {BPF},5", "\tbcf {BPF},2",
        "\tbcf {BPF},3"});
    L("i2c@fin");
    T({"\tbsf {PP4},0", "\tskpc", "\tbcf {PP4},0", "\tgoto i@nt",
                          // A byte that was not acknowledged: the stop is
                          // sent at once, and the statement's remaining
                          // bytes are skipped (BPF bit 3) up to its last,
                          // which clears the state; reads give 255.
                          "b@nak movlw 255", "\tmovwf {PP1}", "\tbtfsc {BPF},4", "\tgoto bus@stp", "\tbsf {BPF},3",
                          "\tcall b@spc", "\tgoto i2c@fin", "b@skp movlw 255", "\tmovwf {PP1}", "\tsetc",
                          "\tbtfsc {BPF},4", "\tgoto b@clr", "\tgoto i2c@fin",
                          // SDA rises while SCL is high: the stop condition.
                          "b@spc call b@dal", "\tcall b@ckh", "\tgoto b@dah"});
    L("i2c@start");
    T({"\tcall bus@strt", "\tmovf {GPR},w", "\tbtfsc {BPF},5", "\tiorlw 1",
                          // Eight bits, most significant first, then the
                          // acknowledge bit into carry (1: none).
                          "b@wrtc movwf {PP1}", "\tmovlw 8", "\tmovwf {PP1H}", "\trlf {PP1},f", "\tcall b@dah",
                          "\tskpnc", "\tgoto $ + 2", "\tcall b@dal", "\tcall b@ckh", "\tcall b@ckl",
                          "\tdecfsz {PP1H},f", "\tgoto $ - 8", "\tcall b@dah",
                          // Carry = SDA during one SCL high period.
                          "b@gb call b@ckh", "\tgoto $ + 1", "\tclrwdt", "\tclrc", "\tbtfsc " + sda, "\tsetc",
                          "\tcall b@ckl"});
    if (Settings.INTERNAL_BUS) I("\tcall b@dah");
    I("\treturn");
    // SDA falls while SCL is high: the start condition; SCL is left low.
    L("bus@strt");
    T({"\tcall b@dah", "\tcall b@ckh", "\tcall b@dal"});
    // The line drivers. With RP0 set the port's name addresses its TRIS
    // register: a TRIS bit set releases the line, cleared drives the latch.
    L("b@ckl");
    if (Settings.INTERNAL_BUS)
        T({"\tgoto $ + 1", "\tnop", "\tbcf " + scl, "\treturn"});
    else
        T({"\tbcf " + scl, "\tbsf {STATUS},5", "\tbcf " + scl, "\tgoto b@rst"});
    L("b@ckh");
    if (Settings.BUS_SCL)
        T({"\tbsf " + scl, "\tbsf {STATUS},5", "\tbcf " + scl, "\tgoto b@rst"});
    else if (Settings.INTERNAL_BUS)
        T({"\tbsf " + scl, "\treturn"});
    else
        T({"\tbsf {STATUS},5", "\tbsf " + scl, "\tgoto b@rst"});
    L("b@dah");
    if (Settings.INTERNAL_BUS)
        T({"\tbsf " + sda, "\tgoto b@rst"});
    else
        T({"\tbsf {STATUS},5", "\tbsf " + sda, "\tgoto b@rst"});
    T({"b@dal bcf " + sda, "\tbsf {STATUS},5", "\tbcf " + sda});
    // The common tail, lengthened where the crystal is too fast for the bus.
    L("b@slw");
    const int64_t padding = Bus_tail_padding();
    if (!Settings.SLOW_BUS) {
        T("b@rst bcf {STATUS},5");
        Pad(padding);
        return I("\treturn");
    }
    // The slow bus: the tail leaves through i@nt, which clears RP0.
    L("b@rst");
    Pad(padding);
    I("\tgoto i@nt");
}

// ---- MSSP -----------------------------------------------------------------------
// The MSSP registers lie in bank 1 (SSPBUF in bank 0); BPF and the other
// system variables in bank 0.

void Write_hbusinb_block_14() {
    Library.Bpf_used = true;
    T({"hbusinb bcf {BPF},4", "\tbsf {BPF},5", "\tbsf {BPF},6", "\tbsf {BPF},7", "\tbsf {BPF},2",
                          "\tgoto hbus@ina"});
}

void Write_hbusin_block_14() {
    Library.Bpf_used = true;
    T({"hbusin2 bsf {BPF},4", "\tbtfss {BPF},4",  // always skips
                          "hbusin bcf {BPF},4", "\tbtfsc {BPF},3", "\tgoto hb@skp", "\tbtfsc {BPF},5", "\tgoto $ + 5",
                          "\tbsf {BPF},5", "\tcall hbus@rst", "\tskpnc", "\tgoto hb@nak", "\tbcf {BPF},2"});
    L("hbus@ina");
    T({"\tbsf {STATUS},5", "\tbsf SSPCON2,RCEN"});
    Wait_on("SSPCON2,RCEN");
    Wait_on("SSPSTAT,BF", true);
    T({"\tbcf {STATUS},5", "\tmovf SSPBUF,w", "\tbtfsc {BPF},2", "\tgoto hi2c@ex",
                          // The last byte is not acknowledged (ACKDT set
                          // for its ninth clock), then the stop.
                          "\tbtfss {BPF},4", "\tgoto hbus@ack", "\tbsf {STATUS},5", "\tbsf SSPCON2,ACKDT",
                          "\tbcf {STATUS},5"});
    L("hbus@ack");
    T({"\tbsf {STATUS},5", "\tbsf SSPCON2,ACKEN"});
    Wait_on("SSPCON2,ACKEN");
    T({"\tbcf SSPCON2,ACKDT", "\tbcf {STATUS},5", "\tbtfsc {BPF},4", "\tcall hbus@stp",
                          "hi2c@ex clrc", "\tmovwf {PP1}", "\tgoto hi2c@fin"});
}

void Write_hbusoutb_block_14() {
    T({"hbusoutb bsf {BPF},5", "\tbsf {BPF},6", "\tbsf {BPF},7", "\tgoto hbusout"});
}

void Write_hbusout_block_14() {
    Library.Bpf_used = true;
    T({
        "hbusout2 bsf {BPF},4", "\tbtfss {BPF},4",  // always skips
        "hbusout bcf {BPF},4", "\tbtfsc {BPF},3", "\tgoto hb@skp", "\tbtfsc {BPF},6", "\tgoto $ + 6",
        "\tandlw 254", "\tmovwf {GPR}", "\tbsf {BPF},6", "\tclrc", "\tgoto hi2c@fin", "\tbtfsc {BPF},7",
        "\tgoto $ + 7", "\tmovwf {PP3}", "\tbsf {BPF},7", "\tcall hbus@st", "\tskpnc", "\tgoto hb@nak",
        "\tmovf {PP3},w", "\tcall hbus@wrc", "\tskpnc", "\tgoto hb@nak", "\tbtfss {BPF},4", "\tgoto hi2c@fin"});
    L("hbus@stp");
    T({"\tcall hb@spc", "hb@clr bcf {BPF},6", "\tbcf {BPF},7", "\tbcf {BPF},5", "\tbcf {BPF},2",
                          "\tbcf {BPF},3"});
    L("hi2c@fin");
    T({"\tbsf {PP4},0", "\tskpc", "\tbcf {PP4},0", "\tgoto i@nt",
                          // Not acknowledged: the stop at once, the rest of
                          // the statement skipped (as the software bus).
                          "hb@nak movlw 255", "\tmovwf {PP1}", "\tbtfsc {BPF},4", "\tgoto hbus@stp",
                          "\tbsf {BPF},3", "\tcall hb@spc", "\tgoto hi2c@fin", "hb@skp movlw 255", "\tmovwf {PP1}",
                          "\tsetc", "\tbtfsc {BPF},4", "\tgoto hb@clr", "\tgoto hi2c@fin",
                          // The stop condition.
                          "hb@spc bsf {STATUS},5", "\tbsf SSPCON2,PEN"});
    Wait_on("SSPCON2,PEN");
    T({"\tbcf {STATUS},5", "\treturn", "hbus@rst call hbus@restrt", "\tgoto $ + 2",
                          "hbus@st call hbus@strt", "\tmovf {GPR},w", "\tbtfsc {BPF},5", "\tiorlw 1"});
    L("hbus@wrc");
    T({"\tmovwf SSPBUF", "\tbsf {STATUS},5"});
    Wait_on("SSPSTAT,R_W");
    T({"\tbcf {STATUS},5", "\tclrf {PP1}", "hbus@lp1 clrc", "\tbsf {STATUS},5",
                          "\tbtfss SSPCON2,ACKSTAT", "\tgoto i@nt", "\tbcf {STATUS},5"});
    const auto xtal = static_cast<uint32_t>(Settings.XTAL);
    if (xtal >= 4) {
        if (Settings.WATCHDOG) T({"\tclrwdt", "\tnop"});
        else I("\tgoto $ + 1");
        if (xtal > 4) I("\tgoto $ + 1");
    }
    T({"\tdecfsz {PP1},f", "\tgoto hbus@lp1", "\tsetc", "\treturn"});
}

// SCL and SDA made inputs (their TRIS bits, the port's address in bank 1)
// before the start: the MSSP drives them. Port C's RC3 and RC4 on most
// parts, RB2 and RB4 on the parts without port C (16C717).
void Write_hbstart_block_14() {
    L("hbus@strt");
    T("\tbsf {STATUS},5");
    const std::optional<Serial_bus_pins> pins = Usart_and_mssp_pins();
    const bool known = pins && pins->clock && pins->data;
    for (const Port_pin& pin : known ? std::array{*pins->clock, *pins->data}
                                     : std::array{Port_pin{"PORTC", 3}, Port_pin{"PORTC", 4}})
        I("\tbsf " + pin.port + "," + std::to_string(pin.bit));
    I("\tbsf SSPCON2,SEN");
    Wait_on("SSPCON2,SEN");
    I("\tgoto i@nt");
}

void Write_hbrestart_block_14() {
    L("hbus@restrt");
    T({"\tbsf {STATUS},5", "\tbsf SSPCON2,RSEN"});
    Wait_on("SSPCON2,RSEN");
    I("\tgoto i@nt");
}

}  // namespace quarlo
