// BIN2BCD value, array and BCD2BIN array, variable: binary values of up to
// 32 bits to and from packed BCD in a BYTE array (most significant byte in
// element 0, two digits a byte). Statements of the 14- and 16-bit cores.
#pragma once

namespace quarlo {

void Compile_bin2bcd();
void Compile_bcd2bin();

}  // namespace quarlo
