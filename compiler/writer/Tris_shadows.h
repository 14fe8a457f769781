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
#pragma once

#include <string_view>

namespace quarlo {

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

}  // namespace quarlo
