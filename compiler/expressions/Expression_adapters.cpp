/*
 * Emits a Clrf line and holds one label number that callers advance through the returned
 * reference.
 */
#include "expressions/Expression_adapters.h"

#include <string>

#include "core/Messages.h"

namespace quarlo {

void Expression_emit_clrf(std::string_view reg) { Emit_line("\tClrf " + std::string(reg)); }

int32_t& Expression_label_counter_ref() {
    static int32_t counter = 1;
    return counter;
}

}  // namespace quarlo
