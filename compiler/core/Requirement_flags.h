// Requirement flags: one per runtime-library routine, set by a code
// generator when its code calls the routine (and by #ENABLE), keyed by the
// routine's library label (e.g. "FLO@0832U"; compared in upper case).
// Cleared before every pass; read by the library writers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace quarlo {

struct Requirement_flags_record {
    std::map<std::string, uint8_t> Flags;  // upper-case label -> 1

    void reset() { *this = Requirement_flags_record{}; }
};
extern Requirement_flags_record Requirement_flags;

void Request_routine(std::string_view label);
bool Routine_requested(std::string_view label);

}  // namespace quarlo
