// A constant keeps its value on every road, named or literal:
// - A named constant (SYMBOL or CON: an integer, a negative one, a
//   fraction, a constant expression) as the whole right side, alone, in
//   parentheses and signed, into a BYTE, WORD, DWORD, FLOAT and an array
//   element, stores what its literal twin in the same program stores
//   (SYMBOL TWO = 2 : F = TWO stored 0.0; a named 2.5 into a WORD stored 0
//   with "truncated to 0").
// - A floating-point constant makes an expression floating point: with
//   three operands the first step is no longer worked in integers
//   (F = B1 * 2.5 + 1.0 was 317.0 for B1 = 158), and two operands into an
//   integer target are computed in floating point and the result truncated
//   (W = W / 2.5 of 100 was 50).
// - Two integer operands into a FLOAT are an integer step, whatever their
//   signs: -W / B is the negative of W / B (it was worked in floating point),
//   and so is their step beside a FLOAT or a float constant (-W0 / B10 + FH
//   is -409 + 0.25).
// - A SYMBOL's floating-point value is the value its literal has
//   (SYMBOL K = 16777217.0 compared as 16777216).
// - A compared side with a floating-point constant keeps its fraction
//   (B * 0.5 = 0 held for B = 1).
// Compiled by quarlo_cc, assembled by gpasm and run in gpsim on the 14-bit
// (16F877A) and 16-bit (18F452) cores; the 12-bit core has no FLOAT.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/Condition_forms.h"
#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

enum class Held_type { byte, word, dword, floating };

const char* Held_type_name(Held_type type) {
    switch (type) {
        case Held_type::byte: return "BYTE";
        case Held_type::word: return "WORD";
        case Held_type::dword: return "DWORD";
        default: return "FLOAT";
    }
}

int Held_bytes(Held_type type) {
    switch (type) {
        case Held_type::byte: return 1;
        case Held_type::word: return 2;
        default: return 4;
    }
}

// What a target of the type holds for a value: a FLOAT the value rounded to
// single precision; an integer the value truncated toward zero, at its width.
int64_t Held_value(Held_type type, double value) {
    if (type == Held_type::floating) return Held_float(static_cast<float>(value));
    const auto whole = static_cast<int64_t>(std::trunc(value));
    switch (type) {
        case Held_type::byte: return U8(whole);
        case Held_type::word: return U16(whole);
        default: return U32(whole);
    }
}

const Held_type All_held_types[] = {Held_type::byte, Held_type::word, Held_type::dword, Held_type::floating};

// ---- A named constant as the whole right side --------------------------------------

struct Named_constant {
    const char* declaration;  // declares NAME
    const char* name;
    const char* literal;  // the twin, as written
    double value;
};

const std::vector<Named_constant> Named_constants = {
    {"SYMBOL KI = 300", "KI", "300", 300},                 // an integer
    {"SYMBOL KN = -3", "KN", "-3", -3},                    // a negative integer
    {"SYMBOL KF = 2.5", "KF", "2.5", 2.5},                 // a fraction
    {"KC CON 7.75", "KC", "7.75", 7.75},                   // a CON fraction
    {"SYMBOL KE = 5.0 / 2.0", "KE", "5.0 / 2.0", 2.5},     // a float constant expression
    {"SYMBOL KX = 2 * 3 + 1", "KX", "2 * 3 + 1", 7},       // an integer constant expression
    {"SYMBOL KM = -2.5", "KM", "-2.5", -2.5},              // a negative fraction
};

// The right side of a form: the operand alone, in parentheses, signed.
enum class Operand_form { whole, parenthesised, is_signed };

std::string Right_side(Operand_form form, const std::string& operand, bool literal) {
    const bool wrap = literal && (operand.find(' ') != std::string::npos || operand[0] == '-');
    switch (form) {
        case Operand_form::whole: return operand;
        case Operand_form::parenthesised: return "(" + operand + ")";
        default: return wrap ? "-(" + operand + ")" : "-" + operand;
    }
}

struct Named_row {
    const Named_constant* constant;
    Operand_form form;
    Held_type type;
};

std::vector<Named_row> Named_rows() {
    std::vector<Named_row> rows;
    for (const auto& constant : Named_constants)
        for (const Operand_form form : {Operand_form::whole, Operand_form::parenthesised, Operand_form::is_signed})
            for (const Held_type type : All_held_types) rows.push_back({&constant, form, type});
    return rows;
}

// The integer constants into array elements: a BYTE and a WORD array, each
// element read back through a variable.
struct Element_row {
    const Named_constant* constant;
    Operand_form form;
    bool words;
};

