#include "symbols/Analogue_pins.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <string>

#include "symbols/Ccp_pins.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"
#include "source/Messages.h"

namespace quarlo {

namespace {

// AN0..AN4 on RA0..RA3 and RA5, AN5..7 on RE0..2, AN8..13 on port B; the
// PIC18 K-series go on with AN14..19 on RC2..RC7 and AN20..27 on port D.
constexpr Analogue_input Inputs_40_pin[] = {
    {0, 'A', 0},  {1, 'A', 1},  {2, 'A', 2},  {3, 'A', 3},  {4, 'A', 5},  {5, 'E', 0},  {6, 'E', 1},
    {7, 'E', 2},  {8, 'B', 2},  {9, 'B', 3},  {10, 'B', 1}, {11, 'B', 4}, {12, 'B', 0}, {13, 'B', 5},
    {14, 'C', 2}, {15, 'C', 3}, {16, 'C', 4}, {17, 'C', 5}, {18, 'C', 6}, {19, 'C', 7}, {20, 'D', 0},
    {21, 'D', 1}, {22, 'D', 2}, {23, 'D', 3}, {24, 'D', 4}, {25, 'D', 5}, {26, 'D', 6}, {27, 'D', 7}};
// The 14-bit parts with one ANSEL register a port take the first 16.
constexpr std::size_t Inputs_40_pin_14 = 16;
// The 14- and 20-pin parts: AN3 on RA4, AN4..7 on RC0..3, AN8..11 on RC6,
// RC7, RB4, RB5.
constexpr Analogue_input Inputs_20_pin[] = {{0, 'A', 0}, {1, 'A', 1}, {2, 'A', 2},  {3, 'A', 4},
                                            {4, 'C', 0}, {5, 'C', 1}, {6, 'C', 2},  {7, 'C', 3},
                                            {8, 'C', 6}, {9, 'C', 7}, {10, 'B', 4}, {11, 'B', 5}};
// The 8-pin parts: AN3 on GP4 (the port is 'A').
constexpr Analogue_input Inputs_8_pin[] = {{0, 'A', 0}, {1, 'A', 1}, {2, 'A', 2}, {3, 'A', 4}};
// The 16F88: AN0..4 on RA0..4, AN5 and AN6 on RB6 and RB7; the 18-pin
// PCFG parts the first four, or five where ADCON1 has PCFG3.
constexpr Analogue_input Inputs_18_pin[] = {{0, 'A', 0}, {1, 'A', 1}, {2, 'A', 2}, {3, 'A', 3},
                                            {4, 'A', 4}, {5, 'B', 6}, {6, 'B', 7}};
// The parts whose converter selects channels in groups (ADCHS: 18F2331,
// 18F2431, 18F4331, 18F4431): AN0..AN5 on RA0..RA5, AN6..AN8 on RE0..RE2;
// the 28-pin parts have AN0..AN4 (ANSEL0's ANS0..ANS4).
constexpr Analogue_input Inputs_grouped[] = {{0, 'A', 0}, {1, 'A', 1}, {2, 'A', 2}, {3, 'A', 3}, {4, 'A', 4},
                                             {5, 'A', 5}, {6, 'E', 0}, {7, 'E', 1}, {8, 'E', 2}};
// The 18F1220 and 18F1320: one PCFG bit of ADCON1 a channel, set for a
// digital pin.
constexpr Analogue_input Inputs_pcfg_per_pin[] = {{0, 'A', 0}, {1, 'A', 1}, {2, 'A', 2}, {3, 'A', 3},
                                                  {4, 'B', 0}, {5, 'B', 1}, {6, 'B', 4}};

// The converter's own inputs, without a pin, by family: the channel
// numbers from..to that its channel field selects besides the pins.
struct Internal_inputs {
    std::string_view devices;  // the parts, each between blanks
    int from;
    int to;
};
constexpr Internal_inputs Internal_input_families[] = {
    // CVREF and the 0.6 V reference.
    {.devices = " 16F616 ", .from = 12, .to = 13},
    {.devices = " 16F677 16F685 16F687 16F689 16F690 ", .from = 12, .to = 13},
    {.devices = " 16F882 16F883 16F884 16F886 16F887 ", .from = 14, .to = 15},
    // The fixed reference.
    {.devices = " 16F722 16F722A 16F723 16F723A 16F724 16F726 16F727 ", .from = 15, .to = 15},
    // CVREF (the DAC on the 18F1xK22) and the fixed reference.
    {.devices = " 18F13K22 18F14K22 18F14K22LIN 18F23K20 18F24K20 18F25K20 18F26K20 18F43K20 18F44K20 18F45K20 "
                "18F46K20 ",
     .from = 14,
     .to = 15},
    // CTMU, DAC and the fixed reference.
    {.devices = " 18F23K22 18F24K22 18F25K22 18F26K22 18F43K22 18F44K22 18F45K22 18F46K22 ",
     .from = 28,
     .to = 30},
    // The 0.6 V reference of the 12-bit parts.
    {.devices = " 10F220 10F222 ", .from = 2, .to = 2},
    {.devices = " 12F510 16F506 16F526 ", .from = 3, .to = 3},
};

enum class Layout : uint8_t { none, per_port, ansel, pcfg };

bool Named(const std::string& name) { return Device.Assembler_names.contains(name); }

// The part's layout and its channel table. A PCFG part has AN0..AN7, with
// CHS3 AN0..AN13 (16F7x7) or AN0..AN12 (PIC18 with ADCON2). The 64- and
// 80-pin parts (PORTF) with selects a port or ADCON1's configuration place
// their inputs otherwise and are not known here.
Layout Part_layout(std::span<const Analogue_input>* inputs) {
    const bool core16 = Device.Device_core == 18;
    const bool more_pins = Named("PORTF");
    if (Named("ANSELA")) {
        if (more_pins) return Layout::none;
        *inputs = Per_port_channel_table();
        return Layout::per_port;
    }
    if (Named("ANSEL") || Named("ANSEL0")) {
        // A header that names no ANSn bit (12F615) tells no channel.
        bool bits = false;
        for (int n = 0; n < 16; ++n) bits = bits || Named("ANS" + std::to_string(n));
        if (!bits) return Layout::none;
        if (Named("ADCHS")) *inputs = Inputs_grouped;
        else if (Named("GPIO")) *inputs = Inputs_8_pin;
        else if (Named("PORTE")) *inputs = std::span(Inputs_40_pin).first(14);
        else if (Named("PORTC")) *inputs = Inputs_20_pin;
        else if (Named("CMCON")) *inputs = Inputs_18_pin;
        else return Layout::none;
        return Layout::ansel;
    }
    if (!Named("ADCON1") || !Named("PCFG0") || more_pins || Named("ANCON0") || Named("PCFG6")) return Layout::none;
    if (Named("PORTC")) {
        const std::size_t count = !Named("CHS3") ? 8 : core16 ? 13 : 14;
        *inputs = std::span(Inputs_40_pin).first(count);
        return Layout::pcfg;
    }
    if (core16 || !Named("PORTA") || !Named("PORTB")) return Layout::none;
    *inputs = std::span(Inputs_18_pin).first(Named("PCFG3") ? 5 : 4);
    return Layout::pcfg;
}

bool Pin_named(char port, int bit) {
    if (Named("GPIO") && port == 'A') return Named("GP" + std::to_string(bit)) || Named("RA" + std::to_string(bit));
    return Named(std::string("R") + port + std::to_string(bit));
}

// A register's address from the variable table; -1 when it has none.
int32_t Register_address(std::string_view name) {
    const int32_t entry = Find_variable_entry(name);
    return entry < 0 ? -1 : Symbols.Variable_table[static_cast<std::size_t>(entry)].address;
}

std::string Per_port_select(char port, int bit) { return std::string("ANS") + port + std::to_string(bit); }

// The input on the pin that the part has, for the ANSEL and PCFG layouts.
const Analogue_input* Input_on_pin(Layout layout, std::span<const Analogue_input> inputs, char port, int bit) {
    for (const Analogue_input& input : inputs) {
        if (input.port != port || input.bit != bit) continue;
        const bool has = layout == Layout::ansel ? Named("ANS" + std::to_string(input.channel)) : Pin_named(port, bit);
        return has ? &input : nullptr;
    }
    return nullptr;
}

}  // namespace

std::span<const Analogue_input> Per_port_channel_table() {
    if (!Named("ANSA3")) return Inputs_20_pin;
    return std::span(Inputs_40_pin).first(Device.Device_core == 18 ? std::size(Inputs_40_pin) : Inputs_40_pin_14);
}

int Adc_channel_field_bits() {
    int bits = 0;
    while (bits < 5 && Named("CHS" + std::to_string(bits))) ++bits;
    // A header that names no CHS bit on the PIC18 K-series converter of
    // one ANSEL register a port (PVCFG and NVCFG in ADCON1): the K22's
    // ADCON0, CHS4..0 (18F24K50, 18F25K50, 18F45K50).
    if (bits == 0 && Device.Device_core == 18 && Named("ADCON0") && Named("ANSELA") && Named("PVCFG0")) bits = 5;
    // The grouped converter (ADCHS): channel n is group n & 3 (ADCON0's
    // ACMOD1..0) and, in it, select n >> 2 (two bits of ADCHS).
    if (bits == 0 && Named("ADCHS")) bits = 4;
    return bits;
}

int Adc_channel_field_size() {
    const int bits = Adc_channel_field_bits();
    return bits == 0 ? 0 : 1 << bits;
}

Channel_presence Adc_channel_presence(int64_t channel) {
    const int field = Adc_channel_field_size();
    if (field != 0 && (channel < 0 || channel >= field)) return Channel_presence::past_field;
    for (const Internal_inputs& family : Internal_input_families)
        if (channel >= family.from && channel <= family.to && Device_listed(family.devices))
            return Channel_presence::pin;
    // The 12-bit parts: AN0 and AN1, and AN2 where ADCON0 codes the pins as
    // nested sets (ADCS1..0 beside them: 12F510, 16F506, 16F526); the
    // reference is their last code, the 10F22x's code 3 reserved.
    if (Device.Device_core == 12)
        return channel < (Named("ADCS0") ? 3 : 2) ? Channel_presence::pin : Channel_presence::own_input;
    // One PCFG bit a pin (18F1220, 18F1320: AN0..AN6).
    if (Part_analogue_select_form() == Analogue_select_form::pcfg_per_pin) {
        for (const Analogue_input& input : Inputs_pcfg_per_pin)
            if (input.channel == channel && Named("PCFG" + std::to_string(channel))) return Channel_presence::pin;
        return Channel_presence::own_input;
    }
    std::span<const Analogue_input> inputs;
    const Layout layout = Part_layout(&inputs);
    if (layout == Layout::none) return Channel_presence::pin;
    // One ANSn bit a channel, wherever its pin.
    if (layout == Layout::ansel)
        return Named("ANS" + std::to_string(channel)) ? Channel_presence::pin : Channel_presence::own_input;
    for (const Analogue_input& input : inputs) {
        if (input.channel != channel) continue;
        const bool has = layout == Layout::per_port ? Named(Per_port_select(input.port, input.bit))
                                                    : Pin_named(input.port, input.bit);
        return has ? Channel_presence::pin : Channel_presence::own_input;
    }
    return Channel_presence::own_input;
}

char Port_letter_of(std::string_view port) {
    if (port == "GPIO") return 'A';
    if (port.size() == 5 && port.starts_with("PORT") && port[4] >= 'A' && port[4] <= 'K') return port[4];
    return 0;
}

bool Pin_analogue_at_reset(std::string_view port, int bit) {
    const char letter = Port_letter_of(port);
    if (letter == 0) return false;
    std::span<const Analogue_input> inputs;
    const Layout layout = Part_layout(&inputs);
    if (layout == Layout::none) return false;
    if (layout == Layout::per_port) return Named(Per_port_select(letter, bit));
    return Input_on_pin(layout, inputs, letter, bit) != nullptr;
}

bool Is_analogue_select_register(std::string_view name) {
    // Asked of every register an assignment writes: the part's layout is
    // read only for a name that may be one.
    if (!name.starts_with("ANSEL") && name != "ADCON1") return false;
    std::span<const Analogue_input> inputs;
    switch (Part_layout(&inputs)) {
        case Layout::per_port:
        case Layout::ansel: return name.starts_with("ANSEL");
        case Layout::pcfg: return name == "ADCON1";
        default: return false;
    }
}

std::optional<Analogue_select> Pin_analogue_select(char port, int bit) {
    std::span<const Analogue_input> inputs;
    const Layout layout = Part_layout(&inputs);
    if (layout == Layout::per_port) {
        const std::string name = Per_port_select(port, bit);
        if (!Named(name)) return std::nullopt;
        return Analogue_select{std::string("ANSEL") + port, bit, name};
    }
    if (layout != Layout::ansel) return std::nullopt;
    const Analogue_input* input = Input_on_pin(layout, inputs, port, bit);
    if (input == nullptr) return std::nullopt;
    // Channels 8 and up are in ANSELH (ANSEL1 on the 16F785).
    const std::string low = Named("ANSEL") ? "ANSEL" : "ANSEL0";
    const std::string high = Named("ANSELH") ? "ANSELH" : "ANSEL1";
    return Analogue_select{input->channel < 8 ? low : high, input->channel & 7, "ANS" + std::to_string(input->channel)};
}

Analogue_select_form Part_analogue_select_form() {
    using Form = Analogue_select_form;
    auto has = [](std::string_view reg) { return Find_variable_entry(reg) >= 0; };
    if (has("ANSELA")) return Form::per_port;
    if (has("ANSEL") || has("ANSEL0")) return Form::ansel;
    if (Part_ancon_selects()) return Form::ancon;
    if (!has("ADCON1") || !Named("PCFG0") || has("ANCON0")) return Form::none;
    if (Named("PCFG6")) return Form::pcfg_per_pin;
    if (!has("ADCON2")) return Form::pcfg_nested;
    return Device.Device_core == 18 && !Named("PCFG4") ? Form::pcfg_count : Form::none;
}

std::optional<Ancon_selects> Part_ancon_selects() {
    if (Find_variable_entry("ANCON0") < 0 || Find_variable_entry("ANCON1") < 0) return std::nullopt;
    Ancon_selects selects{.mask = {0, 0}, .set_is_digital = Named("PCFG0"), .shared = false};
    const char* prefix = selects.set_is_digital ? "PCFG" : "ANSEL";
    for (int channel = 0; channel < 16; ++channel)
        if (Named(prefix + std::to_string(channel))) selects.mask[channel >> 3] |= 1 << (channel & 7);
    if (selects.mask[0] == 0 && selects.mask[1] == 0) return std::nullopt;
    selects.shared = Register_address("ANCON0") == Register_address("ADCON1");
    if (selects.shared && !Named("ADSHR")) return std::nullopt;
    return selects;
}

std::vector<std::string> Analogue_select_registers() {
    static constexpr std::string_view names[] = {"ANSEL",  "ANSELH", "ANSEL0", "ANSEL1", "ANSELA", "ANSELB",
                                                  "ANSELC", "ANSELD", "ANSELE", "ANSELF", "ANSELG"};
    std::vector<std::string> found;
    for (std::string_view name : names) {
        const std::string reg(name);
        if (Find_variable_entry(reg) < 0) continue;
        if (reg == "ANSEL0" && Find_variable_entry("ANSEL") >= 0) continue;
        found.push_back(reg);
    }
    return found;
}

std::optional<int> Port_configuration_digital_value() {
    if (Find_variable_entry("ADCON1") < 0 || Find_variable_entry("ANCON0") >= 0 ||
        !Analogue_select_registers().empty())
        return std::nullopt;
    if (Device.Device_core != 18 && !Named("PCFG0")) return std::nullopt;
    if (Named("PCFG6")) return 127;
    return Find_variable_entry("ADCON2") >= 0 ? 15 : 7;
}

namespace {

// The nested port configuration of the 28- and 40-pin parts, a row for
// each PCFG value: the channels it leaves analogue (bit n: ANn; a pin
// taken as a reference counted) and whether it converts against Vdd and
// Vss. Those rows nest: 0000 AN0..AN7, 1001 AN0..AN5, 0010 AN0..AN4, 0100
// AN0, AN1, AN3, 1110 AN0, 011x none. The 16F7x have the first eight.
struct Configuration_row {
    int analogue;
    bool supply;
};
constexpr Configuration_row Nested_configuration[] = {
    {0xFF, true},  {0xFF, false}, {0x1F, true},  {0x1F, false}, {0x0B, true},  {0x0B, false},
    {0x00, true},  {0x00, true},  {0xFF, false}, {0x3F, true},  {0x3F, false}, {0x3F, false},
    {0x1F, false}, {0x0F, false}, {0x01, true},  {0x0D, false}};

// True on the parts whose ADCON1 holds that configuration: the nested form
// on the 40-pin channel table (the 18-pin parts lay their rows out
// otherwise).
bool Nested_configuration_part() {
    std::span<const Analogue_input> inputs;
    return Part_analogue_select_form() == Analogue_select_form::pcfg_nested && Part_layout(&inputs) == Layout::pcfg &&
           Named("PORTC");
}

}  // namespace

std::vector<Configuration_change> Port_configuration_changes(int channels) {
    const int rows = Named("PCFG3") ? 16 : 8;
    auto count = [](int mask) { return std::popcount(static_cast<unsigned>(mask)); };
    std::vector<Configuration_change> changes;
    for (int from = 0; from < rows; ++from) {
        const int analogue = Nested_configuration[from].analogue;
        if ((analogue & channels) == 0) continue;
        const int kept = analogue & ~channels;
        int to = 7;  // every pin digital, the value ALL_DIGITAL writes
        for (int row = 0; row < rows; ++row) {
            const Configuration_row& r = Nested_configuration[row];
            if (r.supply && (r.analogue & ~kept) == 0 && count(r.analogue) > count(Nested_configuration[to].analogue))
                to = row;
        }
        changes.push_back({from, to});
    }
    return changes;
}

std::optional<Digital_write> Pin_digital_write(char port, int bit) {
    if (const std::optional<Analogue_select> select = Pin_analogue_select(port, bit))
        return Digital_write{.reg = select->reg, .bit = select->bit, .bit_name = select->bit_name};
    if (Part_analogue_select_form() == Analogue_select_form::pcfg_per_pin) {
        for (const Analogue_input& input : Inputs_pcfg_per_pin) {
            if (input.port != port || input.bit != bit) continue;
            const std::string name = "PCFG" + std::to_string(input.channel);
            if (!Named(name)) return std::nullopt;
            return Digital_write{.reg = "ADCON1", .bit = input.channel, .bit_name = name, .set = true};
        }
        return std::nullopt;
    }
    const std::optional<int> value = Port_configuration_digital_value();
    if (!value) return std::nullopt;
    std::span<const Analogue_input> inputs;
    const Layout layout = Part_layout(&inputs);
    const Analogue_input* input = layout == Layout::pcfg ? Input_on_pin(layout, inputs, port, bit) : nullptr;
    const bool analogue = input != nullptr || (layout == Layout::none && (port == 'A' || port == 'E' || port == 'F'));
    if (!analogue) return std::nullopt;
    // PCFG3..0 beside ADCON2 (18F4550: 14 - n leaves AN0..ANn analogue, the
    // channels above digital): 15 - c is the smallest configuration that
    // makes channel c digital, so the channels below it stay analogue for
    // ADIN (the MSSP on RB1 and RB0, AN10 and AN12: 5). The channel tables
    // of this layout end at AN12, inside the field. The nested layouts have
    // no such order: their all-digital value.
    int configuration = *value;
    const bool counted = input != nullptr && Part_analogue_select_form() == Analogue_select_form::pcfg_count;
    if (counted) {
        configuration = 15 - input->channel;
        if (configuration < 1 || configuration > 15) return std::nullopt;
    }
    // The nested configuration: the changes are chosen for every pin of the
    // write together (Digital_writes_for).
    const int channel = input != nullptr && Nested_configuration_part() ? 1 << input->channel : 0;
    return Digital_write{.reg = "ADCON1",
                         .bit = 0,
                         .bit_name = {},
                         .whole = true,
                         .value = configuration,
                         .at_least = counted,
                         .channels = channel};
}

std::vector<Digital_write> Digital_writes_for(std::span<const Port_pin> pins) {
    // ADCON1's configuration is written once, the largest the pins ask:
    // on the PCFG3..0 layout the one that makes the lowest of their
    // channels digital, and with it every channel above; the other layouts
    // ask one value.
    std::vector<Digital_write> writes;
    std::optional<std::size_t> configuration;
    for (const Port_pin& pin : pins) {
        std::optional<Digital_write> write = Pin_digital_write(Port_letter_of(pin.port), pin.bit);
        if (!write) continue;
        if (write->whole && configuration) {
            Digital_write& kept = writes[*configuration];
            kept.value = std::max(kept.value, write->value);
            kept.channels |= write->channels;
            continue;
        }
        if (write->whole) configuration = writes.size();
        writes.push_back(std::move(*write));
    }
    if (configuration && writes[*configuration].channels != 0)
        writes[*configuration].rows = Port_configuration_changes(writes[*configuration].channels);
    return writes;
}

void Warn_if_pin_left_analogue(std::string_view port, int bit) {
    if (Device.Device_core == 12 || !Pin_left_analogue(port, bit)) return;
    const std::string pin = std::string(port) + "." + std::to_string(bit);
    if (!Settings.Analogue_pins_warned.insert(pin).second) return;
    Report_warning(Warning_text, pin + " is analogue at reset: use ALL_DIGITAL or set the analogue selects");
}

void Warn_if_port_left_analogue(std::string_view port) {
    for (int bit = 0; bit < 8; ++bit) Warn_if_pin_left_analogue(port, bit);
}

void Warn_if_port_operand_left_analogue(const Operand_record& operand) {
    if (Port_letter_of(operand.assembler_name) == 0) return;
    if (operand.kind == Kind_bit) Warn_if_pin_left_analogue(operand.assembler_name, operand.bit_number);
    else if (operand.kind == Kind_byte) Warn_if_port_left_analogue(operand.assembler_name);
}

void Note_analogue_select_written(std::string_view name) {
    if (!Is_analogue_select_register(name)) return;
    // By address: a part may name one register twice (ANSEL and ANSEL0).
    if (const int32_t address = Register_address(name); address >= 0)
        Settings.Analogue_selects_written.insert(address);
}

bool Pin_left_analogue(std::string_view port, int bit) {
    if (!Pin_analogue_at_reset(port, bit)) return false;
    std::span<const Analogue_input> inputs;
    std::string governing = "ADCON1";
    if (Part_layout(&inputs) != Layout::pcfg) {
        const std::optional<Analogue_select> select = Pin_analogue_select(Port_letter_of(port), bit);
        if (!select) return true;
        governing = select->reg;
    }
    const int32_t address = Register_address(governing);
    return !Settings.Analogue_selects_written.contains(address) &&
           !Settings.Analogue_selects_written_before.contains(address);
}

}  // namespace quarlo
