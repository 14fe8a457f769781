// PULSOUT, PULSIN and RCIN (RCTIME).
//
//   PULSOUT pin, period [, HIGH | LOW]   the pin inverted for period x 10
//                                        cycles; HIGH or LOW (Port.Bit pins
//                                        only) first drives the opposite level
//   PULSIN pin, state [, variable]       the length of the next pulse at the
//                                        state (HIGH/1 or LOW/0), in 10-cycle
//                                        units; 0 after a time-out
//   RCIN pin, state [, variable]         how long the pin keeps the state
//
// PULSIN and RCIN are also functions (W1 = PULSIN PORTB.0, 1). A Port.Bit
// pin reaches the routine as FSR and the mask in W (16-bit core: GEN, GENL,
// GENH); a pin number in W to the entry whose name ends in "n".
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

void Compile_pulsout();
// function 0: the statement, which reads its variable; 1: a function
// storing into the target (kind, name, bit).
void Compile_pulsin(int function, int32_t kind, const std::string& target, int32_t bit);
void Compile_rcin(int function, int32_t kind, const std::string& target, int32_t bit);

}  // namespace quarlo
