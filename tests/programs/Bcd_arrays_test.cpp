// BCD2BIN reads its BYTE array and leaves it as it was, at every length:
// one and two elements (converted inline) as well as three and five (the
// library routines), on the 14-bit core and on the PIC18 parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

struct Bcd_array_case {
    const char* array;
    int elements;
    std::vector<int> bytes;  // the packed BCD the array holds, element 0 first
    const char* result;
    const char* result_type;
    int result_bytes;
    long long value;
};

const Bcd_array_case Bcd_array_cases[] = {
    {"A1", 1, {0x87}, "R1", "BYTE", 1, 87},
    {"A2", 2, {0x12, 0x34}, "R2", "WORD", 2, 1234},
    {"B2", 2, {0x00, 0x99}, "Q2", "BYTE", 1, 99},  // BIN2BCD 99 of a BYTE, as a program writes it
    {"A3", 3, {0x06, 0x55, 0x35}, "R3", "WORD", 2, 65535},
    {"A5", 5, {0x42, 0x94, 0x96, 0x72, 0x95}, "R5", "DWORD", 4, 4294967295ll},
};

std::vector<std::string> Bcd_array_program(const std::string& device) {
    // A filler ahead of the arrays puts some of them beyond the first bank.
    std::vector<std::string> lines = {"DEVICE " + device, "DIM PAD[70] AS BYTE", "DIM V AS BYTE"};
    for (const auto& c : Bcd_array_cases) {
        lines.push_back("DIM " + std::string(c.array) + "[" + std::to_string(c.elements) + "] AS BYTE");
        lines.push_back("DIM " + std::string(c.result) + " AS " + c.result_type);
    }
    lines.push_back("PAD[0] = 1");
    for (const auto& c : Bcd_array_cases) {
        if (std::string(c.array) == "B2") {
            lines.push_back("V = 99");
            lines.push_back("BIN2BCD V, B2");
        } else {
            for (int i = 0; i < c.elements; ++i)
                lines.push_back(std::string(c.array) + "[" + std::to_string(i) + "] = " + std::to_string(c.bytes[i]));
        }
        lines.push_back("BCD2BIN " + std::string(c.array) + ", " + c.result);
    }
    lines.push_back("FINISH:");
    lines.push_back("GOTO FINISH");
    return lines;
}

class Bcd_arrays_on : public ::testing::TestWithParam<const char*> {};

TEST_P(Bcd_arrays_on, BcdToBinaryLeavesTheArrayAsItWas) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    Chip_program program;
    ASSERT_TRUE(program.Compile(Bcd_array_program(device))) << program.Report();
    const Simulation sim = program.Run(device, "FINISH", 400000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (const auto& c : Bcd_array_cases) {
        EXPECT_EQ(sim.value(c.result, c.result_bytes), c.value) << device << " " << c.array;
        for (int i = 0; i < c.elements; ++i) {
            const std::string name = i == 0 ? c.array : std::string(c.array) + "#" + std::to_string(i);
            EXPECT_EQ(sim.byte(name), c.bytes[i]) << device << " " << c.array << "[" << i << "] after BCD2BIN";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Bcd_arrays_on, ::testing::Values("16F877A", "18F452", "18F26K22"),
                         [](const auto& info) { return std::string("pic") + info.param; });

}  // namespace
}  // namespace quarlo::test
