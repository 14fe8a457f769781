// One compile of a source held in memory, as the fuzz entry and the replay of
// its saved inputs run it.
//
// The buffer is written as FUZZ.BAS into a folder of the caller's choosing
// and compiled through Compile_program with the default device files of
// QUARLO_BASE. The assembler run is replaced by an in-process stand-in that
// writes an empty error file, a listing of a small program and a small HEX
// file, so a compile that gets that far ends as a success without starting
// a program. What the compile leaves is read back: the assembler file, the
// library file and the result file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quarlo::test {

struct Buffer_compile_result {
    bool ok = false;           // Compile_program's result
    std::string assembler;     // FUZZ.ASM ("" when not written)
    std::string library;       // FUZZ.TNC
    std::string result;        // FUZZ.TNE
    std::string reruns;        // Pass_3_reruns_fault after the compile

    bool operator==(const Buffer_compile_result&) const = default;
};

// Stands in for the assembler run (the driver's Run_assembler hook): writes
// what gpasm leaves after a clean run (an empty error file, a listing of a
// small program, a small HEX file) where the driver reads it, without
// starting a program.
int Assembler_stand_in();

// Compiles the buffer in `folder` (which must exist). Outputs of an earlier
// compile there are removed first, so each result is this compile's own.
Buffer_compile_result Compile_buffer(const uint8_t* data, std::size_t size, const std::string& folder);

// Compiles the buffer twice in a row; the second compile starts from what the
// first left behind. Returns "" when all is well, else what went wrong:
//   - the two compiles gave different outputs (state of one compile reached
//     the next);
//   - a compile failed without a result file, or with a result file holding
//     no message after its first line ("ERROR" / "ASSEMBLER ERROR");
//   - the compile stopped with an internal error (Internal_error_in).
//   - pass 3 ran more than once (Pass_3_reruns_fault).
std::string Compile_fault(const uint8_t* data, std::size_t size, const std::string& folder);

}  // namespace quarlo::test
