// DECLARE BYTE_MATH in whole programs, compiled by quarlo_cc, assembled by
// gpasm and run in gpsim on a part of each core. The same statements run
// before and after DECLARE BYTE_MATH ON in one program: off, the partial
// results of an expression into a BYTE are WORDs (100 * 3 / 2 = 150); on,
// they are BYTEs (300 keeps 44, so 22), and so are the temporaries of a
// function word (DCD 8 = 256 keeps 0) and of a WORD array element (356
// keeps 100); a WORD destination keeps WORD partial results either way. The
// BYTE form is also the shorter code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

struct Byte_math_row {
    const char* expression;
    int off;  // the BYTE destination's value with BYTE_MATH off
    int on;   // and on
};

// A = 100, B = 8, WARR[0] = 356.
const Byte_math_row Byte_math_rows[] = {
    {"A * 3 / 2", 150, 22},
    {"(DCD B) / 2 + 1", 129, 1},
    {"WARR[0] / 2", 178, 50},
};

std::vector<std::string> Byte_math_program(const std::string& device) {
    std::vector<std::string> p = {"DEVICE " + device, "DIM A AS BYTE", "DIM B AS BYTE", "DIM WARR[2] AS WORD",
                                  "DIM WOFF AS WORD", "DIM WON AS WORD"};
    for (std::size_t k = 0; k < std::size(Byte_math_rows); ++k) {
        p.push_back("DIM XOFF" + std::to_string(k) + " AS BYTE");
        p.push_back("DIM XON" + std::to_string(k) + " AS BYTE");
    }
    p.push_back("A = 100 : B = 8 : WARR[0] = 356");
    for (const char* mode : {"OFF", "ON"}) {
        p.push_back(std::string("DECLARE BYTE_MATH ") + mode);
        for (std::size_t k = 0; k < std::size(Byte_math_rows); ++k) {
            // Labels around each statement measure its code.
            const std::string at = "AT_" + std::string(mode) + std::to_string(k);
            p.push_back(at + ":");
            p.push_back("X" + std::string(mode) + std::to_string(k) + " = " + Byte_math_rows[k].expression);
            p.push_back(at + "_END:");
        }
        p.push_back("W" + std::string(mode) + " = A * 3 / 2");
    }
    p.insert(p.end(), {"DONE_HERE:", "END"});
    return p;
}

class Byte_math_programs : public ::testing::TestWithParam<const char*> {};

TEST_P(Byte_math_programs, ByteDestinationsKeepBytePartialResults) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    std::string report;
    const Simulation sim = Run_to_done_here(device, Byte_math_program(device), &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
    auto code_words = [&sim](const std::string& at) {
        return sim.address(at + "_END").value_or(0) - sim.address(at).value_or(0);
    };
    for (std::size_t k = 0; k < std::size(Byte_math_rows); ++k) {
        const auto& row = Byte_math_rows[k];
        const std::string n = std::to_string(k);
        EXPECT_EQ(sim.byte("XOFF" + n), row.off) << device << ": " << row.expression << " without BYTE_MATH";
        EXPECT_EQ(sim.byte("XON" + n), row.on) << device << ": " << row.expression << " with BYTE_MATH";
        EXPECT_LT(code_words("AT_ON" + n), code_words("AT_OFF" + n))
            << device << ": " << row.expression << " is shorter with BYTE_MATH";
    }
    EXPECT_EQ(Value_by_byte_names(sim, "WOFF", 2), 150);
    EXPECT_EQ(Value_by_byte_names(sim, "WON", 2), 150) << device << ": a WORD destination keeps WORD partial results";
}

INSTANTIATE_TEST_SUITE_P(Cores, Byte_math_programs, ::testing::Values("12F509", "16F877A", "18F452"));

}  // namespace
}  // namespace quarlo::test
