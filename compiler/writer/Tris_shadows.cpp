/*
 * Ties each RAM shadow to the instruction that loads the real register from W, through one table
 * whose row order also numbers the bits of Shadow_state. Noting a change sets a row's bit, noting
 * a Tris or Option line clears it, and the end of a statement reloads the rows still marked. The
 * two direct setters find their row by port instead, update the shadow and put it into effect at
 * once.
 */
#include "writer/Tris_shadows.h"

#include <string>

#include "writer/Constant_loaders.h"
#include "writer/Mnemonics.h"
#include "writer/Writer_context.h"

namespace quarlo {

Shadow_changes Shadow_state;

namespace {

struct Shadow_row {
    std::string_view shadow;
    std::string_view port;  // the Tris operand; empty for Option
};

// Shadows and the instruction that puts each into effect.
constexpr Shadow_row Shadows[] = {
    {.shadow = "TRISA", .port = "PORTA"},
    {.shadow = "TRISB", .port = "PORTB"},
    {.shadow = "TRISIO", .port = "PORTB"},
    {.shadow = "TRISC", .port = "PORTC"},
    {.shadow = "TRISD", .port = "PORTD"},
    {.shadow = "TRISE", .port = "PORTE"},
    {.shadow = "OPTION_REG", .port = ""},
};

const Shadow_row* Shadow_of(std::string_view name) {
    for (const auto& row : Shadows)
        if (row.shadow == name) return &row;
    return nullptr;
}

// The row must be an element of Shadows itself, not a copy, as its position gives the bit: TRISC
// is row 3, so its bit is 8.
uint32_t Row_bit(const Shadow_row& row) { return 1u << (&row - Shadows); }

// The shadow and Tris port a port name selects when the device has the port:
// PORTx uses TRISx, GPIO the TRISB shadow.
const Shadow_row* Shadow_of_port(std::string_view port) {
    if (port == "GPIO") port = "PORTB";
    // The length is tested first so that port[4], the port letter, exists when it is read.
    if (port.size() != 5 || !port.starts_with("PORT") || !Writer_port_present(port[4])) return nullptr;
    for (const auto& row : Shadows)
        if (row.port == port) return &row;  // TRISB stands before TRISIO
    return nullptr;
}

void Put_into_effect(const Shadow_row& row) {
    if (row.port.empty()) Emit_option();
    else Emit_tris(row.port);
}

}  // namespace

bool Is_shadow_register(std::string_view name) { return Shadow_of(name) != nullptr; }

void Note_register_changed(std::string_view name) {
    if (Writer_core() != Core_12bit) return;
    if (const Shadow_row* row = Shadow_of(name)) Shadow_state.Changed |= Row_bit(*row);
}

void Note_shadow_put_into_effect(std::string_view port) {
    // The loop runs on after a match because rows can share a port: PORTB clears the bits of TRISB
    // and TRISIO, 2 and 4.
    for (const auto& row : Shadows)
        if (row.port == port) Shadow_state.Changed &= ~Row_bit(row);
}

void Put_changed_shadows_into_effect() {
    if (Writer_core() != Core_12bit) return;
    for (const auto& row : Shadows)
        if (Shadow_state.Changed & Row_bit(row)) Emit_shadow_reload(row.shadow);
}

void Emit_shadow_effect(std::string_view name) {
    if (Writer_core() != Core_12bit) return;
    if (const Shadow_row* row = Shadow_of(name)) Put_into_effect(*row);
}

void Emit_shadow_reload(std::string_view name) {
    if (Writer_core() != Core_12bit) return;
    if (const Shadow_row* row = Shadow_of(name)) {
        Emit_movfw(row->shadow);
        Put_into_effect(*row);
    }
}

void Write_tris_shadow(std::string_view value, std::string_view port) {
    const Shadow_row* row = Shadow_of_port(port);
    if (!row) return;
    if (Constant_value(value) != 0) {
        Emit_movlw(value);
        Emit_movwf(row->shadow);
    } else {
        Emit_clrf(row->shadow);
        // Clrf leaves W as it was, and the Tris line sends W to the port, so W must be cleared
        // too.
        Emit_clrw();
    }
    Put_into_effect(*row);
}

void Write_tris_shadow_bit(std::string_view value, std::string_view port, int bit) {
    const Shadow_row* row = Shadow_of_port(port);
    if (!row) return;
    // Only the lowest bit of the value counts: 3 sets the direction bit, 2 clears it.
    if (Constant_value(value) & 1) Emit_bsf_banked(row->shadow, bit);
    else Emit_bcf_banked(row->shadow, bit);
    // The bit instructions change RAM only; Tris needs the whole shadow in W, or the port's other
    // directions would be overwritten.
    Emit_movfw(row->shadow);
    Put_into_effect(*row);
}

}  // namespace quarlo
