// Installs the integer operator generators (+ - & | ^) into the generator
// registry that the dispatcher calls. A static library drops unused static
// initializers, so the compile start calls this once, explicitly.
#pragma once

namespace quarlo {

void Install_operator_generators();

}  // namespace quarlo
