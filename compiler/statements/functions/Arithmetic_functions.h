// The arithmetic functions ABS, NCD, SQR, DCD, SIN, COS and DIG and the DIV32
// function:
// each loads its argument into W or the PP0 registers, calls its library
// routine and stores the result into the target the caller names (kind,
// assembler name, bit). Reached through the function dispatcher.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

void Abs_function(int32_t kind, const std::string& name, int32_t bit);
void Ncd_function(int32_t kind, const std::string& name, int32_t bit);
void Sqr_function(int32_t kind, const std::string& name, int32_t bit);
void Dcd_function(int32_t kind, const std::string& name, int32_t bit);
void Sin_function(int32_t kind, const std::string& name, int32_t bit);
void Cos_function(int32_t kind, const std::string& name, int32_t bit);
void Dig_function(int32_t kind, const std::string& name, int32_t bit);
void Div32_function(int32_t kind, const std::string& name, int32_t bit);

}  // namespace quarlo
