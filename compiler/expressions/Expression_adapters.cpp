#include "expressions/Expression_adapters.h"

#include <string>

#include "core/Messages.h"

namespace quarlo {

void Expression_emit_clrf(std::string_view reg) { Emit_line("\tClrf " + std::string(reg)); }

}  // namespace quarlo
