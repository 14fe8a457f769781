#include "writer/Requirement_flags.h"

#include "source/Text_utils.h"
#include "writer/Handler_context.h"

namespace quarlo {

Requirement_flags_record Requirement_flags;

void Request_routine(std::string_view label) {
    Requirement_flags.Flags[To_upper(label)] = 1;
    // A handler keeps the peripheral of a routine asked for in code it reaches.
    Note_routine_request(label);
}

bool Routine_requested(std::string_view label) {
    auto it = Requirement_flags.Flags.find(To_upper(label));
    return it != Requirement_flags.Flags.end() && it->second != 0;
}

}  // namespace quarlo
