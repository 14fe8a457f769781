// The serial receive statements and their function forms.
//
//   RSIN [{label},] item, item ...     software serial on the RSIN pin
//                                      (DEBUGIN is the same word); with a
//                                      label, RSIN_TIMEOUT ms without a
//                                      start bit jump to it
//   B = RSIN [, {label}]
//   HRSIN [{time, label[, parity label]} | {parity label},] item, ...
//   B = HRSIN [, {...}]                the USART; time in ms
//   SERIN pin[\flow pin], mode, [parity label,] [time, label,] [item, ...]
//                                      any pin, mode word as SEROUT's
//   HSERIN [parity label,] [time, label,] [item, ...]
//
// The items are those of Input_items.h. On a 12-bit core RSIN takes no STR
// and no number items, and SERIN is refused; HRSIN and HSERIN need a device
// with a USART.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

void Compile_rsin();
void Compile_rsin_12bit();
void Rsin_function(int32_t kind, const std::string& name, int32_t bit);
void Rsin_function_12bit(int32_t kind, const std::string& name, int32_t bit);
void Compile_hrsin();
void Hrsin_function(int32_t kind, const std::string& name, int32_t bit);
void Compile_serin();
void Compile_hserin();

}  // namespace quarlo
