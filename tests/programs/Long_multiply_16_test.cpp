// DWORD products on the 16-bit core through the library's al@mul (the
// hardware multiplier): operands whose byte products carry into every byte
// of the result, negative terms, the result in an operand, with and without
// SIGNED_DWORD_TERMS (the low 32 bits are the same either way). Compiled by
// quarlo_cc, run in gpsim on the 18F452.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

struct Long_product {
    int64_t a;
    int64_t b;
};

const std::vector<Long_product>& Long_products() {
    static const std::vector<Long_product> products = {
        {0xFFFFFFFFLL, 0xFFFFFFFFLL}, {0x12345678LL, 0x9ABCDEF0LL}, {-1000, 1000},
        {-3, -7},                     {65535, 65537},               {0x01010101LL, 0xFFFFFFFFLL},
        {0x80000000LL, 2},            {0xFF00FF00LL, 0x00FF00FFLL}, {0x00FFFFFFLL, 0x00FFFFFFLL},
        {0xFFFFLL, 0xFFFF0000LL},     {0, 0xDEADBEEFLL},            {1, 0xCAFEF00DLL},
        {123456789, 987654321},       {0x7FFFFFFFLL, 0x7FFFFFFFLL}, {255, 0x01000001LL},
    };
    return products;
}

uint32_t Low_32(int64_t a, int64_t b) {
    return static_cast<uint32_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

void Expect_long_products_16(bool signed_terms) {
    const std::string where = signed_terms ? "with SIGNED_DWORD_TERMS" : "without SIGNED_DWORD_TERMS";
    std::vector<std::string> lines = {"DEVICE 18F452"};
    if (signed_terms) lines.push_back("DECLARE SIGNED_DWORD_TERMS ON");
    lines.insert(lines.end(), {"DIM X AS DWORD", "DIM Y AS DWORD", "DIM W AS WORD"});
    const auto& products = Long_products();
    for (std::size_t i = 0; i < products.size(); ++i) lines.push_back("DIM R" + std::to_string(i) + " AS DWORD");
    lines.insert(lines.end(), {"DIM RIN AS DWORD", "DIM RWD AS DWORD"});
    for (std::size_t i = 0; i < products.size(); ++i) {
        lines.push_back("X = " + std::to_string(static_cast<int32_t>(static_cast<uint32_t>(products[i].a))));
        lines.push_back("Y = " + std::to_string(static_cast<int32_t>(static_cast<uint32_t>(products[i].b))));
        lines.push_back("R" + std::to_string(i) + " = X * Y");
    }
    // The result in the first operand, and a WORD operand widened first.
    lines.insert(lines.end(), {"RIN = 300000", "Y = 70001", "RIN = RIN * Y", "W = 65535", "Y = 0x10001",
                               "RWD = W * Y", "DONE_HERE:", "END"});
    std::string output;
    const Simulation sim =
        Simulate_basic(Program_text(lines), Simulation_options::For("18F452", "DONE_HERE", 400000), &output);
    ASSERT_TRUE(sim.assembled) << where << ":\n" << output << sim.assembler_errors;
    ASSERT_TRUE(sim.ok() && sim.reached_label) << where << ":\n" << sim.log;
    for (std::size_t i = 0; i < products.size(); ++i)
        EXPECT_EQ(Value_by_byte_names(sim, "R" + std::to_string(i), 4), Low_32(products[i].a, products[i].b))
            << where << ": " << products[i].a << " * " << products[i].b;
    EXPECT_EQ(Value_by_byte_names(sim, "RIN", 4), Low_32(300000, 70001)) << where << ": the result in the operand";
    EXPECT_EQ(Value_by_byte_names(sim, "RWD", 4), Low_32(65535, 0x10001)) << where << ": a WORD times a DWORD";
}

TEST(Long_multiply_16, LowThirtyTwoBitsOfEveryProduct) {
    if (!Require_chip_tools()) return;
    Expect_long_products_16(false);
    Expect_long_products_16(true);
}

}  // namespace
}  // namespace quarlo::test
