// A compiled 12-bit program whose tables stay for direct calls of the
// library writer, with the routines' registers declared by the program as
// their requesters declare them, and a runner for a test body placed after
// the library's start-up code.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "source/Compile_state.h"
#include "writer/Requirement_flags.h"
#include "symbols/Variable_table.h"
#include "library/core12/Library_writer_12.h"
#include "library/Routine_rows_12.h"
#include "Library_text_lines.h"

namespace quarlo::test {

inline bool Has_line(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The system variables the routines name, declared by the program as
// their requesters declare them (a SYSTEM variable is a system variable).
inline const Lines Routine_register_lines = {
    "DIM PP0 AS WORD SYSTEM", "DIM PP1 AS WORD SYSTEM", "DIM PP2 AS WORD SYSTEM", "DIM PP3 AS WORD SYSTEM",
    "DIM GEN AS WORD SYSTEM", "DIM GPR AS BYTE SYSTEM", "DIM BPF AS BYTE SYSTEM", "DIM BPFH AS BYTE SYSTEM"};

// A compiled 12-bit program whose tables stay for direct calls of the
// writer (no assembler runs for it: the tests assemble what they write),
// and a runner for a test body after the start-up code.
struct Library_12 {
    explicit Library_12(const std::string& device, const Lines& extra = {}) : device(device) {
        Lines lines = {"DEVICE " + device};
        lines.insert(lines.end(), Routine_register_lines.begin(), Routine_register_lines.end());
        lines.insert(lines.end(), {"DIM A AS BYTE", "A = 1"});
        lines.insert(lines.end(), extra.begin(), extra.end());
        program.fixture.Use_assembler_stand_in();
        compiled = program.Compile(lines);
    }
    uint32_t Write(const std::vector<std::string>& flags) {
        Requirement_flags.reset();
        for (const auto& flag : flags) Request_routine(flag);
        Lists.Message_list.clear();
        Compile.Error_count = 0;
        result = Write_library_file_12(Library_rows_12());
        text = Read_file(Compile.Library_file_name);
        lines = Split(text);
        return result;
    }
    int Address(const std::string& name) const {
        const int32_t index = Find_variable_entry(name);
        return index < 0 ? -1 : Symbols.Variable_table[static_cast<std::size_t>(index)].address;
    }
    // The library with a test body after the start-up code, run to "done".
    Simulation Run(const std::string& body, uint64_t cycles = 200000) const {
        const std::string text = "\t#include \"" + Compile.Library_file_name + "\"\n" + body +
                                 "\ndone\n\tgoto done\n\tEND\n";
        return Simulate_assembler(text, Simulation_options::For(device, "done", cycles));
    }
    std::string Messages() const { return Lists.Message_list.text(); }

    std::string device;
    Chip_program program;
    bool compiled = false;
    uint32_t result = 0;
    std::string text;
    Lines lines;
};

}  // namespace quarlo::test
