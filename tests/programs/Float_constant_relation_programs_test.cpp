// A floating-point constant compared with an integer operand (BYTE, WORD,
// DWORD, BIT, an array element, an expression's temporary) compares by the
// value it has, fraction and all: B < 0.5 holds for B = 0, W >= 2.5 fails
// for W = 2, B = 1.5 never holds; a whole number such as 2.0 is that
// integer. Compiled by quarlo_cc, assembled by gpasm and run in gpsim, on
// the 12-, 14- and 16-bit cores: every relation with the constant on
// either side, operand values on each side of the constant, in a block IF;
// a few rows also through the value form, UNTIL and WHILE, batched into as
// few programs as the part's code memory holds (one on the 18F452).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/Condition_forms.h"
#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

// An integer operand as written, the value it holds, and a floating-point
// constant as written (a literal or a named one) with its value.
struct Float_constant_row {
    const char* operand;
    int64_t value;
    const char* constant;
    double constant_value;
};

// The program's integer operands and their values.
const std::vector<std::string> Integer_operands_head = {
    "DIM B0 AS BYTE",     "DIM B1 AS BYTE",      "DIM B2 AS BYTE",  "DIM B3 AS BYTE",
    "DIM B254 AS BYTE",   "DIM B255 AS BYTE",    "DIM W255 AS WORD", "DIM W256 AS WORD",
    "DIM W1000 AS WORD",  "DIM W1001 AS WORD",   "DIM FB0 AS BIT",  "DIM FB1 AS BIT",
    "DIM AB[3] AS BYTE",  "DIM AW[2] AS WORD",   "SYMBOL HALF = 0.5",
    "B0 = 0 : B1 = 1 : B2 = 2 : B3 = 3 : B254 = 254 : B255 = 255",
    "W255 = 255 : W256 = 256 : W1000 = 1000 : W1001 = 1001 : FB0 = 0 : FB1 = 1",
    "AB[1] = 2 : AB[2] = 3 : AW[1] = 1000",
};
const std::vector<std::string> Dword_operands_head = {
    "DIM D0 AS DWORD", "DIM D2 AS DWORD", "DIM D3 AS DWORD", "DIM DM1 AS DWORD", "DIM DM2 AS DWORD",
    "D0 = 0 : D2 = 2 : D3 = 3 : DM1 = -1 : DM2 = -2",
};

const std::vector<Float_constant_row> Integer_rows = {
    {"B0", 0, "0.5", 0.5},         {"B1", 1, "0.5", 0.5},         {"B2", 2, "2.5", 2.5},
    {"B3", 3, "2.5", 2.5},         {"B1", 1, "2.0", 2.0},         {"B2", 2, "2.0", 2.0},
    {"B3", 3, "2.0", 2.0},         {"B254", 254, "255.5", 255.5}, {"B255", 255, "255.5", 255.5},
    {"B0", 0, "HALF", 0.5},        {"B1", 1, "HALF", 0.5},        {"W1000", 1000, "1000.5", 1000.5},
    {"W1001", 1001, "1000.5", 1000.5}, {"W255", 255, "255.5", 255.5}, {"W256", 256, "255.5", 255.5},
    {"FB0", 0, "0.5", 0.5},        {"FB1", 1, "0.5", 0.5},        {"AB[1]", 2, "2.5", 2.5},
    {"AB[2]", 3, "2.5", 2.5},      {"AW[1]", 1000, "1000.5", 1000.5}, {"B2 + 1", 3, "3.5", 3.5},
    {"B3 + 1", 4, "3.5", 3.5},
};
const std::vector<Float_constant_row> Dword_rows = {
    {"D2", 2, "2.5", 2.5},      {"D3", 3, "2.5", 2.5},      {"DM2", -2, "-1.5", -1.5},
    {"DM1", -1, "-1.5", -1.5},  {"D0", 0, "-HALF", -0.5},   {"DM1", -1, "-HALF", -0.5},
    // Beyond a DWORD's range: each relation has one answer.
    {"D3", 3, "3000000000.5", 3000000000.5}, {"DM1", -1, "-3000000000.5", -3000000000.5},
    {"D3", 3, "3000000000.0", 3000000000.0},
};

struct Float_relation_word {
    const char* word;
    bool (*holds)(double, double);
};

const Float_relation_word Float_relation_words[] = {
    {"=", [](double a, double b) { return a == b; }},  {"<>", [](double a, double b) { return a != b; }},
    {"<", [](double a, double b) { return a < b; }},   {">", [](double a, double b) { return a > b; }},
    {"<=", [](double a, double b) { return a <= b; }}, {">=", [](double a, double b) { return a >= b; }},
};

