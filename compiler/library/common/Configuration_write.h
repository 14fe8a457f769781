// The write of ADCON1's nested port configuration (Configuration_change) in
// the library, shared by the 14- and 16-bit writers: the same instructions
// on both cores, the register reached as each core reaches it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "symbols/Analogue_pins.h"

namespace quarlo {

// The PCFG field is read into W and compared with each row the write
// changes; a match writes its new row beside ADCON1's other bits (ADFM,
// ADCS2), any other row is left as it stands. `operand(",w")` and
// `operand("")` give the register's operand with the destination (and the
// 16-bit core's bank); the caller selects its bank around the whole text.
// The labels start with `labels`, each once in the library.
void Write_configuration_changes(const Digital_write& write, const std::function<std::string(std::string_view)>& operand,
                                 std::string_view labels);

}  // namespace quarlo
