// The A/D inputs of a part: which pin each channel is on, which pins start
// analogue after a reset and which bit makes a pin digital. The device data
// gives register and bit names, not pins, so the pins come from the tables
// of the families, chosen by the names each family's header has:
//   per port: one ANSEL register a port (ANSELA, ANSELB ...; 16F72x, 16F707,
//     16F720, 12F752, the PIC18 K-series): a pin with an ANSxn bit starts
//     analogue; the channels follow the 40-pin table (AN3 on RA3) or, where
//     RA3 has no select, the 20-pin table (AN3 on RA4);
//   ANSEL (and ANSELH, ANSEL1): one ANSn bit a channel, set at reset: the
//     8-pin parts (GPIO: AN3 on GP4), the 14- and 20-pin parts (PORTC
//     without PORTE: 16F684, 16F690, 16F785, 18F14K22), the 16F88 (PORTA and
//     PORTB only, with CMCON) and the 28- and 40-pin parts (PORTE: 16F88x,
//     16F91x); ANSEL0 and ANSEL1 on the parts whose converter selects
//     channels in groups (ADCHS: 18F2331, 18F4431), AN0..AN5 on RA0..RA5 and
//     AN6..AN8 on RE0..RE2;
//   ADCON1's port configuration (PCFG bits, no ANSEL): every channel
//     analogue at reset; the 28- and 40-pin parts (16F87x, 16F7x7, 18F452)
//     on the 40-pin table, the 18-pin parts (ports A and B) AN0..AN3 on
//     RA0..RA3 and, where ADCON1 has PCFG3 (16F818, 16F819), AN4 on RA4
//     (16F716, 16C71, 16C711: AN0..AN3).
// Any other part (16C717, the 64- and 80-pin parts without ANSEL ...) is not
// known here.
//
// The converter's own inputs without a pin (a comparator reference, a fixed
// reference, a DAC) are channels too: any number the channel field holds
// (CHS0.. in the header) is taken; the families listed in the table of
// Analogue_pins.cpp have theirs known: 16F616 12 and 13, 16F677..16F690 12
// and 13, 16F72x 15, 16F882..16F887 14 and 15, the PIC18 K20 parts and
// the 18F13K22 and 18F14K22 14 and 15, the PIC18 K22 parts 28 to 30, the
// 0.6 V reference of the 12-bit parts (10F22x 2; 12F510, 16F506, 16F526
// 3). A number the field holds that is neither a pin nor one of those (the
// 10F22x's reserved 3, the 18F1220's 7) is no pin of the part.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/Settings_record.h"