std::vector<Element_row> Element_rows() {
    std::vector<Element_row> rows;
    for (const auto& constant : Named_constants)
        if (constant.value == std::trunc(constant.value))
            for (const Operand_form form : {Operand_form::whole, Operand_form::parenthesised, Operand_form::is_signed})
                for (const bool words : {false, true}) rows.push_back({&constant, form, words});
    return rows;
}

class Constant_values_on : public ::testing::TestWithParam<const char*> {};

TEST_P(Constant_values_on, ANamedConstantStoresWhatItsLiteralStores) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    const std::vector<Named_row> rows = Named_rows();
    const std::vector<Element_row> elements = Element_rows();
    // The rows in programs that fit a part's RAM; the array elements in one of their own.
    const auto batches = Row_batches(
        rows.size() + 1, [](std::size_t) { return true; },
        [&](std::size_t n) { return n < rows.size() ? 2 * Held_bytes(rows[n].type) : 180; }, 180);
    for (const auto& batch : batches) {
        std::vector<std::string> lines = {"DEVICE " + device};
        for (const auto& constant : Named_constants) lines.push_back(constant.declaration);
        const bool with_elements = batch.back() == rows.size();
        if (with_elements) lines.insert(lines.end(), {"DIM ABN[18] AS BYTE", "DIM ABL[18] AS BYTE",
                                                      "DIM AWN[18] AS WORD", "DIM AWL[18] AS WORD"});
        for (const std::size_t n : batch) {
            if (n == rows.size()) continue;
            const std::string type = Held_type_name(rows[n].type);
            lines.push_back("DIM N" + std::to_string(n) + " AS " + type);
            lines.push_back("DIM L" + std::to_string(n) + " AS " + type);
        }
        if (with_elements)
            for (std::size_t e = 0; e < elements.size(); ++e) {
                const std::string type = elements[e].words ? "WORD" : "BYTE";
                lines.push_back("DIM EN" + std::to_string(e) + " AS " + type);
                lines.push_back("DIM EL" + std::to_string(e) + " AS " + type);
            }
        for (const std::size_t n : batch) {
            if (n == rows.size()) continue;
            const Named_row& row = rows[n];
            lines.push_back("N" + std::to_string(n) + " = " + Right_side(row.form, row.constant->name, false));
            lines.push_back("L" + std::to_string(n) + " = " + Right_side(row.form, row.constant->literal, true));
        }
        if (with_elements)
            for (std::size_t e = 0; e < elements.size(); ++e) {
                const Element_row& row = elements[e];
                const std::string index = "[" + std::to_string(e % 18) + "]";
                const std::string named = (row.words ? "AWN" : "ABN") + index;
                const std::string literal = (row.words ? "AWL" : "ABL") + index;
                lines.push_back(named + " = " + Right_side(row.form, row.constant->name, false));
                lines.push_back(literal + " = " + Right_side(row.form, row.constant->literal, true));
                lines.push_back("EN" + std::to_string(e) + " = " + named);
                lines.push_back("EL" + std::to_string(e) + " = " + literal);
            }
        lines.insert(lines.end(), {"DONE_HERE:", "END"});
        std::string report;
        const Simulation sim = Run_to_done_here(device, lines, &report);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
        EXPECT_EQ(report.find("truncated to 0"), std::string::npos) << device << "\n" << report;
        for (const std::size_t n : batch) {
            if (n == rows.size()) continue;
            const Named_row& row = rows[n];
            const int bytes = Held_bytes(row.type);
            const double value = row.form == Operand_form::is_signed ? -row.constant->value : row.constant->value;
            const std::string what = device + ": " + Held_type_name(row.type) + " = " +
                                     Right_side(row.form, row.constant->name, false) + " (" +
                                     row.constant->declaration + ")";
            const int64_t named = Value_by_byte_names(sim, "N" + std::to_string(n), bytes);
            EXPECT_EQ(named, Value_by_byte_names(sim, "L" + std::to_string(n), bytes)) << what << ": its literal twin";
            EXPECT_EQ(named, Held_value(row.type, value)) << what;
        }
        if (!with_elements) continue;
        for (std::size_t e = 0; e < elements.size(); ++e) {
            const Element_row& row = elements[e];
            const int bytes = row.words ? 2 : 1;
            const double value = row.form == Operand_form::is_signed ? -row.constant->value : row.constant->value;
            const std::string what = device + ": " + (row.words ? "AWN" : "ABN") + "[" + std::to_string(e % 18) +
                                     "] = " + Right_side(row.form, row.constant->name, false);
            const int64_t named = Value_by_byte_names(sim, "EN" + std::to_string(e), bytes);
            EXPECT_EQ(named, Value_by_byte_names(sim, "EL" + std::to_string(e), bytes)) << what << ": its literal twin";
            EXPECT_EQ(named, Held_value(row.words ? Held_type::word : Held_type::byte, value)) << what;
        }
    }
}

