// Installs the shift and multiplication generators (<< >> * ** */) into the
// generator registry that the dispatcher calls. A static library drops
// unused static initializers, so the compile start calls this once,
// explicitly, beside Install_operator_generators.
#pragma once

namespace quarlo {

void Install_shiftleft_generators();
void Install_shiftright_generators();
void Install_multiply_generators();
void Install_mulhigh_generators();
void Install_mulmiddle_generators();

// All five.
void Install_operator_generators_II();

}  // namespace quarlo
