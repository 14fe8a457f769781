// SETBIT, CLEARBIT and LOADBIT (variable, position, value: bit 0 of the
// value, a constant as 0 or not 0) change one bit of a BYTE, WORD or DWORD
// variable at a constant or run-time position; GETBIT reads one; ROL and ROR
// rotate a variable one place through the carry.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

void Compile_setbit();
void Compile_clearbit();
void Compile_loadbit();
// which: 0 ROL, 1 ROR.
void Compile_rol_ror(int which);
void Getbit_function(int32_t kind, const std::string& name, int32_t bit);

}  // namespace quarlo
