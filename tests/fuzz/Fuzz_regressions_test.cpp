// The inputs the compile fuzz target stopped on (tests/fuzz/regressions/,
// kept by tests/fuzz/run.sh), replayed through the same compile the target
// runs, and the proof that a compile starts from a clean state whatever ran
// before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/Compile_fixture.h"
#include "support/Fuzz_compile.h"
#include "support/Test_support.h"

// Undefined behaviour ends the program here as a memory error does, so a
// replayed input that still shows it fails.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

namespace quarlo::test {
namespace {

namespace fs = std::filesystem;

}  // namespace

// What a failed comparison shows: the outcome and the result file in full,
// the other outputs by size.
void PrintTo(const Buffer_compile_result& result, std::ostream* out) {
    *out << (result.ok ? "success" : "failure") << ", " << result.assembler.size() << " bytes of assembler, "
         << result.library.size() << " bytes of library, result file:\n"
         << result.result;
}

namespace {

std::vector<fs::path> Saved_inputs() {
    std::vector<fs::path> inputs;
    const fs::path folder = fs::path(Source_folder()) / "tests" / "fuzz" / "regressions";
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "README") inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

Buffer_compile_result Compile_text(const std::string& text, const std::string& folder) {
    return Compile_buffer(reinterpret_cast<const uint8_t*>(text.data()), text.size(), folder);
}

// Each saved input compiles without a sanitizer report, ends with a result
// file that says what failed, and gives the same outputs when compiled again.
TEST(Fuzz_regressions, Every_saved_input_compiles_cleanly) {
    Compile_fixture fixture{Generated_inc{}};
    for (const auto& input : Saved_inputs()) {
        const std::string text = Read_file(input.string());
        EXPECT_EQ(Compile_fault(reinterpret_cast<const uint8_t*>(text.data()), text.size(), fixture.sources.path()),
                  "")
            << input.filename();
    }
}

// Programs that leave much state behind (another core, settings, macros,
// data tables, errors of each kind), each compiled after every other: its
// outputs never depend on what was compiled before it.
TEST(Fuzz_regressions, A_compile_does_not_depend_on_the_compile_before_it) {
    Compile_fixture fixture{Generated_inc{}};
    const std::vector<std::string> programs = {
        Read_file(Source_folder() + "/examples/blink.bas"),
        // Names the other programs give to labels, macros and constants.
        "DEVICE 12F509\r\nDIM A AS BYTE\r\nDIM COUNT_HIT AS WORD\r\nDIM K AS BYTE\r\nA = 3\r\n"
        "COUNT_HIT = A * 300 / 7\r\nGOSUB WAIT_A_BIT\r\nSTOP\r\nWAIT_A_BIT:\r\nAGAIN:\r\nRETURN\r\n",
        "DEVICE 16F628A\r\nDECLARE XTAL 20\r\nDIM D AS DWORD\r\nSYMBOL K = 70000\r\n"
        "D = K / 3\r\nD = D * 5\r\nCONFIG XT_OSC, WDT_OFF\r\n",
        "DEVICE 16F877A\r\nDIM A AS BYTE\r\nDIM FILL0[95] AS BYTE\r\nDIM HITS AS BYTE\r\nDIM LOOPS AS BYTE\r\n"
        "ADDTO MACRO DEST, AMOUNT\r\n@ movlw AMOUNT\r\n@ addwf DEST,f\r\nENDM\r\nCOUNT_HIT MACRO\r\n"
        "    HITS = HITS + 1\r\nENDM\r\nLOOPS = 5\r\nAGAIN:\r\n    ADDTO A, 2\r\n    COUNT_HIT\r\n"
        "    DJNZ LOOPS, AGAIN\r\n",
        "DIM BIG[30] AS WORD\r\nDIM B AS BIT\r\nON_INTERRUPT ISR\r\nB = 1\r\nISR:\r\nCONTEXT RESTORE\r\n",
        "DEVICE 16F84\r\nDIM X AS BYTE\r\nX = Y + 1\r\nGOTO NOWHERE\r\nFOR X = 1 TO\r\nNEXT\r\nENDIF\r\n",
        "DEVICE 16F999\r\nDIM A AS BYTE\r\n",
        "DIM BIG[100] AS WORD\r\n",
        "INCLUDE \"missing.inc\"\r\n",
    };
    // The first five compile, the others fail in a different step each.
    std::vector<Buffer_compile_result> alone;
    for (const auto& program : programs) {
        Compile_text("DEVICE 16F84\r\nDIM A AS BYTE\r\nA = 1\r\n", fixture.sources.path());
        alone.push_back(Compile_text(program, fixture.sources.path()));
        EXPECT_EQ(alone.back().ok, alone.size() <= 5) << program << alone.back().result;
    }
    for (std::size_t before = 0; before < programs.size(); ++before) {
        for (std::size_t after = 0; after < programs.size(); ++after) {
            Compile_text(programs[before], fixture.sources.path());
            EXPECT_EQ(Compile_text(programs[after], fixture.sources.path()), alone[after])
                << "program " << after << " compiled after program " << before << ":\n"
                << programs[after];
        }
    }
}

}  // namespace
}  // namespace quarlo::test