namespace quarlo {

// A channel and the pin it is on (port letter, bit).
struct Analogue_input {
    int channel;
    char port;
    int bit;
};

// The channel table of a part with one ANSEL register a port: the 40-pin
// table (the first 16 channels on the 14-bit core) where RA3 has a select,
// else the 20-pin table.
std::span<const Analogue_input> Per_port_channel_table();

// The width of the converter's channel field: the CHSn bits the header
// names (CHS0 .. CHS4), or, where it names none on the PIC18 K-series
// converter (ANSELA, PVCFG0: 18F24K50, 18F25K50, 18F45K50), the K22's 5;
// on the grouped converter (ADCHS) 4: the group in two bits, the channel
// within it in two; 0 when it is not known. The channels it selects: 2 to that number, 0
// when not known.
int Adc_channel_field_bits();
int Adc_channel_field_size();

// How a constant channel stands on the part's converter:
//   pin         one of its pins, one of its own inputs the table lists, or
//               any number the field holds on a part whose pins are not
//               known here;
//   own_input   no pin of the part, a number its channel field holds: the
//               converter reads its own input there (a reference, or
//               nothing on a part that leaves the number reserved);
//   past_field  a number its channel field cannot hold.
enum class Channel_presence : uint8_t { pin, own_input, past_field };
Channel_presence Adc_channel_presence(int64_t channel);

// The port letter of a port register's name: 'A'..'K' for PORTx, 'A' for
// GPIO (the 8-pin parts' port); 0 for any other name.
char Port_letter_of(std::string_view port);

// True when the pin is an A/D input that is analogue after a reset.
bool Pin_analogue_at_reset(std::string_view port, int bit);

// True when the register is one of the part's analogue selects: its ANSEL
// registers, or ADCON1 where that holds the port configuration.
bool Is_analogue_select_register(std::string_view name);

// A register the program writes (an assignment, ALL_DIGITAL ON): when it is
// one of the part's analogue selects, the pins it governs count as set up
// by the program, in this pass and, through the settings kept from pass to
// pass, in the next (so a write after a statement counts too).
void Note_analogue_select_written(std::string_view name);

// True when the pin is analogue at reset and the program writes neither
// ALL_DIGITAL ON nor the select that governs the pin (its ANSEL register,
// or ADCON1's port configuration): a write to another select leaves it
// analogue (ANSEL = 0 on a pin of ANSELH).
bool Pin_left_analogue(std::string_view port, int bit);

// The bit that makes a pin digital: its register, bit number and the name
// the assembler header gives the bit (ANSC7, ANS11).
struct Analogue_select {
    std::string reg;
    int bit;
    std::string bit_name;
};
// The pin's own analogue select, where the part has one for it (the ANSEL
// layouts); none on the other parts and for a digital pin.
std::optional<Analogue_select> Pin_analogue_select(char port, int bit);

// How a conversion's channel is made analogue again after ALL_DIGITAL ON
// (the library's rd@ad), told by the registers and bit names the part has:
//   per_port      one ANSEL register a port (ANSELA ...): the pin's bit is set;
//   ansel         ANSEL (and ANSELH), or ANSEL0 (and ANSEL1) on the parts
//                 with the grouped converter: the channel's ANSn bit is set;
//   pcfg_per_pin  ADCON1 with one PCFG bit a pin (PCFG6, no ANCON0:
//                 18F1220, 18F1320): the channel's bit is cleared;
//   pcfg_count    ADCON1's PCFG3..0 beside ADCON2 on the 16-bit core
//                 without PCFG4 (18F4520): 14 - n makes AN0..ANn analogue;
//   pcfg_nested   ADCON1's nested port configurations (16F877A, 18F452);
//   ancon         ANCON0 and ANCON1 (J11, J13, J50, J53, K80: ADCON1 holds
//                 the converter's clock or references): the channel's bit
//                 (Part_ancon_selects);
//   none          nothing is written: no ADCON1 with PCFG bits, or ADCON2
//                 beside them on a 14-bit part or with PCFG4.
// Part_layout (the pins of the channels) and Port_configuration_digital_value
// (what ALL_DIGITAL writes) answer their own questions from the same names.
enum class Analogue_select_form : uint8_t { none, per_port, ansel, pcfg_per_pin, pcfg_count, pcfg_nested, ancon };
Analogue_select_form Part_analogue_select_form();

// The selects of the PIC18 parts whose pins are made digital in ANCON0 and
// ANCON1 (J11, J13, J50, J53, K80): channel n's bit is bit n of ANCON0, or
// bit n - 8 of ANCON1, where the header names PCFGn (J: 1 digital) or
// ANSELn (K80: 1 analogue); the registers' other bits (VBGEN) are not
// selects. On the 64- and 80-pin J parts ANCON0 and ANCON1 lie at ADCON1's
// and ADCON0's addresses and are reached while WDTCON's ADSHR is set.
struct Ancon_selects {
    int mask[2];          // the select bits of ANCON0 and of ANCON1
    bool set_is_digital;  // PCFGn; ANSELn: set is analogue
    bool shared;          // reached through ADSHR
};
std::optional<Ancon_selects> Part_ancon_selects();
// WDTCON's ADSHR, the bit that swaps ANCON0 and ANCON1 in for ADCON1 and
// ADCON0.
constexpr int Adshr_bit = 4;

// The part's ANSEL registers (ANSEL, ANSELH, ANSELA ...), each once: ANSEL0
// is another name of ANSEL on the 16F785. Empty on a part without them.
std::vector<std::string> Analogue_select_registers();

// The ADCON1 value that makes every pin digital on a part whose ADCON1
// holds the port configuration (PCFG bits; no ANSEL or ANCON0 registers): PCFG6..PCFG0
// one bit a pin: 127; PCFG3..0 beside ADCON2: 15; the others 7 (PCFG 011x).
// None on any other part.
std::optional<int> Port_configuration_digital_value();

// On the 28- and 40-pin parts whose ADCON1 holds the nested port
// configuration (PCFG3..0, or PCFG2..0 on the 16F7x: 16F877A, 18F452), a
// configuration the pins ask digital is chosen by what ADCON1 holds when
// the write runs: each row that leaves one of them analogue becomes `to`,
// ADCON1's other bits (ADFM, ADCS2) kept.
struct Configuration_change {
    int from;
    int to;
};
// The changes for the channels in the mask (bit n: ANn), in the order of
// the rows: a row that leaves none of them analogue is kept (ALL_DIGITAL's
// 011x, the program's own); any other becomes the row converting against
// Vdd and Vss that keeps the most of its analogue pins (a reference pin
// counted) analogue and makes the channels digital: from the reset's 0000,
// pins on PORTE (AN5..AN7) give 0010 (AN0..AN4), a pin on RA5 (AN4) 0100
// (AN0, AN1, AN3), one on RA1..RA3 1110 (AN0) where the part has PCFG3,
// one on RA0 011x (every pin digital: 7).
std::vector<Configuration_change> Port_configuration_changes(int channels);

// What makes one pin digital, the single answer the start-up, ALL_DIGITAL,
// the graphic display's set-up and the analogue-pin warning share: its own
// select bit cleared (reg, bit, bit_name; whole false), or ADCON1 written
// whole (reg "ADCON1", value; whole true) on the parts whose ADCON1 holds
// the port configuration: the all-digital value, or on PCFG3..0 beside
// ADCON2 (18F4550) the smallest that makes the pin's channel digital, the
// channels below it left analogue, or on the nested configuration the rows
// of Port_configuration_changes. There a pin analogue at reset,
// or, on a part whose channel layout is not known here, any pin of ports A,
// E and F. None for a pin that starts digital.
struct Digital_write {
    std::string reg;
    int bit = 0;
    std::string bit_name;
    bool whole = false;
    int value = 0;
    bool set = false;  // the bit set makes the pin digital (PCFGn of the 18F1220)
    // The configuration counts channels (PCFG3..0 beside ADCON2): a larger
    // one makes every pin of a smaller one digital and more. The write only
    // ever raises PCFG3..0 to `value`, keeping the rest of ADCON1, so it
    // never turns back a pin that an earlier write made digital (the
    // start-up's for the MSSP, ALL_DIGITAL, the program's own).
    bool at_least = false;
    // The nested configuration (Configuration_change): the pin's channel
    // (bit n: ANn), the channels of every pin written together, and the
    // rows the write changes; empty on the other layouts.
    int channels = 0;
    std::vector<Configuration_change> rows = {};
};
std::optional<Digital_write> Pin_digital_write(char port, int bit);
// The writes that make the pins digital, in the pins' order, each once:
// ADCON1's configuration once for all the pins it governs, the largest
// they ask (on the nested configuration the changes for all their
// channels).
std::vector<Digital_write> Digital_writes_for(std::span<const Port_pin> pins);

// A statement drives or reads the pin: on the 14- and 16-bit cores a pin
// left analogue (Pin_left_analogue) warns, once a pin, naming it. The
// 12-bit start-up makes every pin digital.
void Warn_if_pin_left_analogue(std::string_view port, int bit);
// A statement drives or reads a whole port (HIGH PORTA, PORTA = 5,
// B = PORTA): each of its pins warns as above.
void Warn_if_port_left_analogue(std::string_view port);

// An operand a statement reads or drives (every operand classified with
// report 1, Classify_operand): a bit of a port register warns as a pin does,
// a whole port register as each of its pins.
struct Operand_record;
void Warn_if_port_operand_left_analogue(const Operand_record& operand);

}  // namespace quarlo
