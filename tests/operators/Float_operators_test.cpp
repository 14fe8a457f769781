// The float operator members: the lines they write (which accumulator takes
// which operand, in which order), every operator with integer operands into
// a FLOAT on the chip, and their refusals.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "../statements/Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// The instruction lines compiled for one statement of the program: those
// after the statement's "equ $ ; in [...] statement" line, up to the next
// statement or the end.
Lines Statement_lines(const std::string& asm_text, const std::string& statement) {
    std::istringstream in(asm_text);
    std::string line;
    Lines lines;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find("equ $ ; in [") != std::string::npos) {
            inside = line.size() >= statement.size() && line.compare(line.size() - statement.size(), statement.size(), statement) == 0;
            continue;
        }
        if (inside && (line.empty() || line == "\tEND")) break;
        if (inside) lines.push_back(line);
    }
    return lines;
}

Lines Compiled(const std::vector<std::string>& declarations, const std::string& statement) {
    Chip_program chip;
    Lines program = {"DEVICE 16F628A"};
    program.insert(program.end(), declarations.begin(), declarations.end());
    program.push_back(statement);
    EXPECT_TRUE(chip.Compile(program)) << chip.Report();
    return Statement_lines(chip.Asm(), statement);
}

const std::vector<std::string> Declarations = {"DIM FX AS FLOAT", "DIM FY AS FLOAT", "DIM WV AS WORD",
                                               "DIM BV AS BYTE"};

Lines Load_a_from(const std::string& f) {
    return {"\tMovfw " + f,         "\tMovwf _AEXP",       "\tMovfw " + f + "H",   "\tMovwf TNC_AARGHHH",
            "\tMovfw " + f + "HH", "\tMovwf TNC_AARGHH", "\tMovfw " + f + "HHH", "\tMovwf TNC_AARGH"};
}
Lines Load_b_from(const std::string& f) {
    return {"\tMovfw " + f,         "\tMovwf _BEXP",       "\tMovfw " + f + "H",   "\tMovwf TNC_BARGHHH",
            "\tMovfw " + f + "HH", "\tMovwf TNC_BARGHH", "\tMovfw " + f + "HHH", "\tMovwf TNC_BARGH"};
}
Lines Store_a_to(const std::string& f) {
    return {"\tMovfw TNC_AARGH",   "\tMovwf " + f + "HHH", "\tMovfw TNC_AARGHH", "\tMovwf " + f + "HH",
            "\tMovfw TNC_AARGHHH", "\tMovwf " + f + "H",   "\tMovfw _AEXP",      "\tMovwf " + f};
}
Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(Float_operators, AccumulatorMembersLoadTheirOperandsInTheirOrder) {
    // A FLOAT minus a WORD into a BYTE: the WORD converted and copied into B
    // before A takes the FLOAT; the integer result through INT@3232.
    EXPECT_EQ(Compiled(Declarations, "BV = FX - WV"),
              Join({{"\tMovfw WV", "\tMovwf TNC_AARG", "\tMovfw WVH", "\tMovwf TNC_AARGH", "\tCall FLO@1632U",
                     "\tMovfw _AEXP", "\tMovwf _BEXP", "\tMovfw TNC_AARGHHH", "\tMovwf TNC_BARGHHH", "\tMovfw TNC_AARGHH",
                     "\tMovwf TNC_BARGHH", "\tMovfw TNC_AARGH", "\tMovwf TNC_BARGH"},
                    Load_a_from("FX"),
                    {"\tCall FPS@32", "\tCall INT@3232", "\tMovfw TNC_AARG", "\tMovwf BV"}}));
    // + and * take an integer operand into A wherever it stands.
    EXPECT_EQ(Compiled(Declarations, "FY = FX * BV"), Compiled(Declarations, "FY = BV * FX"));
    EXPECT_EQ(Compiled(Declarations, "FY = FX * BV"),
              Join({{"\tMovfw BV", "\tMovwf TNC_AARG", "\tCall FLO@0832U"}, Load_b_from("FX"), {"\tCall FPM@32"},
                    Store_a_to("FY")}));
    // Two FLOATs into a FLOAT: no INT@3232.
    EXPECT_EQ(Compiled(Declarations, "FY = FX / FY"),
              Join({Load_a_from("FX"), Load_b_from("FY"), {"\tCall FPD@32"}, Store_a_to("FY")}));
    // INC: A from the constant 1, B from the FLOAT. DEC: B from the
    // constant first, then A from the FLOAT.
    const Lines one_in_a = {"\tClrf TNC_AARGH", "\tClrf TNC_AARGHH", "\tClrf TNC_AARGHHH", "\tMovlw 127",
                            "\tMovwf _AEXP"};
    const Lines one_in_b = {"\tClrf TNC_BARGH", "\tClrf TNC_BARGHH", "\tClrf TNC_BARGHHH", "\tMovlw 127",
                            "\tMovwf _BEXP"};
    EXPECT_EQ(Compiled(Declarations, "INC FX"), Join({one_in_a, Load_b_from("FX"), {"\tCall FPA@32"}, Store_a_to("FX")}));
    EXPECT_EQ(Compiled(Declarations, "DEC FX"), Join({one_in_b, Load_a_from("FX"), {"\tCall FPS@32"}, Store_a_to("FX")}));
}

