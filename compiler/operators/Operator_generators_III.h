// Installs the division, modulus, MAX, MIN, REV and DIG generators (/ // MAX
// MIN REV DIG) into the generator registry that the dispatcher calls. A
// static library drops unused static initializers, so the compile start
// calls this once, explicitly, beside Install_operator_generators.
#pragma once

namespace quarlo {

void Install_operator_generators_III();

}  // namespace quarlo
