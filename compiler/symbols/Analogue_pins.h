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
//     16F91x);
//   ADCON1's port configuration (PCFG bits, no ANSEL), 28- and 40-pin parts
//     (16F87x, 16F7x7, 18F452): every channel analogue at reset.
// Any other part (the 18-pin PCFG parts, 16C717, the 64- and 80-pin parts
// without ANSEL ...) is not known here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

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

enum class Channel_presence : uint8_t { present, missing, unknown };

// Whether the part has A/D channel n on one of its pins; unknown for a part
// whose layout is not known here.
Channel_presence Adc_channel_presence(int64_t channel);

// The port letter of a port register's name: 'A'..'K' for PORTx, 'A' for
// GPIO (the 8-pin parts' port); 0 for any other name.
char Port_letter_of(std::string_view port);

// True when the pin is an A/D input that is analogue after a reset.
bool Pin_analogue_at_reset(std::string_view port, int bit);

// True when the register is one of the part's analogue selects: its ANSEL
// registers, or ADCON1 where that holds the port configuration.
bool Is_analogue_select_register(std::string_view name);

// The bit that makes a pin digital: its register and bit number.
struct Analogue_select {
    std::string reg;
    int bit;
};
// The pin's own analogue select, where the part has one for it (the ANSEL
// layouts); none on the other parts and for a digital pin.
std::optional<Analogue_select> Pin_analogue_select(char port, int bit);

}  // namespace quarlo
