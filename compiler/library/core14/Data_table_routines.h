// The LREAD reader of the 14-bit library: read@dat jumps to the program
// address PP8H:PP8 (read@datw: the high byte in W), where a Retlw of an
// LDATA table returns its byte in W to read@dat's caller.
#pragma once

namespace quarlo {

void Write_read_data_block_14();  // read@dat, read@datw

}  // namespace quarlo
