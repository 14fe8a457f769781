// The unary complement and negation members run on the chip: every integer
// member, on the 12-, 14- and 16-bit cores, for the sources 0, 1, 128, 255,
// 256, 65535 and 0x80000000 (each taken at its kind's width), in place where
// the member has an in-place form. One program per member and core checks
// every value against the reference model and stops at the first wrong byte.
// The FLOAT negations run on the 14-bit core (into a FLOAT) and on the
// 16-bit core (into a FLOAT, a BYTE and a BIT, through the float include).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Writer_test_support.h"
#include "expressions/Expression_test_support.h"
#include "expressions/Unary_generators.h"
#include "support/Library_16_text.h"
#include "support/Simulator.h"
#include "support/Test_support.h"

namespace quarlo {
namespace {

using namespace quarlo::test;
using K = Kind_word_code;

constexpr uint32_t Values[] = {0, 1, 128, 255, 256, 65535, 0x80000000u};

// Bytes a result kind holds; 0 for a BIT.
int Result_bytes(K w) {
    switch (w) {
        case K::WR: case K::BT: return 1;
        case K::WD: return 2;
        case K::DW: return 4;
        default: return 0;
    }
}

// The source value at its kind's width.
uint32_t Source_value(K w, uint32_t v) {
    switch (w) {
        case K::WR: case K::BT: return v & 255u;
        case K::WD: return v & 65535u;
        case K::BI: return v & 1u;
        default: return v;
    }
}

uint32_t Reference(char sign, K source, uint32_t v) {
    const uint32_t s = Source_value(source, v);
    return sign == '~' ? ~s : 0u - s;
}

constexpr int Source_bit = 3;
constexpr int Result_bit = 5;
constexpr int Preset = 0xA5;  // result bytes before the member runs

std::string Byte_name(const std::string& base, int i) {
    static const char* const suffix[] = {"", "H", "HH", "HHH"};
    return base + suffix[i];
}

void Line(const std::string& text) { Emit_line(text); }

void Load_byte(const std::string& name, uint32_t value) {
    Line("\tmovlw " + std::to_string(value & 255u));
    Line("\tmovwf " + name);
}

// Checks one byte against its expected value; a mismatch leaves the case
// number in FAIL.
void Check_byte(const std::string& name, uint32_t expected) {
    Line("\tmovf " + name + ",W");
    Line("\txorlw " + std::to_string(expected & 255u));
    Line("\tbtfss STATUS,2");
    Line("\tgoto failed");
}

// The expected result bytes (RSLT, RSLTH, RSLTHH, RSLTHHH) of a member for a value.
std::vector<uint32_t> Expected_bytes(const Unary_member& m, uint32_t v) {
    const uint32_t r = Reference(m.sign, m.source, v);
    std::vector<uint32_t> bytes(4, Preset);
    const int n = Result_bytes(m.result);
    if (n == 0) {
        bytes[0] = (Preset & ~(1u << Result_bit)) | ((r & 1u) << Result_bit);
        return bytes;
    }
    for (int i = 0; i < n; ++i) bytes[i] = (r >> (8 * i)) & 255u;
    return bytes;
}

struct Chip {
    Writer_device device;
    const char* name;
    const char* processor;
    int32_t base;  // first RAM address used
};
const Chip Chips[] = {
    {Writer_device::pic12f509_one_page, "12-bit", "12f509", 0x10},
    {Writer_device::pic16f877a_one_page, "14-bit", "16f877a", 0x20},
    {Writer_device::pic18f452, "16-bit", "18f452", 0x10},
};

// The float include's registers (in the access bank on the 16-bit core).
const char* const Float_registers[] = {"_SIGN",       "_FP_FLAGS",  "_FP_TEMP",  "_FP_TEMPB0", "_FP_TEMPB1",
                                       "_AEXP",       "TNC_AARGHHH", "TNC_AARGHH", "TNC_AARGH", "TNC_AARG",
                                       "_AARGB4",     "_AARGB5",    "_BEXP",     "TNC_BARGHHH", "TNC_BARGHH",
                                       "TNC_BARGH",   "TNC_BARG"};

void Start_chip(const Chip& chip) {
    Start_expressions(chip.device, 4);
    int32_t address = chip.base;
    for (const char* base : {"SRC", "RSLT"})
        for (int i = 0; i < 4; ++i) Add_variable(Byte_name(base, i), Kind_byte, address++);
    for (const char* name : {"PP4", "CASE", "FAIL"}) Add_variable(name, Kind_byte, address++);
    if (Device.Device_core != 18) return;
    for (const char* name : Float_registers) Add_variable(name, Kind_byte, address++);
    Add_symbol("PRODL", 0xFF3);
    Add_symbol("PRODH", 0xFF4);
}

// The program around the members' lines: Chip_program on the 12- and
// 14-bit cores; on the 16-bit core the library's macros (Movfw, F@Call) and
// the float include's conversion to an integer, which the FLOAT members
// call.
std::string Unary_program() {
    if (Device.Device_core != 18) return Chip_program("");
    std::string text = "\tprocessor 18f452\n\tradix dec\n\terrorlevel -302\n";
    for (const auto& entry : Symbols.Variable_table)
        text += entry.name + " equ " + std::to_string(entry.address) + "\n";
    text += "ram_bank = 0\n" + Library_16_macros() + "\torg 0\n\tmovlb 0\n";
    for (const auto& line : Lists.Output_list.lines()) text += line + "\n";
    text += "done\n\tbra done\nINT@3232_REQ = 1\n\t#include \"" + Bin_folder() + "/INC/FL16SC.INC\"\n\tend\n";
    return text;
}

// One case: preset, the member, the checks. in_place runs it on R itself.
void Emit_case(const Unary_member& m, uint32_t v, int case_number, bool in_place) {
    Load_byte("CASE", static_cast<uint32_t>(case_number));
    for (int i = 0; i < 4; ++i) Load_byte(Byte_name("RSLT", i), Preset);
    std::string source = "SRC";
    if (in_place) {
        source = "RSLT";
        for (int i = 0; i < 4; ++i) Load_byte(Byte_name("RSLT", i), v >> (8 * i));
    } else if (m.source == K::BI) {
        Load_byte("SRC", 0xF7u | ((v & 1u) << Source_bit));
    } else if (m.source == K::NM) {
        source = std::to_string(v);
    } else if (m.source != K::WR) {
        for (int i = 0; i < 4; ++i) Load_byte(Byte_name("SRC", i), v >> (8 * i));
    }
    if (m.source == K::WR) Line("\tmovlw " + std::to_string(v & 255u));
    m.call(source, Source_bit, "RSLT", Result_bit);
    if (m.result == K::WR) Line("\tmovwf RSLT");
    std::vector<uint32_t> expected = Expected_bytes(m, v);
    if (in_place) {
        const int n = Result_bytes(m.result);
        for (int i = n; i < 4; ++i) expected[i] = (v >> (8 * i)) & 255u;
    }
    for (int i = 0; i < 4; ++i) Check_byte(Byte_name("RSLT", i), expected[i]);
}

std::string Describe(const Unary_member& m, const Chip& chip, uint32_t v, bool in_place) {
    return std::string(m.name) + (in_place ? " in place" : "") + " on the " + chip.name + " core, source " +
           std::to_string(v);
}

bool Has_in_place_form(const Unary_member& m) {
    return m.source == m.result && (m.source == K::BT || m.source == K::WD || m.source == K::DW);
}

// Runs every value of a member, or of its in-place form, in one program
// (two programs would not fit the 12-bit core's first 512 words).
void Run_member_on_chip(const Unary_member& m, const Chip& chip, bool in_place) {
    Start_chip(chip);
    struct Ran {
        uint32_t v;
        bool in_place;
    };
    std::vector<Ran> cases;
    for (uint32_t v : Values) cases.push_back({v, in_place});
    Load_byte("FAIL", 255);
    for (size_t k = 0; k < cases.size(); ++k) Emit_case(m, cases[k].v, static_cast<int>(k + 1), cases[k].in_place);
    Line("\tclrf FAIL");
    Line("\tgoto done");
    Line("failed");
    Line("\tmovf CASE,W");
    Line("\tmovwf FAIL");
    ASSERT_EQ(First_message(), "") << m.name;

    Simulation_options options;
    options.device = chip.processor;
    options.stop_label = "done";
    const Simulation sim = Simulate_assembler(Unary_program(), options);
    ASSERT_TRUE(sim.ok()) << m.name << " on the " << chip.name << " core did not run:\n"
                          << sim.assembler_errors << sim.log;
    const int fail = sim.byte("FAIL");
    if (fail == 0) return;
    ASSERT_GE(fail, 1) << m.name << " on the " << chip.name << " core never finished";
    ASSERT_LE(fail, static_cast<int>(cases.size()));
    const Ran& c = cases[static_cast<size_t>(fail - 1)];
    const std::vector<uint32_t> want = Expected_bytes(m, c.v);
    std::string got, expected;
    for (int i = 3; i >= 0; --i) {
        got += std::to_string(sim.byte("RSLT", i)) + (i ? "," : "");
        expected += std::to_string(want[static_cast<size_t>(i)]) + (i ? "," : "");
    }
    ADD_FAILURE() << Describe(m, chip, c.v, c.in_place) << ": expected bytes (high to low) " << expected
                  << ", got " << got;
}

class Unary_on_chip : public ::testing::TestWithParam<int> {};

TEST_P(Unary_on_chip, Every_integer_member_computes_its_value) {
    const Chip& chip = Chips[GetParam()];
    for (const auto& m : Unary_members) {
        if (m.source == K::FL) continue;  // float members call the library's routines
        Run_member_on_chip(m, chip, false);
        if (Has_in_place_form(m)) Run_member_on_chip(m, chip, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, Unary_on_chip, ::testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(info.param == 0 ? "Core12" : info.param == 1 ? "Core14" : "Core16");
});

// ------------------------------------------------------------ the table

TEST(Unary_members, There_are_26_complements_and_29_negations_each_named_by_its_kinds) {
    int complements = 0;
    int negations = 0;
    for (const auto& m : Unary_members) {
        const std::string expected = std::string(m.sign == '~' ? "Complement_" : "Negate_") +
                                     std::string(Kind_word_text(m.source)) + std::string(Kind_word_text(m.result));
        EXPECT_EQ(m.name, expected);
        EXPECT_EQ(Find_unary_member(m.sign, m.source, m.result), &m) << m.name << " is listed twice";
        (m.sign == '~' ? complements : negations) += 1;
    }
    EXPECT_EQ(complements, 26);
    EXPECT_EQ(negations, 29);
}



// The FLOAT negations: into a FLOAT the sign of a non-zero value is
// inverted and zero stays as it is (-(-1.0) is 1.0); into a BYTE or a BIT
// the negated value is truncated toward zero to an integer, whose low byte
// or bit 0 is kept. Bytes: exponent, sign and mantissa 22-16, 15-8, 7-0.
TEST(Unary_float_members, Negate_the_value_on_the_chip) {
    struct Case {
        const char* what;
        uint32_t bytes[4];
        uint32_t negated[4];  // the FLOAT result
        uint32_t integer;     // the negated value as an integer
    };
    const Case cases[] = {
        {"-(1.0)", {127, 0, 0, 0}, {127, 128, 0, 0}, 0xFFFFFFFFu},
        {"-(-1.0)", {127, 128, 0, 0}, {127, 0, 0, 0}, 1},
        {"-(-2.5)", {128, 160, 0, 0}, {128, 32, 0, 0}, 2},
        {"-(0)", {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {"-(0.1)", {123, 76, 204, 205}, {123, 204, 204, 205}, 0},
        {"-(-3.0)", {128, 192, 0, 0}, {128, 64, 0, 0}, 3},
        {"-(300.0)", {135, 22, 0, 0}, {135, 150, 0, 0}, static_cast<uint32_t>(-300)},
    };
    struct Run {
        const Chip& chip;
        Kind_word_code result;
    };
    // The 14-bit core's FLOAT to BYTE and BIT members call the 14-bit float
    // include, which the chip programs of this test do not load.
    const Run runs[] = {{Chips[1], K::FL}, {Chips[2], K::FL}, {Chips[2], K::BT}, {Chips[2], K::BI}};
    for (const auto& run : runs) {
        const Unary_member* m = Find_unary_member('-', K::FL, run.result);
        ASSERT_NE(m, nullptr);
        for (bool in_place : {false, true}) {
            if (in_place && run.result != K::FL) continue;
            Start_chip(run.chip);
            Load_byte("FAIL", 255);
            int number = 0;
            for (const auto& c : cases) {
                Load_byte("CASE", static_cast<uint32_t>(++number));
                for (int i = 0; i < 4; ++i) Load_byte(Byte_name("RSLT", i), Preset);
                const std::string source = in_place ? "RSLT" : "SRC";
                for (int i = 0; i < 4; ++i) Load_byte(Byte_name(source, i), c.bytes[i]);
                m->call(source, 0, "RSLT", Result_bit);
                if (run.result == K::FL) {
                    for (int i = 0; i < 4; ++i) Check_byte(Byte_name("RSLT", i), c.negated[i]);
                } else if (run.result == K::BT) {
                    Check_byte("RSLT", c.integer & 255u);
                } else {
                    Check_byte("RSLT", (Preset & ~(1u << Result_bit)) | ((c.integer & 1u) << Result_bit));
                }
            }
            Line("\tclrf FAIL");
            Line("\tgoto done");
            Line("failed");
            Line("\tmovf CASE,W");
            Line("\tmovwf FAIL");
            ASSERT_EQ(First_message(), "") << m->name;
            Simulation_options options;
            options.device = run.chip.processor;
            options.stop_label = "done";
            const Simulation sim = Simulate_assembler(Unary_program(), options);
            ASSERT_TRUE(sim.ok()) << m->name << sim.assembler_errors << sim.log;
            const int fail = sim.byte("FAIL");
            EXPECT_EQ(fail, 0) << m->name << " on the " << run.chip.name << " core: "
                               << (fail >= 1 && fail <= static_cast<int>(std::size(cases)) ? cases[fail - 1].what
                                                                                           : "never finished")
                               << (in_place ? " in place" : "") << " gave the wrong result, byte "
                               << sim.byte("RSLT") << "," << sim.byte("RSLT", 1) << "," << sim.byte("RSLT", 2) << ","
                               << sim.byte("RSLT", 3);
        }
    }
}

}  // namespace
}  // namespace quarlo
