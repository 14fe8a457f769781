// SEED and RANDOM on the chip: the sequence of states from several seeds
// against a C++ model of the generator, on the 14- and 12-bit cores.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// One step: the state shifted left, bit 0 = bit 15 ^ bit 4 ^ bit 2 ^ bit 1;
// a state of 0 is made 1 first.
uint16_t Step(uint16_t s) {
    if (s == 0) s = 1;
    const unsigned bit = ((s >> 15) ^ (s >> 4) ^ (s >> 2) ^ (s >> 1)) & 1u;
    return static_cast<uint16_t>((s << 1) | bit);
}

TEST(Random_model, WalksEveryNonZeroStateBeforeRepeating) {
    uint16_t s = 1;
    uint32_t steps = 0;
    do {
        s = Step(s);
        ++steps;
    } while (s != 1 && steps < 70000);
    EXPECT_EQ(steps, 65535u);
    EXPECT_EQ(Step(0), 2);
    EXPECT_EQ(Step(32768), 1);
}

// Per seed: a WORD, a BYTE, a DWORD, a WORD array element and a value
// inside an expression, in that order, each one step further on. The
// 12-bit device has RAM for three seeds and no DWORD.
void Check_sequences(const std::string& device, bool dwords, size_t count) {
    std::vector<std::string> seeds = {"0", "SB + 1", "SV", "1", "32768", "$ACE1"};
    seeds.resize(count);
    const uint16_t values[] = {0, 201, 12345, 1, 32768, 0xACE1};
    std::vector<std::string> lines = {"DEVICE " + device, "DIM SV AS WORD", "DIM SB AS BYTE", "DIM A[2] AS WORD",
                                      "SV = 12345", "SB = 200"};
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string n = std::to_string(i);
        lines.push_back("DIM W" + n + " AS WORD");
        lines.push_back("DIM B" + n + " AS BYTE");
        lines.push_back(std::string("DIM D") + n + (dwords ? " AS DWORD" : " AS WORD"));
        lines.push_back("DIM E" + n + " AS WORD");
        lines.push_back("DIM X" + n + " AS BYTE");
    }
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string n = std::to_string(i);
        lines.push_back("SEED " + seeds[i]);
        lines.push_back("W" + n + " = RANDOM");
        lines.push_back("RANDOM B" + n);
        lines.push_back("D" + n + " = RANDOM");
        lines.push_back("RANDOM A[1]");
        lines.push_back("E" + n + " = A[1]");
        lines.push_back("X" + n + " = 15 & RANDOM");
    }
    lines.push_back("DONE:");
    lines.push_back("GOTO DONE");
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    const Simulation sim = program.Run(device, "DONE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (size_t i = 0; i < seeds.size(); ++i) {
        const std::string n = std::to_string(i);
        uint16_t s = Step(values[i]);
        EXPECT_EQ(sim.value("W" + n, 2), s) << seeds[i];
        s = Step(s);
        EXPECT_EQ(sim.value("B" + n, 1), s & 255) << seeds[i];
        s = Step(s);
        EXPECT_EQ(sim.value("D" + n, dwords ? 4 : 2), s) << seeds[i];
        s = Step(s);
        EXPECT_EQ(sim.value("E" + n, 2), s) << seeds[i];
        s = Step(s);
        EXPECT_EQ(sim.value("X" + n, 1), s & 15) << seeds[i];
    }
}

TEST(Random_on_chip, SequencesFromSeeds14) {
    if (!Require_chip_tools()) return;
    Check_sequences("16F877A", true, 6);
}

TEST(Random_on_chip, SequencesFromSeeds12) {
    if (!Require_chip_tools()) return;
    Check_sequences("12F509", false, 3);
}

TEST(Random_on_chip, TheFirstStepsFromOneAreTheKnownSequence) {
    if (!Require_chip_tools()) return;
    std::vector<std::string> lines = {"DEVICE 16F877A", "SEED 1"};
    for (int i = 0; i < 8; ++i) {
        lines.push_back("DIM R" + std::to_string(i) + " AS WORD");
        lines.push_back("R" + std::to_string(i) + " = RANDOM");
    }
    lines.push_back("DONE:");
    lines.push_back("GOTO DONE");
    Chip_program program;
    ASSERT_TRUE(program.Compile(lines)) << program.Report();
    const Simulation sim = program.Run("16F877A", "DONE");
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    const int expected[] = {2, 5, 11, 23, 47, 94, 189, 378};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sim.value("R" + std::to_string(i), 2), expected[i]) << i;
}

TEST(Seed, AFloatSeedIsRefusedOnThe12BitCore) {
    const std::string error = Only_error({"DEVICE 12F509", "SEED 2.5"});
    EXPECT_TRUE(Has_error_text(error, "FLOATS not supported with 12-bit core devices")) << error;
}

}  // namespace
}  // namespace quarlo::test
