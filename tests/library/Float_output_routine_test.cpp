// out@float on the chip: FLOAT values printed with 1 to 8 fraction digits
// against the exact digits of the same bytes, cut (Float_print_model.h). ch@snd and out@dec32 are
// stand-ins that log what they are given through writes to one register:
// a character, or a marker and the four bytes of the integer part.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "../statements/Chip_program.h"
#include "../statements/Port_write_log.h"
#include "source/Compile_state.h"
#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"
#include "library/core14/Float_output_routine.h"
#include "library/core14/Library_writer_14.h"
#include "support/Float_print_model.h"
#include "support/Simulator.h"
#include "support/Test_support.h"

namespace quarlo::test {
namespace {

constexpr int Log_address = 0x60;
constexpr int Integer_marker = 1;
constexpr int Case_end = 10;

struct Print_case {
    uint32_t bits;  // IEEE single
    int digits;
};

// What out@float prints: the digits of the value held, cut.
std::string Expected_text(const Print_case& c) { return Float_printed_text(Float_bytes_of_bits(c.bits), c.digits); }

std::string Bench_text(const std::vector<Print_case>& cases) {
    Compile.reset();
    Symbols.reset();
    Settings.reset();
    Library.reset();
    std::vector<std::pair<std::string, int32_t>> names;
    int32_t address = 0x20;
    for (const char* name : {"PP7", "PP7H", "PP7HH", "PP7HHH", "GEN4H", "TNC_AARG", "TNC_AARGH", "TNC_AARGHH",
                             "TNC_AARGHHH", "TNC_BARG", "TNC_BARGH", "TNC_BARGHH", "PP0", "PP0H", "PP0HH", "PP0HHH",
                             "_AEXP", "_BEXP"}) {
        Variable_entry entry;
        entry.name = entry.base_name = name;
        entry.address = address;
        entry.declaration_kind = Decl_system;
        Symbols.Variable_table.push_back(entry);
        names.push_back({name, address++});
    }
    Variable_entry status;
    status.name = status.base_name = "STATUS";
    status.address = 3;
    status.declaration_kind = Decl_system;
    Symbols.Variable_table.push_back(status);
    Write_outfloat_block_14();
    std::string t = "\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302\n";
    for (const auto& [name, at] : names) t += name + " equ " + std::to_string(at) + "\n";
    t += "LOG equ " + std::to_string(Log_address) + "\n\torg 0\n\tgoto main\n";
    t += "lib@first\n" + Library.Lines.text() + "lib@after\n";
    t += "ch@snd\tmovwf LOG\n\treturn\n";
    t += "out@dec32\tmovlw " + std::to_string(Integer_marker) +
         "\n\tmovwf LOG\n\tmovf PP7,w\n\tmovwf LOG\n\tmovf PP7H,w\n\tmovwf LOG\n\tmovf PP7HH,w\n\tmovwf LOG\n"
         "\tmovf PP7HHH,w\n\tmovwf LOG\n\tmovf GEN4H,w\n\tmovwf LOG\n\treturn\n";
    t += "i@nt\treturn\nmain\n";
    for (const auto& c : cases) {
        const std::array<int, 4> bytes = Float_bytes_of_bits(c.bits);
        const char* const parts[4] = {"PP7", "PP7H", "PP7HH", "PP7HHH"};
        for (int i = 0; i < 4; ++i) t += "\tmovlw " + std::to_string(bytes[i]) + "\n\tmovwf " + parts[i] + "\n";
        t += "\tmovlw " + std::to_string(c.digits) + "\n\tcall out@float\n\tmovlw " + std::to_string(Case_end) +
             "\n\tmovwf LOG\n";
    }
    t += "done\tgoto done\n\tend\n";
    return t;
}

// The texts printed, one per case; an integer part printed by the
// stand-in out@dec32 in decimal, with the width register it found after it
// in braces when not 0.
std::vector<std::string> Printed_texts(const std::vector<int>& writes) {
    std::vector<std::string> texts(1);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (writes[i] == Case_end) {
            texts.emplace_back();
        } else if (writes[i] == Integer_marker && i + 5 < writes.size()) {
            const uint32_t value = static_cast<uint32_t>(writes[i + 1]) | static_cast<uint32_t>(writes[i + 2]) << 8 |
                                   static_cast<uint32_t>(writes[i + 3]) << 16 | static_cast<uint32_t>(writes[i + 4]) << 24;
            texts.back() += std::to_string(value);
            if (writes[i + 5] != 0) texts.back() += "{" + std::to_string(writes[i + 5]) + "}";
            i += 5;
        } else {
            texts.back() += static_cast<char>(writes[i]);
        }
    }
    texts.pop_back();
    return texts;
}

TEST(Float_output_routine, PrintsSignIntegerPartAndCutFractionDigits) {
    if (!Require_chip_tools()) return;
    auto bits = [](float x) { return std::bit_cast<uint32_t>(x); };
    std::vector<Print_case> cases = {
        {bits(3.14159f), 3}, {bits(-2.5f), 2},   {0u, 3},                {bits(0.001f), 2},   {bits(1.0f), 1},
        {bits(-0.5f), 8},    {bits(98.6f), 4},   {bits(65535.75f), 2},   {bits(8388607.5f), 1},
        {bits(8388608.0f), 2}, {bits(16777215.0f), 1}, {bits(16777216.0f), 1}, {bits(3.0e9f), 1},
        {bits(4294967040.0f), 1}, {bits(4294967296.0f), 1}, {bits(FLT_MAX), 2}, {bits(-FLT_MAX), 1},
        {bits(FLT_MIN), 8},  {bits(0.1f), 8},    {bits(123456.789f), 5}, {bits(-1.0e-10f), 3},
    };
    // Values whose digits hang on the bits far below the point: 0.001 is
    // held as 0.0010000000475 (0.001 with 3 digits, 0.000999 was the old
    // reading), 3/10000 as 0.000300000014; a value just above a digit's
    // boundary at 10^-8; the smallest exponents.
    for (const float x : {0.001f, 0.0003f, 0.0007f, 0.00001f, 1.0e-8f, 1.4901161e-8f, 2.0e-8f, 5.0e-9f})
        for (const int digits : {3, 4, 6, 8}) cases.push_back({bits(x), digits});
    cases.push_back({bits(1.0e-8f) + 1, 8});
    cases.push_back({bits(2.0e-8f) + 1, 8});
    cases.push_back({0x00000001u, 8});
    cases.push_back({0x80000000u, 2});
    std::mt19937 random(4112);
    for (int i = 0; i < 150; ++i) {
        const uint32_t exponent = 100 + static_cast<uint32_t>(random() % 70);
        cases.push_back({static_cast<uint32_t>(random() & 0x807FFFFFu) | exponent << 23, 1 + static_cast<int>(random() % 8)});
    }
    // Small values, the exponents where the old 32-bit fraction lost bits.
    for (int i = 0; i < 60; ++i) {
        const uint32_t exponent = 90 + static_cast<uint32_t>(random() % 30);
        cases.push_back({static_cast<uint32_t>(random() & 0x007FFFFFu) | exponent << 23, 3 + static_cast<int>(random() % 6)});
    }
    const std::string text = Bench_text(cases);
    ASSERT_EQ(Compile.Error_count, 0u);
    Temp_folder folder;
    const std::string log_path = folder.file("PRINT.LOG");
    auto options = Simulation_options::For("16F877A", "done", 5000000);
    options.setup_commands = {"log on \"" + log_path + "\"", "log w " + std::to_string(Log_address)};
    const Simulation sim = Simulate_assembler(text, options);
    ASSERT_TRUE(sim.assembled) << sim.assembler_errors;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(*sim.address("LIB@AFTER") - *sim.address("LIB@FIRST"), 141) << "the words of out@float";
    const auto texts = Printed_texts(Logged_register_values(log_path, Log_address));
    ASSERT_EQ(texts.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(texts[i], Expected_text(cases[i])) << std::bit_cast<float>(cases[i].bits) << " with "
                                                     << cases[i].digits << " digits";
}

}  // namespace
}  // namespace quarlo::test
