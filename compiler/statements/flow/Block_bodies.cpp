#include "statements/flow/Block_bodies.h"

namespace quarlo {

Line_compiler_state Line_compiler;
Block_body_services Block_bodies;

bool Is_block_end_word(std::string_view word) {
    return word == "ELSE" || word == "ENDIF" || word == "WEND" || word == "NEXT" || word == "UNTIL";
}

}  // namespace quarlo
