// TRIS and OPTION shadows of the 12-bit core.
//
// The 12-bit core writes its port directions and OPTION only with Tris and
// Option, which take W. The compiler keeps a RAM shadow of each and puts the
// shadow into effect after every change:
//   TRISA              Tris PORTA
//   TRISB, TRISIO      Tris PORTB   (GPIO of one-port devices uses TRISB)
//   TRISC              Tris PORTC
//   TRISD, TRISE       Tris PORTD, Tris PORTE
//   OPTION_REG         Option
// Only the ports the device has get a shadow: a part with ports B and C
// keeps TRISB and TRISC, a part with ports A to E all five.
//
// The rule travels with the register: every instruction writer that changes
// a register (a store, Clrf, a bit set or cleared, an operation with its
// result in the register) tells Note_register_changed, and a Tris or Option
// line marks its shadow as in effect again. What a statement changed and did
// not put into effect itself (an operation worked in place, INC, SWAP, a
// bit at a run-time position) is put into effect when the statement ends,
// by Put_changed_shadows_into_effect: once, after every road of the
// statement has joined, so no intermediate value reaches the pins.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo {

// The shadows changed since their Tris or Option line, one bit per row of
// the shadow table; 0 before every pass.
struct Shadow_changes {
    uint32_t Changed = 0;

    void reset() { *this = Shadow_changes{}; }
};
extern Shadow_changes Shadow_state;

// Sets the whole direction register of a port (PORTA to PORTE, GPIO)
// present on the device; anything else writes nothing.
void Write_tris_shadow(std::string_view value, std::string_view port);
// Sets (bit 0 of value is 1) or clears one direction bit.
void Write_tris_shadow_bit(std::string_view value, std::string_view port, int bit);

// The name is a shadow register (12-bit core names, compared exactly).
bool Is_shadow_register(std::string_view name);
// Writes the Tris or Option line of a shadow (W must hold its value); no
// effect for other names or on other cores.
void Emit_shadow_effect(std::string_view name);
// After a single-bit change: Movfw shadow, then its Tris or Option line;
// no effect for other names or on other cores.
void Emit_shadow_reload(std::string_view name);

// A register was written (by name, or through FSR by a routine that the
// statement names it to): on the 12-bit core a shadow is marked changed.
void Note_register_changed(std::string_view name);
// A Tris line for the port (PORTA ... PORTE), or an Option line for "":
// the shadows it serves are in effect.
void Note_shadow_put_into_effect(std::string_view port);
// At the end of a statement: Movfw and the Tris or Option line of every
// shadow changed and not yet put into effect.
void Put_changed_shadows_into_effect();

}  // namespace quarlo
