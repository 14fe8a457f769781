// The unary complement and negation members run on the chip: every integer
// member, on the 12-bit and the 14-bit core, for the sources 0, 1, 128, 255,
// 256, 65535 and 0x80000000 (each taken at its kind's width), in place where
// the member has an in-place form. One program per member and core checks
// every value against the reference model and stops at the first wrong byte.
// The 16-bit forms are compared with their reviewed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Writer_test_support.h"
#include "expressions/Expression_test_support.h"
#include "expressions/Unary_generators.h"
#include "support/Simulator.h"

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
};

void Start_chip(const Chip& chip) {
    Start_expressions(chip.device, 4);
    int32_t address = chip.base;
    for (const char* base : {"SRC", "RSLT"})
        for (int i = 0; i < 4; ++i) Add_variable(Byte_name(base, i), Kind_byte, address++);
    for (const char* name : {"PP4", "CASE", "FAIL"}) Add_variable(name, Kind_byte, address++);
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
    const Simulation sim = Simulate_assembler(Chip_program(""), options);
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

INSTANTIATE_TEST_SUITE_P(Cores, Unary_on_chip, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 0 ? "Core12" : "Core14"); });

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



// The FLOAT negation inverts the sign of a non-zero value and leaves zero as
// it is: -(-1.0) is 1.0. Bytes: exponent, sign and mantissa 22-16, 15-8, 7-0.
TEST(Negate_FLFL, Inverts_the_sign_of_non_zero_values_on_the_chip) {
    struct Case {
        const char* what;
        uint32_t bytes[4];
        uint32_t expected[4];
    };
    const Case cases[] = {
        {"-(1.0)", {127, 0, 0, 0}, {127, 128, 0, 0}},
        {"-(-1.0)", {127, 128, 0, 0}, {127, 0, 0, 0}},
        {"-(-2.5)", {128, 160, 0, 0}, {128, 32, 0, 0}},
        {"-(0)", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"-(0.1)", {123, 76, 204, 205}, {123, 204, 204, 205}},
    };
    const Chip& chip = Chips[1];
    const Unary_member* m = Find_unary_member('-', K::FL, K::FL);
    ASSERT_NE(m, nullptr);
    for (bool in_place : {false, true}) {
        Start_chip(chip);
        Load_byte("FAIL", 255);
        int number = 0;
        for (const auto& c : cases) {
            Load_byte("CASE", static_cast<uint32_t>(++number));
            const std::string source = in_place ? "RSLT" : "SRC";
            for (int i = 0; i < 4; ++i) Load_byte(Byte_name(source, i), c.bytes[i]);
            m->call(source, 0, "RSLT", 0);
            for (int i = 0; i < 4; ++i) Check_byte(Byte_name("RSLT", i), c.expected[i]);
        }
        Line("\tclrf FAIL");
        Line("\tgoto done");
        Line("failed");
        Line("\tmovf CASE,W");
        Line("\tmovwf FAIL");
        Simulation_options options;
        options.device = chip.processor;
        options.stop_label = "done";
        const Simulation sim = Simulate_assembler(Chip_program(""), options);
        ASSERT_TRUE(sim.ok()) << sim.assembler_errors << sim.log;
        const int fail = sim.byte("FAIL");
        EXPECT_EQ(fail, 0) << (fail >= 1 && fail <= 5 ? cases[fail - 1].what : "never finished")
                           << (in_place ? " in place" : "") << " gave the wrong bytes";
    }
}

// ------------------------------------------------------- 16-bit core text

// Each member on the 16-bit core, source SRC (bit 3; the constant 5 for NM)
// into RSLT (bit 5), both in the access bank. Reviewed line by line.
struct Golden {
    const char* member;
    std::vector<std::string> lines;
};