// The 16-bit core: the same members, the byte moves as Movff; the compile
// then stops for want of a 16-bit library.
TEST(Float_operators, SixteenBitCoreWritesTheSameCallsWithItsMoves) {
    Chip_program chip;
    Lines program = {"DEVICE 18F452"};
    program.insert(program.end(), Declarations.begin(), Declarations.end());
    program.push_back("FY = FX * BV");
    chip.Compile(program);
    const Lines lines = Statement_lines(chip.Asm(), "FY = FX * BV");
    EXPECT_EQ(lines, (Lines{"\tMovff BV,TNC_AARG", "\tF@Call FLO@0832U", "\tMovff FX,_BEXP",
                            "\tMovff FXH,TNC_BARGHHH", "\tMovff FXHH,TNC_BARGHH", "\tMovff FXHHH,TNC_BARGH",
                            "\tF@Call FPM@32", "\tMovff TNC_AARGH,FYHHH", "\tMovff TNC_AARGHH,FYHH",
                            "\tMovff TNC_AARGHHH,FYH", "\tMovff _AEXP,FY"}))
        << chip.Asm();
}

TEST(Float_operators, IntegerOperandsIntoAFloatOnTheChip) {
    if (!Require_chip_tools()) return;
    struct Case {
        std::string expression;
        float value;
    };
    // B1 = 3, B2 = 5, W1 = 65535, W3 = 1003, D1 = -7, BT = 1.
    const Case cases[] = {
        {"B1 + B2", 8},          {"W1 + W1", 131070},    {"D1 + B1", -4},         {"BT + B1", 4},
        {"B1 - B2", -2},         {"W3 - W1", -64532},    {"D1 - W1", -65542},     {"B1 - 10", -7},
        {"10 - B1", 7},          {"W1 * B2", 327675},    {"B1 * BT", 3},          {"W1 / B2", 13107},
        {"B1 / 2", 1.5f},        {"10 / B2", 2},         {"W1 / 4", 16383.75f},   {"7 / 2", 3},  {"7.0 / 2", 3.5f},
        {"W1 & B2", 5},          {"D1 & W1", 65529},     {"B1 | B2", 7},          {"5 | 3", 7},
        {"B1 ^ B2", 6},          {"B2 ^ D1", -4},        {"B1 << 3", 24},         {"W1 << 4", 65520},
        {"W1 >> 4", 4095},       {"W3 // B2", 3},        {"W1 MIN B2", 5},        {"B1 MAX B2", 5},
        {"2 MAX B1", 3},         {"B1 REV 4", 12},       {"W3 DIG 1", 0},         {"W3 DIG 3", 1},
        {"B1 - W1", -65532},     {"BT - B2", -4},
        // A DWORD operand over all 32 bits (D1 is 4294967289; a DWORD
        // becomes a float as a signed value); MAX and MIN in the DWORD's
        // signed order, -7 below 3.
        {"D1 DIG 2", 2},         {"B2 DIG D1", 0},       {"D1 MAX B1", 3},        {"D1 MIN B1", -7},
    };
    Lines program = {"DEVICE 16F877A",   "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM W1 AS WORD", "DIM W3 AS WORD",
                     "DIM D1 AS DWORD",  "DIM BT AS BIT",  "B1 = 3",         "B2 = 5",         "W1 = 65535",
                     "W3 = 1003",        "D1 = -7",        "BT = 1"};
    for (std::size_t i = 0; i < std::size(cases); ++i) program.push_back("DIM FR" + std::to_string(i) + " AS FLOAT");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        program.push_back("FR" + std::to_string(i) + " = " + cases[i].expression);
    program.insert(program.end(), {"FINISH:", "GOTO FINISH"});
    Chip_program chip;
    ASSERT_TRUE(chip.Compile(program)) << chip.Report();
    const Simulation sim = chip.Run("16F877A", "FINISH", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "FR" + std::to_string(i);
        const uint32_t bits = std::bit_cast<uint32_t>(cases[i].value);
        const std::vector<int> expected =
            cases[i].value == 0.0f
                ? std::vector<int>{0, 0, 0, 0}
                : std::vector<int>{static_cast<int>((bits >> 23) & 255u),
                                   static_cast<int>(((bits >> 24) & 0x80u) | ((bits >> 16) & 0x7Fu)),
                                   static_cast<int>((bits >> 8) & 255u), static_cast<int>(bits & 255u)};
        EXPECT_EQ((std::vector<int>{sim.byte(name), sim.byte(name + "H"), sim.byte(name + "HH"), sim.byte(name + "HHH")}),
                  expected)
            << cases[i].expression << " = " << cases[i].value;
    }
}

TEST(Float_operators, RefusalsNameTheOperator) {
    const Lines declarations = {"DEVICE 16F877A", "DIM FX AS FLOAT", "DIM BT AS BIT", "DIM B1 AS BYTE",
                                "DIM D1 AS DWORD"};
    const struct {
        std::string statement;
        std::string text;
    } cases[] = {
        {"FX = BT << B1", "This type of expression not supported in SHIFT LEFT"},
        {"FX = BT >> 2", "This type of expression not supported in SHIFT RIGHT"},
        {"FX = BT MAX B1", "This type of expression not supported in MAX"},
        {"FX = BT // B1", "This type of expression not supported in MODULUS"},
        {"FX = 2.5 / 0", "Floating Point Division by Zero error"},
    };
    for (const auto& c : cases) {
        Lines program = declarations;
        program.push_back(c.statement);
        const std::string error = Only_error(program);
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.statement << ": " << error;
    }
}

}  // namespace
}  // namespace quarlo::test
