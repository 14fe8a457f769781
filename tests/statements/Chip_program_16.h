// The registers the 16-bit core peripheral statement tests watch; their
// programs run to FIN through Run_at_crystal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {

// Registers the tests watch (the same addresses on the 18F452 and the
// 18F26K22).
inline constexpr int Portb_18 = 3969;
inline constexpr int Latb_18 = 3978;
inline constexpr int Latc_18 = 3979;
inline constexpr int Trisb_18 = 3987;
inline constexpr int Txreg_18 = 4013;

}  // namespace quarlo::test