const Golden Golden_16bit[] = {
    {"Complement_WRWR",
     {"\tXorlw 255"}},
    {"Complement_BTWR",
     {"\tComf SRC,W"}},
    {"Complement_BTBT",
     {"\tComf SRC,W", "\tMovwf RSLT"}},
    {"Complement_BTBI",
     {"\tComf SRC,W", "\tBtfsc WREG,0", "\tBsf RSLT,5", "\tBtfss WREG,0", "\tBcf RSLT,5"}},
    {"Complement_BTWD",
     {"\tComf SRC,W", "\tMovwf RSLT", "\tMovlw 255", "\tMovwf RSLTH"}},
    {"Complement_BTDW",
     {"\tComf SRC,W", "\tMovwf RSLT", "\tSetf RSLTH", "\tSetf RSLTHH", "\tSetf RSLTHHH"}},
    {"Complement_NMWR",
     {"\tMovlw 250"}},
    {"Complement_NMBT",
     {"\tMovlw 250", "\tMovwf RSLT"}},
    {"Complement_NMBI",
     {"\tBcf RSLT,5"}},
    {"Complement_NMWD",
     {"\tSetf RSLTH", "\tMovlw 250", "\tMovwf RSLT"}},
    {"Complement_NMDW",
     {"\tSetf RSLTHHH", "\tSetf RSLTHH", "\tSetf RSLTH", "\tMovlw 250", "\tMovwf RSLT"}},
    {"Complement_BIWR",
     {"\tMovlw 255", "\tBtfsc SRC,3", "\tMovlw 254"}},
    {"Complement_BIBT",
     {"\tMovlw 255", "\tBtfsc SRC,3", "\tMovlw 254", "\tMovwf RSLT"}},
    {"Complement_BIBI",
     {"\tClrw", "\tBtfss SRC,3", "\tAddlw 1", "\tBtfsc STATUS,2", "\tBcf RSLT,5", "\tBtfss STATUS,2", "\tBsf RSLT,5"}},
    {"Complement_BIWD",
     {"\tMovlw 255", "\tBtfsc SRC,3", "\tMovlw 254", "\tMovwf RSLT", "\tMovlw 255", "\tMovwf RSLTH"}},
    {"Complement_BIDW",
     {"\tMovlw 255", "\tBtfsc SRC,3", "\tMovlw 254", "\tMovwf RSLT", "\tSetf RSLTH", "\tSetf RSLTHH", "\tSetf RSLTHHH"}},
    {"Complement_WDWR",
     {"\tComf SRC,W"}},
    {"Complement_WDBT",
     {"\tComf SRC,W", "\tMovwf RSLT"}},
    {"Complement_WDBI",
     {"\tComf SRC,W", "\tBtfsc WREG,0", "\tBsf RSLT,5", "\tBtfss WREG,0", "\tBcf RSLT,5"}},
    {"Complement_WDWD",
     {"\tComf SRC,W", "\tMovwf RSLT", "\tComf SRCH,W", "\tMovwf RSLTH"}},
    {"Complement_WDDW",
     {"\tComf SRC,W", "\tMovwf RSLT", "\tComf SRCH,W", "\tMovwf RSLTH", "\tSetf RSLTHH", "\tSetf RSLTHHH"}},
    {"Complement_DWWR",
     {"\tComf SRC,W"}},
    {"Complement_DWBT",
     {"\tComf SRC,W", "\tMovwf RSLT"}},
    {"Complement_DWBI",
     {"\tComf SRC,W", "\tBtfsc WREG,0", "\tBsf RSLT,5", "\tBtfss WREG,0", "\tBcf RSLT,5"}},
    {"Complement_DWWD",
     {"\tComf SRC,W", "\tMovwf RSLT", "\tComf SRCH,W", "\tMovwf RSLTH"}},
    {"Complement_DWDW",
     {"\tComf SRC,W", "\tMovwf RSLT", "\tComf SRCH,W", "\tMovwf RSLTH", "\tComf SRCHH,W", "\tMovwf RSLTHH", "\tComf SRCHHH,W", "\tMovwf RSLTHHH"}},
    {"Negate_WRWR",
     {"\tSublw 0"}},
    {"Negate_BTWR",
     {"\tComf SRC,W", "\tAddlw 1"}},
    {"Negate_BTBT",
     {"\tComf SRC,W", "\tAddlw 1", "\tMovwf RSLT"}},
    {"Negate_BTBI",
     {"\tBsf RSLT,5", "\tBtfss SRC,0", "\tBcf RSLT,5"}},
    {"Negate_BTWD",
     {"\tComf SRC,W", "\tAddlw 1", "\tClrf RSLTH", "\tMovwf RSLT", "\tBtfss STATUS,0", "\tDecf RSLTH,F"}},
    {"Negate_BTDW",
     {"\tMovfw SRC", "\tMovwf RSLT", "\tClrf RSLTH", "\tComf RSLT,F", "\tComf RSLTH,F", "\tIncf RSLT,F", "\tBtfsc STATUS,2", "\tIncf RSLTH,F", "\tMovlw 0", "\tBtfsc RSLTH,7", "\tMovlw 255", "\tMovwf RSLTHH", "\tMovwf RSLTHHH"}},
    {"Negate_NMWR",
     {"\tMovlw 251"}},
    {"Negate_NMBT",
     {"\tMovlw 251", "\tMovwf RSLT"}},
    {"Negate_NMBI",
     {"\tBsf RSLT,5"}},
    {"Negate_NMWD",
     {"\tSetf RSLTH", "\tMovlw 251", "\tMovwf RSLT"}},
    {"Negate_NMDW",
     {"\tSetf RSLTHHH", "\tSetf RSLTHH", "\tSetf RSLTH", "\tMovlw 251", "\tMovwf RSLT"}},
    {"Negate_BIWR",
     {"\tClrw", "\tBtfsc SRC,3", "\tMovlw 255"}},
    {"Negate_BIBT",
     {"\tClrw", "\tBtfsc SRC,3", "\tMovlw 255", "\tMovwf RSLT"}},
    {"Negate_BIBI",
     {"\tBsf RSLT,5", "\tBtfss SRC,3", "\tBcf RSLT,5"}},
    {"Negate_BIWD",
     {"\tClrw", "\tBtfsc SRC,3", "\tMovlw 255", "\tMovwf RSLT", "\tMovwf RSLTH"}},
    {"Negate_BIDW",
     {"\tClrw", "\tBtfsc SRC,3", "\tMovlw 255", "\tMovwf RSLT", "\tMovwf RSLTH", "\tMovwf RSLTHH", "\tMovwf RSLTHHH"}},
    {"Negate_WDWR",
     {"\tComf SRC,W", "\tAddlw 1"}},
    {"Negate_WDBT",
     {"\tComf SRC,W", "\tAddlw 1", "\tMovwf RSLT"}},
    {"Negate_WDBI",
     {"\tBsf RSLT,5", "\tBtfss SRC,0", "\tBcf RSLT,5"}},
    {"Negate_WDWD",
     {"\tComf SRC,W", "\tAddlw 1", "\tMovwf RSLT", "\tComf SRCH,W", "\tBtfsc STATUS,0", "\tAddlw 1", "\tMovwf RSLTH"}},
    {"Negate_WDDW",
     {"\tComf SRC,W", "\tAddlw 1", "\tMovwf RSLT", "\tComf SRCH,W", "\tBtfsc STATUS,0", "\tAddlw 1", "\tMovwf RSLTH", "\tMovfw RSLT", "\tIorwf RSLTH,W", "\tMovlw 255", "\tBtfsc STATUS,2", "\tMovlw 0", "\tMovwf RSLTHH", "\tMovwf RSLTHHH"}},
    {"Negate_DWWR",
     {"\tComf SRC,W", "\tAddlw 1"}},
    {"Negate_DWBT",
     {"\tComf SRC,W", "\tAddlw 1", "\tMovwf RSLT"}},
    {"Negate_DWBI",
     {"\tBsf RSLT,5", "\tBtfss SRC,0", "\tBcf RSLT,5"}},
    {"Negate_DWWD",
     {"\tComf SRC,W", "\tAddlw 1", "\tMovwf RSLT", "\tComf SRCH,W", "\tBtfsc STATUS,0", "\tAddlw 1", "\tMovwf RSLTH"}},
    {"Negate_DWDW",
     {"\tComf SRC,W", "\tAddlw 1", "\tMovwf RSLT", "\tComf SRCH,W", "\tBtfsc STATUS,0", "\tAddlw 1", "\tMovwf RSLTH", "\tComf SRCHH,W", "\tBtfsc STATUS,0", "\tAddlw 1", "\tMovwf RSLTHH", "\tComf SRCHHH,W", "\tBtfsc STATUS,0", "\tAddlw 1", "\tMovwf RSLTHHH"}},
    {"Negate_FLBT",
     {"\tMovff SRC,_AEXP", "\tMovff SRCH,TNC_AARGHHH", "\tMovff SRCHH,TNC_AARGHH", "\tMovff SRCHHH,TNC_AARGH", "\tMovlw 128", "\tMovf _AEXP,F", "\tBtfss STATUS,2", "\tXorwf TNC_AARGHHH,F", "\tF@Call INT@3232", "\tMovff TNC_AARG,RSLT"}},
    {"Negate_FLBI",
     {"\tMovff SRC,_AEXP", "\tMovff SRCH,TNC_AARGHHH", "\tMovff SRCHH,TNC_AARGHH", "\tMovff SRCHHH,TNC_AARGH", "\tMovlw 128", "\tMovf _AEXP,F", "\tBtfss STATUS,2", "\tXorwf TNC_AARGHHH,F", "\tF@Call INT@3232", "\tBsf RSLT,5", "\tBtfss TNC_AARG,0", "\tBcf RSLT,5"}},
    {"Negate_FLFL",
     {"\tMovff SRCHHH,RSLTHHH", "\tMovff SRCHH,RSLTHH", "\tMovff SRCH,RSLTH", "\tMovff SRC,RSLT", "\tMovlw 128", "\tMovf RSLT,F", "\tBtfss STATUS,2", "\tXorwf RSLTH,F"}},
};

TEST(Unary_members, Sixteen_bit_core_text) {
    ASSERT_EQ(std::size(Golden_16bit), Unary_members.size());
    for (const auto& g : Golden_16bit) {
        Start_expressions(Writer_device::pic18f452, 4);
        int32_t address = 0x10;
        for (const char* base : {"SRC", "RSLT"})
            for (int i = 0; i < 4; ++i) Add_variable(Byte_name(base, i), Kind_byte, address++);
        const Unary_member* m = nullptr;
        for (const auto& u : Unary_members)
            if (u.name == g.member) m = &u;
        ASSERT_NE(m, nullptr) << g.member;
        m->call(m->source == K::NM ? "5" : "SRC", Source_bit, "RSLT", Result_bit);
        EXPECT_EQ(Lists.Output_list.lines(), g.lines) << g.member;
    }
}

}  // namespace
}  // namespace quarlo
