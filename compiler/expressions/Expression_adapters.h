// Services of the compiler core that the expression units reach through one
// named function each, so that the expression code does not depend on how
// the writer and the symbol units spell them.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo {

// Clrf of a register, its bank selected first.
void Expression_emit_clrf(std::string_view reg);

// The running number of "E@LB" and the other expression labels; 1 before
// every pass.
int32_t& Expression_label_counter_ref();

}  // namespace quarlo
