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

// Flags by the names the generators use for them: each is its routine's label.
inline constexpr std::string_view Byte_to_float_required = "FLO@0832U";   // unsigned byte -> float
inline constexpr std::string_view Word_to_float_required = "FLO@1632U";   // unsigned word -> float
inline constexpr std::string_view Dword_to_float_required = "FLO@3232S";  // signed dword -> float
inline constexpr std::string_view Float_to_int_required = "INT@3232";     // float -> signed dword

// The routines that drive a peripheral in several steps: a handler keeps the
// peripheral's registers wherever its code asks for one (Handler_context.h).
inline constexpr std::string_view Eread_required = "Eread_required";
inline constexpr std::string_view Ewrite_required = "Ewrite_required";
inline constexpr std::string_view Cread_required = "Cread_required";
inline constexpr std::string_view Cwrite_required = "Cwrite_required";
inline constexpr std::string_view Cstr_required = "Cstr_required";
inline constexpr std::string_view Adin_required = "Adin_required";

void Request_routine(std::string_view label);
bool Routine_requested(std::string_view label);

}  // namespace quarlo