// ---- A floating-point constant in an expression -------------------------------------

struct Float_expression_row {
    Held_type type;
    const char* right;
    double value;  // exact: every operand and step is exact in single precision
};

// B1 = 158 (BYTE), W = 100 and W0 = 4095 (WORD), B10 = 10 (BYTE), FH = 0.25
// (FLOAT), SYMBOL KF = 2.5.
const std::vector<Float_expression_row> Float_expression_rows = {
    // Three operands with a floating-point constant and no FLOAT variable:
    // the first step is floating point too.
    {Held_type::floating, "B1 * 2.5 + 1.0", 396},   // was 317.0
    {Held_type::floating, "1.0 + B1 * 2.5", 396},
    {Held_type::floating, "B1 / 0.5 + 0.25", 316.25},
    {Held_type::floating, "B1 / 4.0 + 0.5", 40},    // was 39.5
    {Held_type::floating, "B1 - 0.5 - 0.5", 157},   // was 157.5
    {Held_type::floating, "0.5 + 0.5 + B1", 159},   // was 158.0
    {Held_type::floating, "-B1 * 2.5 + 1.0", -394},
    {Held_type::floating, "B1 * KF + 1.0", 396},
    {Held_type::floating, "B1 * 2.5 + FH", 395.25},  // with a FLOAT variable: right before
    {Held_type::floating, "B1 * 2 + 1", 317},        // integers only
    {Held_type::word, "B1 * 2.5 + 1.0", 396},       // was 317
    {Held_type::word, "1.0 + B1 * 2.5", 396},
    {Held_type::word, "B1 / 0.5 + 0.25", 316},
    {Held_type::word, "B1 / 4.0 + 0.5", 40},
    {Held_type::word, "B1 - 0.5 - 0.5", 157},
    {Held_type::word, "0.5 + 0.5 + B1", 159},
    {Held_type::word, "-B1 * 2.5 + 1.0", -394},
    {Held_type::word, "B1 * 2.5 + FH", 395},
    {Held_type::word, "B1 * 2 + 1", 317},
    // Two operands into an integer target: computed in floating point, the
    // result truncated (the constant was cut first).
    {Held_type::word, "W / 2.5", 40},   // was 50
    {Held_type::word, "W * 2.5", 250},  // was 200
    {Held_type::word, "2.5 * W", 250},
    {Held_type::word, "W + 0.75", 100},
    {Held_type::word, "W - 0.5", 99},
    {Held_type::word, "W * KF", 250},
    {Held_type::word, "-B1 * 2.5", -395},
    {Held_type::byte, "B1 * 0.5", 79},
    {Held_type::byte, "B1 / 2.5", 63},
    {Held_type::dword, "W0 * 2.5", 10237},
    {Held_type::floating, "W / 2.5", 40},
    // Two integer operands into a FLOAT: an integer step, a sign on either
    // operand giving the negative of the same quotient (-409.5 before).
    {Held_type::floating, "W0 / B10", 409},
    {Held_type::floating, "-W0 / B10", -409},
    {Held_type::floating, "W0 / -B10", -409},
    {Held_type::floating, "-W0 / -B10", 409},
    {Held_type::floating, "-W0 * B10", -40950},
    // With a FLOAT or a float constant among three operands: the integer
    // quotient, then its sign (-W0 / B10 was worked in floating point:
    // -409.5 + 0.25).
    {Held_type::floating, "W0 / B10 + FH", 409.25},
    {Held_type::floating, "-W0 / B10 + FH", -408.75},
    {Held_type::floating, "W0 / -B10 + FH", -408.75},
    {Held_type::floating, "FH + -W0 / B10", -408.75},
    {Held_type::floating, "-W0 / B10 + 1.0", -408},
    {Held_type::floating, "-W0 * B10 + FH", -40949.75},
    {Held_type::word, "-W0 / B10 + FH", -408},
    {Held_type::floating, "-W0 / 2.5", -1638},  // a float constant divides as written
};

