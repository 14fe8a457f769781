// The RAM clearing routine of the 14-bit library: cl@r clears W bytes (0
// clears 256) from the address in FSR in banks 0 and 1; the entry cl@rh sets
// IRP first for banks 2 and 3 (written only for devices with more than two
// RAM banks). Both leave through i@nt, which clears IRP again.
#pragma once

namespace quarlo {

void Write_clear_block_14();  // cl@r, cl@rh

}  // namespace quarlo
