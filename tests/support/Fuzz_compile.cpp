#include "support/Fuzz_compile.h"

#include <filesystem>
#include <fstream>

#include "driver/Compile_driver.h"
#include "source/Compile_state.h"
#include "driver/Progress_display.h"
#include "support/Test_support.h"

namespace quarlo::test {
namespace {

void Write_whole(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

// Takes the output names from the shared Driver and Compile state, so they must be set before the
// hook runs.
int Assembler_stand_in() {
    Write_whole(Driver.Error_file_name, "");
    // Both size lines: the input may name a device of any core.
    Write_whole(Compile.Listing_file_name, "Program Memory Words Used:     16\nProgram Memory Bytes Used:     16\n");
    Write_whole(Driver.Hex_file_name, ":020000000000FE\r\n:00000001FF\r\n");
    Driver.Assembler_exit_status = 0;
    return 1;
}

Buffer_compile_result Compile_buffer(const uint8_t* data, std::size_t size, const std::string& folder) {
    const std::string source = folder + "/FUZZ.BAS";
    for (const char* extension : {".ASM", ".TNC", ".TNE", ".ERR", ".HEX", ".LST"}) {
        // A missing file is no error for remove, and the error_code overload keeps other failures
        // from throwing.
        std::error_code ec;
        std::filesystem::remove(folder + "/FUZZ" + extension, ec);
    }
    Write_whole(source, std::string(reinterpret_cast<const char*>(data), size));
    Driver_hooks.reset();
    Driver_hooks.Run_assembler = Assembler_stand_in;
    Set_source_name(source);
    Progress_port silent;
    Buffer_compile_result result;
    result.ok = Compile_program(silent);
    result.reruns = Pass_3_reruns_fault();
    Driver_hooks.reset();
    result.assembler = Read_file(folder + "/FUZZ.ASM");
    result.library = Read_file(folder + "/FUZZ.TNC");
    result.result = Read_file(folder + "/FUZZ.TNE");
    return result;
}

std::string Compile_fault(const uint8_t* data, std::size_t size, const std::string& folder) {
    const Buffer_compile_result first = Compile_buffer(data, size, folder);
    const Buffer_compile_result second = Compile_buffer(data, size, folder);
    const auto differ = [](const char* what, const std::string& a, const std::string& b) -> std::string {
        // When one text is the beginning of the other, the loop stops at the shorter one's length:
        // AB against ABC reports byte 2.
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        // The excerpts start 60 bytes before the difference, or at 0 where the unsigned
        // subtraction would wrap: byte 100 gives 40, byte 30 gives 0. The start never lies past
        // the end of either text, which substr requires.
        const std::size_t from = at < 60 ? 0 : at - 60;
        return "two compiles of one input differ: " + std::string(what) + " differs at byte " +
               std::to_string(at) + "\n--- first compile:\n" + a.substr(from, 200) +
               "\n--- second compile:\n" + b.substr(from, 200) + "\n";
    };
    if (first.ok != second.ok)
        return differ(first.ok ? "success (first) or failure (second)" : "failure (first) or success (second)",
                      first.result, second.result);
    if (first.result != second.result) return differ("the result file", first.result, second.result);
    if (first.assembler != second.assembler) return differ("the assembler file", first.assembler, second.assembler);
    if (first.library != second.library) return differ("the library file", first.library, second.library);
    // From here on the first record's outcome and files stand for both compiles, since the
    // comparisons above found them equal.
    if (first.result.empty()) return "the compile wrote no result file";
    if (const std::string internal = Internal_error_in(first.result); !internal.empty())
        return "the compile stopped with an internal error: " + internal;
    if (!first.reruns.empty()) return "the compile broke the one-run rule: " + first.reruns;
    if (!first.ok) {
        // Every line after the first, blanks and tabs aside, must not all be empty.
        const std::size_t end_of_first = first.result.find('\n');
        // A result with no newline has nothing after its first line, so it counts as a missing
        // message just as a rest of blank lines does.
        const std::string rest = end_of_first == std::string::npos ? "" : first.result.substr(end_of_first + 1);
        if (rest.find_first_not_of(" \t\r\n") == std::string::npos)
            return "the compile failed without a message:\n" + first.result;
    }
    return "";
}

}  // namespace quarlo::test