// Every relation of each row, the operand on the left and on the right.
std::vector<Condition_case> Float_constant_cases(const std::vector<Float_constant_row>& rows) {
    std::vector<Condition_case> cases;
    for (const auto& row : rows) {
        const double x = static_cast<double>(row.value);
        for (const auto& relation : Float_relation_words) {
            const std::string op = std::string(" ") + relation.word + " ";
            cases.push_back({row.operand + op + row.constant, relation.holds(x, row.constant_value)});
            cases.push_back({row.constant + op + row.operand, relation.holds(row.constant_value, x)});
        }
    }
    return cases;
}

// A negative fraction beside a BYTE or BIT where the integer it compares as
// is accepted: X < -0.5 is X < 0, X >= -0.5 is X >= 0, -0.5 > X is 0 > X,
// -0.5 <= X is 0 <= X; = and <> (with the sign warning).
const std::vector<Condition_case> Negative_fraction_cases = {
    {"B0 < -0.5", false},  {"B255 < -0.5", false}, {"B0 >= -0.5", true},  {"B255 >= -0.5", true},
    {"-0.5 > B0", false},  {"-0.5 <= B255", true},  {"B0 = -0.5", false},  {"B255 <> -0.5", true},
    {"FB1 < -0.5", false}, {"FB0 >= -0.5", true},   {"FB1 = -0.5", false}, {"W255 <> -1.5", true},
};

struct Float_constant_core {
    const char* device;
    bool dwords;
    std::size_t room;  // the block IF cases the part's code memory holds
};

class Float_constant_programs : public ::testing::TestWithParam<Float_constant_core> {};

TEST_P(Float_constant_programs, CompareByTheirValueInEveryForm) {
    if (!Require_chip_tools()) return;
    const Float_constant_core core = GetParam();
    std::vector<std::string> head = Integer_operands_head;
    std::vector<Float_constant_row> rows = Integer_rows;
    std::vector<Float_constant_row> form_rows = {Integer_rows[2], Integer_rows[3], Integer_rows[12], Integer_rows[16]};
    if (core.dwords) {
        head.insert(head.end(), Dword_operands_head.begin(), Dword_operands_head.end());
        rows.insert(rows.end(), Dword_rows.begin(), Dword_rows.end());
        form_rows.push_back(Dword_rows[2]);
    }
    std::vector<Condition_case> block_cases = Float_constant_cases(rows);
    block_cases.insert(block_cases.end(), Negative_fraction_cases.begin(), Negative_fraction_cases.end());
    const std::vector<Condition_case> form_cases = Float_constant_cases(form_rows);

    std::vector<Condition_batch> batches = {{Condition_form::block_if, block_cases}};
    for (const Condition_form form : {Condition_form::value_form, Condition_form::until, Condition_form::while_loop})
        batches.push_back({form, form_cases});
    // The batches packed into programs of at most room block IF cases; a
    // loop case takes the room of two.
    std::vector<std::vector<Condition_batch>> programs(1);
    std::size_t taken = 0;
    for (const Condition_batch& batch : batches) {
        const bool loop = batch.form == Condition_form::until || batch.form == Condition_form::while_loop;
        const std::size_t size = loop ? 2 : 1;
        for (std::size_t first = 0; first < batch.cases.size();) {
            if (taken + size > core.room) {
                programs.emplace_back();
                taken = 0;
            }
            const std::size_t last = std::min(batch.cases.size(), first + (core.room - taken) / size);
            programs.back().push_back({batch.form, std::vector<Condition_case>(
                                                       batch.cases.begin() + static_cast<std::ptrdiff_t>(first),
                                                       batch.cases.begin() + static_cast<std::ptrdiff_t>(last))});
            taken += (last - first) * size;
            first = last;
        }
    }
    for (const auto& program : programs) {
        std::string report;
        Expect_condition_batches(core.device, head, program, &report);
        EXPECT_EQ(report.find("Error"), std::string::npos) << report;
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, Float_constant_programs,
                         ::testing::Values(Float_constant_core{"16F505", false, 50},
                                           Float_constant_core{"16F877A", true, 400},
                                           Float_constant_core{"18F452", true, 2000}),
                         [](const auto& info) { return std::string("PIC") + info.param.device; });

}  // namespace
}  // namespace quarlo::test
