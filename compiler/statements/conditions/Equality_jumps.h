// The jump forms of = and <> for every pair of operand kinds.
//
// Equality_jump(true, A, B, L) jumps to L when A = B, Equality_jump(false,
// ...) when A <> B; the two are exact negations of each other for every
// key. A key whose left kind comes later than its right one in the order
// BT NM BI WD D FL runs the exchanged key's public member with the operands
// exchanged. The members Cpe_..._jump and Cpne_..._jump
// (Comparison_registry.h) call it.
#pragma once

#include <cstdint>
#include <string>

#include "statements/conditions/Comparison_frame.h"

namespace quarlo {

void Equality_jump(bool equal, const Compare_operand& left, const Compare_operand& right, const std::string& label);

// Leaves Z set exactly when the WORD b equals the constant k (0 to 65535),
// W zero then too; a path that finds the high bytes different arrives at
// the local label C with Z clear and W nonzero. The high-byte constant is
// k / 256, the low one k mod 256. skips: where the second byte is tested
// only after equality of the first, a Btfsc STATUS,2 skips one raw line in
// place of a branch to C (the caller checks the two bytes share a bank);
// skip_65535 likewise for k = 65535. two_bytes_65534: 65534 tests the high
// byte with Incf and the low one against 254.
void Word_constant_zero_test(int64_t k, const std::string& b, const std::string& c, bool skips, bool skip_65535,
                             bool two_bytes_65534);

}  // namespace quarlo