TEST_P(Constant_values_on, AFloatConstantMakesTheExpressionFloatingPoint) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    std::vector<std::string> lines = {"DEVICE " + device, "DIM B1 AS BYTE", "DIM B10 AS BYTE", "DIM W AS WORD",
                                      "DIM W0 AS WORD",   "DIM FH AS FLOAT", "SYMBOL KF = 2.5"};
    const auto& rows = Float_expression_rows;
    for (std::size_t n = 0; n < rows.size(); ++n)
        lines.push_back("DIM R" + std::to_string(n) + " AS " + Held_type_name(rows[n].type));
    lines.push_back("B1 = 158 : B10 = 10 : W = 100 : W0 = 4095 : FH = 0.25");
    for (std::size_t n = 0; n < rows.size(); ++n) lines.push_back("R" + std::to_string(n) + " = " + rows[n].right);
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    std::string report;
    const Simulation sim = Run_to_done_here(device, lines, &report);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const Float_expression_row& row = rows[n];
        EXPECT_EQ(Value_by_byte_names(sim, "R" + std::to_string(n), Held_bytes(row.type)),
                  Held_value(row.type, row.value))
            << device << ": " << Held_type_name(row.type) << " = " << row.right;
    }
}

// ---- A SYMBOL floating-point constant beside a DWORD -------------------------------

struct Dword_boundary_row {
    const char* constant;  // a literal; SYMBOL K<n> is its twin
    double value;
    const char* relation;
    std::vector<int64_t> operands;  // DWORD values on the boundary
};

const std::vector<Dword_boundary_row> Dword_boundary_rows = {
    {"16777217.0", 16777217.0, "=", {16777216, 16777217, 16777218}},
    {"16777217.5", 16777217.5, ">", {16777217, 16777218}},
    {"1234567.5", 1234567.5, ">", {1234567, 1234568}},
    {"2147483646.5", 2147483646.5, "<=", {2147483646, 2147483647}},
    {"-2147483647.5", -2147483647.5, ">", {-2147483648LL, -2147483647}},
};

bool Relation_holds(const std::string& relation, double a, double b) {
    if (relation == "=") return a == b;
    if (relation == ">") return a > b;
    return a <= b;
}

TEST_P(Constant_values_on, ASymbolFractionComparesAsItsLiteralWithADword) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    std::vector<std::string> head;
    std::vector<Condition_case> cases;
    int operand = 0;
    for (std::size_t n = 0; n < Dword_boundary_rows.size(); ++n) {
        const Dword_boundary_row& row = Dword_boundary_rows[n];
        const std::string symbol = "K" + std::to_string(n);
        head.push_back("SYMBOL " + symbol + " = " + row.constant);
        for (const int64_t value : row.operands) {
            const std::string d = "D" + std::to_string(operand++);
            head.push_back("DIM " + d + " AS DWORD");
            head.push_back(d + " = " + std::to_string(value));
            const bool holds = Relation_holds(row.relation, static_cast<double>(value), row.value);
            const std::string left = d + " " + row.relation + " ";
            cases.push_back({left + row.constant, holds});
            cases.push_back({left + symbol, holds});
        }
    }
    Expect_condition_batches(device, head, {{Condition_form::block_if, cases}});
}

// A side of a comparison with a floating-point constant among two or three
// operands is computed in floating point, as the same expression assigned
// is: B * 0.5 = 0 is false for B = 1 (it compared the truncated 0).
TEST_P(Constant_values_on, AComparedSideWithAFloatConstantKeepsItsFraction) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> head = {"DIM B1 AS BYTE", "DIM BA AS BYTE", "DIM W AS WORD", "SYMBOL KF = 2.5",
                                           "B1 = 158 : BA = 1 : W = 100"};
    const std::vector<Condition_case> cases = {
        {"BA * 0.5 = 0", false},        {"BA * 0.5 > 0", true},           {"BA * 2.5 + 1.0 = 3.5", true},
        {"BA + 0.5 < 1.5", false},      {"B1 * 2.5 + 1.0 = 396", true},   {"W / 2.5 = 40", true},
        {"B1 / 2.5 < 63.25", true},     {"B1 * KF = 395", true},          {"W > B1 * 0.5 + 20.5", true},
    };
    Expect_condition_batches(GetParam(), head, {{Condition_form::block_if, cases}});
}

INSTANTIATE_TEST_SUITE_P(Cores, Constant_values_on, ::testing::Values("16F877A", "18F452"),
                         [](const auto& info) { return std::string("pic") + info.param; });

}  // namespace
}  // namespace quarlo::test
