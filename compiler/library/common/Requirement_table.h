// The requirement flags as the 14-bit library writer reads them: every flag
// of the record in its fixed order with the flags the writer sets in turn
// when it writes the flag's block, and the form of the writing order of the
// routine blocks (rows 1 to 55 of the library file), whose rows
// library/Routine_rows_14.h holds.
//
// A flag is set when a code generator (or #ENABLE, or the library writer)
// requested its field name, e.g. "Fin_required"; the four float conversion
// flags are also set by their routine labels (Requirement_flags.h).
//
// Block order. Rows 1 to 51 are the routine blocks, each row testing its
// flags in the order listed; row 52 is the floating-point include (after
// which the library size is taken), 53 the array routines, 54 the data-table
// reader, 55 the start-up code. A row's pre-set is tested just before its
// blocks. A block whose writer is not part of the compiler yet has no
// writer (nullptr); requesting it is reported as an error when the library
// is written, so a program never assembles against a missing routine.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quarlo {

// One field of the record: its name and the flags (blank-separated) that the
// 14-bit writer sets when it writes the field's block. Flags a block sets
// only under a condition (a setting, another flag) are set by the block.
struct Requirement_field {
    std::string_view name;
    std::string_view sets_in_turn;
};

// The 228 fields in their order.
std::span<const Requirement_field> Requirement_fields();

// The field of a name (exact), or nullptr.
const Requirement_field* Find_requirement_field(std::string_view name);

bool Flag_is_set(std::string_view name);
void Set_flag(std::string_view name);
// Sets every flag the field's sets-in-turn list names.
void Set_flags_in_turn(std::string_view name);
// True when any flag of a blank-separated list is set.
bool Any_flag_set(std::string_view names);
// A receive routine with a time-out is in the program. The number input
// routines then read the carry after every character they receive through
// ch@rcv (clear: a time-out), so every receive routine ch@rcv reaches, with
// a time-out or without, leaves the carry set with its byte.
bool Timed_receive_required();

// One routine block: the flag that selects it, its entry label as the
// library writes it, and its writer. The writer writes the block's lines
// with the line writers I, T and L (Library_emission.h).
using Library_block_writer = void (*)();
struct Library_block {
    std::string_view flag;
    std::string_view entry_label;
    Library_block_writer writer;  // nullptr: not part of the compiler yet
};

// A row of the writing order: its number, an optional pre-set (when any of
// the blank-separated `preset_flag` flags is set, `preset_sets` is set
// before the blocks), the blocks. The MAX and MIN pre-sets name the byte and
// word entries too: they fall into the routine that needs the comparison.
struct Library_row {
    int number;
    std::string_view preset_flag;
    std::string_view preset_sets;
    std::span<const Library_block> blocks;
};

// The rows a core's library file is written from: rows 1 to 51 (the
// routine blocks) in writing order, and the late rows, 53 (array routines)
// and 54 (data-table reader). The rows name the routine writers of the
// cores and of library/shared/, so they stand above both: the writers'
// dispatch (library/Library_writers.h) hands them to a core's file writer.
struct Library_rows {
    std::span<const Library_row> routine;
    std::span<const Library_row> late;
};

// The pre-set rules applied before row 1.
void Apply_preset_rules();

}  // namespace quarlo
