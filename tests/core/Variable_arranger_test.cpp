// RAM arrangement on real device files: each case declares a program's
// variables through passes 2 to 4, checks the addresses worked out by hand
// from the arrangement rules, then assembles the pass-4 equates with gpasm
// and compares the symbol values with the same addresses.
#include "support/Device_override.h"
#include "symbols/Variable_arranger.h"

#include <gtest/gtest.h>

#include <map>

#include "Symbol_test_support.h"
#include "driver/Compile_driver.h"
#include "driver/Progress_display.h"
#include "support/Compile_fixture.h"
#include "support/Simulator.h"

namespace quarlo {
namespace {

using test::Entry;

struct Device_case {
    const char* what;
    const char* device;
    bool interrupt;
    std::vector<std::string> lines;
    std::vector<std::string> system_names;
    std::map<std::string, int32_t> addresses;  // table name -> address
    std::vector<std::string> equated;          // names whose equate gpasm must give that address
    std::vector<std::string> warnings;         // message lines, in order
    std::vector<std::string> equates;          // the exact equate lines (empty: not compared)
};

std::string Warning(const std::string& text) { return "\tWarning!\t*** " + text + " ***"; }

const std::string Over_255 = ". Which is over the 255 RAM address boundary and crosses BANK3 boundary";

std::vector<Device_case> Cases() {
    std::vector<Device_case> cases;
    cases.push_back(
        {"16F84: words, bits, arrays, constants and aliases in bank 0",
         "16F84",
         false,
         {"TOTAL VAR WORD", "COUNT VAR BYTE", "FLAG VAR BIT", "BUF VAR BYTE[3]", "TAB VAR WORD[2]", "K CON 1000",
          "HB VAR TOTAL.HIGHBYTE", "PORT_ALIAS VAR PORTB"},
         {"PP0", "GEN", "GENH"},
         {{"GEN", 12}, {"GENH", 13}, {"PP0", 14}, {"TOTAL", 15}, {"TOTALH", 16}, {"COUNT", 17}, {"_B#VR1", 18},
          {"FLAG", 18}, {"BUF", 19}, {"BUF#0", 19}, {"BUF#1", 20}, {"BUF#2", 21}, {"TAB", 22}, {"TABH", 23},
          {"TAB#0", 22}, {"TAB#0H", 23}, {"TAB#1", 24}, {"TAB#1H", 25}, {"HB", 16}, {"PORT_ALIAS", 6}},
         {"TOTAL", "TOTALH", "COUNT", "_B#VR1", "BUF", "BUF#0", "BUF#1", "BUF#2", "TAB", "TABH", "TAB#0", "TAB#0H",
          "TAB#1", "TAB#1H"},
         {},
         {"TOTAL Equ 15", "TOTALH Equ 16", "COUNT Equ 17", "_B#VR1 Equ 18", "BUF Equ 19",
          "Variable BUF#0=19,BUF#1=20,BUF#2=21", "TAB Equ 22", "TABH Equ 23",
          "Variable TAB#0=22,TAB#0H=23,TAB#1=24,TAB#1H=25", "\t#Define FLAG _B#VR1,0", "\t#Define _K 232",
          "\t#Define _KH 3", "\t#Define HB TOTALH", "\t#Define PORT_ALIAS PORTB"}});
    cases.push_back(
        {"16F877A with an interrupt handler: bank ends, gaps and arrays above 255",
         "16F877A",
         true,
         {"PAD VAR BYTE[89]", "W1 VAR WORD", "D1 VAR DWORD", "BIG VAR BYTE[72]", "D2 VAR DWORD", "ROOM VAR BYTE[94]",
          "TAB VAR WORD[2]", "ARR VAR BYTE[16] AT 480", "WA VAR WORD[2] AT 470"},
         {"PP0", "GEN"},
         {{"GEN", 32},     {"PP0", 33},     {"PAD", 34},     {"PAD#88", 122}, {"W1", 123},    {"W1H", 160},
          {"D1", 161},     {"D1HHH", 164},  {"BIG", 165},    {"BIG#71", 236}, {"D2", 237},    {"D2H", 238},
          {"D2HH", 239},   {"D2HHH", 272},  {"ROOM", 273},   {"ROOM#93", 366}, {"TAB", 367},  {"TABH", 400},
          {"TAB#0", 367},  {"TAB#0H", 400}, {"TAB#1", 401},  {"TAB#1H", 402}, {"ARR", 480},   {"ARR#15", 495},
          {"WA", 470},     {"WAH", 471},    {"WA#0", 470},   {"WA#0H", 471}, {"WA#1H", 473},
          {"FSRSAVE", 124}, {"WSAVE", 127}},
         {"PAD", "PAD#88", "W1", "W1H", "D1", "D1HHH", "BIG", "D2", "D2HH", "D2HHH", "ROOM", "ROOM#93", "TAB", "TABH",
          "TAB#0", "TAB#0H", "TAB#1H", "ARR", "ARR#15", "WA", "WAH", "WA#0", "WA#1H"},
         {Warning("WORD Variable 'W1' Crossing Bank boundary 0-1"),
          Warning("DWORD Variable 'D2' Crossing Bank boundary 1-2"),
          Warning("WORD array ' TAB ' is declared at address 367" + Over_255)},
         {}});
    cases.push_back(
        {"12F509: shadows first in declaration order, a word split by the bank end",
         "12F509",
         false,
         {"A VAR BYTE[19]", "W VAR WORD", "F VAR BIT", "C CON 5"},
         {"GEN", "PP0"},
         {{"TRISB", 7}, {"PP4", 8}, {"OPTION_REG", 9}, {"GEN", 10}, {"PP0", 11}, {"_A", 12}, {"_A#0", 12},
          {"_A#18", 30}, {"_W", 31}, {"_WH", 48}, {"_B#VR1", 49}, {"_F", 49}},
         {"_A", "_A#0", "_A#18", "_W", "_WH", "_B#VR1"},
         {Warning("WORD Variable 'W' Crossing Bank boundary 0-1")},
         {}});
    return cases;
}

class Variable_arranger_test : public ::testing::Test {
protected:
    void SetUp() override { test::Reset_symbol_state(); }
};

TEST_F(Variable_arranger_test, DeclarationTablesOnThreeDevicesAssembleToTheirAddresses) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.what);
        test::Reset_symbol_state();
        Compile.Hardware_interrupt_flag = c.interrupt ? 1 : 0;
        ASSERT_TRUE(test::Run_declaration_passes(c.device, c.lines, c.system_names));
        EXPECT_EQ(Compile.Variables_overflow_flag, 0);
        for (const auto& [name, address] : c.addresses) EXPECT_EQ(Entry(name).address, address) << name;
        EXPECT_EQ(Lists.Message_list.lines(), c.warnings);
        if (!c.equates.empty()) {
            EXPECT_EQ(Lists.Output_list.lines(), c.equates);
        }

        // Assemble the equates with a few instructions that use them.
        std::string text = "\t#include \"P" + std::string(c.device) + ".lpb\"\r\n";
        for (const auto& line : Lists.Output_list.lines()) text += line + "\r\n";
        text += "\tOrg 0\r\ndone\r\n\tGoto done\r\n\tEND\r\n";
        const auto sim = test::Simulate_assembler(text, test::Simulation_options::For(c.device, "done", 100));
        ASSERT_TRUE(sim.assembled) << sim.log << "\n" << text;
        for (const auto& name : c.equated) {
            const auto value = sim.address(name);
            ASSERT_TRUE(value.has_value()) << name;
            EXPECT_EQ(*value, c.addresses.at(name)) << name;
        }
    }
}

TEST_F(Variable_arranger_test, SystemVariablesMustFitBankZero) {
    // 12F509: bank 0 holds 25 bytes; the three shadows come first.
    for (int extra : {22, 23}) {
        test::Reset_symbol_state();
        std::vector<std::string> names;
        for (int i = 0; i < extra; ++i) names.push_back("SV" + std::to_string(i));
        const bool fits = test::Run_declaration_passes("12F509", {}, names);
        EXPECT_EQ(System_bank_size(), 25);
        if (extra == 22) {
            EXPECT_TRUE(fits) << "25 system variables fill bank 0";
        } else {
            EXPECT_FALSE(fits) << "26 system variables";
            EXPECT_EQ(Symbols.System_variable_count, 26);
            EXPECT_EQ(Entry("SV22").address, 48) << "the table is still rebuilt";
        }
    }
}

// The sort of the system variables holds 256 names: more are refused even
// where a declared access bank would be large enough.
TEST_F(Variable_arranger_test, MoreThan256SystemVariablesNeverFit) {
    for (int count : {256, 257}) {
        test::Reset_symbol_state();
        test::Load_device("18F452", 4);
        test::Device_table_for_test().BANKA_END = 1000;
        Symbols.Current_operand.kind = Kind_byte;
        for (int i = 0; i < count; ++i) Add_register_symbol("SV" + std::to_string(i), Decl_system);
        EXPECT_EQ(Arrange_variables(), count == 256) << count;
        if (count == 257) {
            EXPECT_EQ(Symbols.System_variable_count, 257);
        }
    }
}

TEST_F(Variable_arranger_test, SixteenBitCoreAccessBank) {
    test::Run_declaration_passes("18F452", {"PAD VAR BYTE[125]", "W1 VAR WORD", "D1 VAR DWORD"}, {"GEN", "PP0"});
    EXPECT_EQ(Entry("GEN").address, 0);
    EXPECT_EQ(Entry("PAD").address, 2);
    EXPECT_EQ(Entry("W1").address, 127);
    EXPECT_EQ(Entry("W1H").address, 128);
    EXPECT_EQ(Entry("D1").address, 129);
    EXPECT_EQ(Lists.Message_list.lines(),
              std::vector<std::string>{"\tWarning!\t*** WORD Variable 'W1' Crossing ACCESS Bank boundary ***"});
    EXPECT_EQ(Symbols.Variables_in_bank0_flag, 1);

    // 255 bytes keep every variable below address 256 in the flag's count; 256 do not.
    for (int elements : {253, 254}) {
        test::Reset_symbol_state();
        test::Run_declaration_passes("18F452", {"PAD VAR BYTE[" + std::to_string(elements) + "]"}, {"GEN", "PP0"});
        EXPECT_EQ(Symbols.System_variable_bytes, 2 + elements);
        EXPECT_EQ(Symbols.Variables_in_bank0_flag, elements == 253 ? 1 : 0) << elements;
    }
}

// On the 14- and 16-bit cores the system variables sort by the bytes of
// their names.
TEST_F(Variable_arranger_test, SystemVariablesSortByNameBytes) {
    test::Run_declaration_passes("16F877A", {}, {"GENH", "GEN4H", "GEN2H", "GEN2", "GEN", "AAAAAAH_", "AAAAAA_"});
    const char* order[] = {"AAAAAAH_", "AAAAAA_", "GEN", "GEN2", "GEN2H", "GEN4H", "GENH"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Entry(order[i]).address, 32 + i) << order[i];
}

// A variable placed past the last RAM bank is RAM exhausted for the driver,
// even when wrong device data let the byte count pass.
TEST_F(Variable_arranger_test, AddressPastTheLastBankSetsTheOverflowFlag) {
    test::Load_device("16F84", 3);
    test::Device_table_for_test().Variable_RAM_size = 1000;
    Symbols.Allocation_pointer = 12;
    test::Compile_declaration("ROOM VAR BYTE[60]");
    Compile.Pass_number = 4;
    Arrange_variables();
    EXPECT_EQ(Compile.Variables_overflow_flag, 0) << "12 to 71 lie in bank 0";
    EXPECT_EQ(Entry("ROOM#59").address, 71);

    Compile.Pass_number = 3;
    test::Compile_declaration("MORE VAR BYTE[10]");
    Compile.Pass_number = 4;
    Arrange_variables();
    EXPECT_EQ(Entry("MORE#9").address, 81);
    EXPECT_EQ(Compile.Variables_overflow_flag, 1) << "80 and 81 lie past bank 0's end 79";
}

TEST_F(Variable_arranger_test, BankZeroFlag) {
    test::Run_declaration_passes("16F877A", {"X VAR BYTE"});
    EXPECT_EQ(Symbols.Variables_in_bank0_flag, 1);
    test::Reset_symbol_state();
    test::Run_declaration_passes("16F877A", {"X VAR BYTE AT 200"});
    EXPECT_EQ(Symbols.Variables_in_bank0_flag, 0);
    test::Reset_symbol_state();
    test::Run_declaration_passes("16F877A", {"X VAR BYTE[100]"});
    EXPECT_EQ(Symbols.Variables_in_bank0_flag, 0) << "100 bytes do not fit bank 0's 96";
}

// Arranging an arranged table again changes nothing: the element bytes of a
// WORD array placed AT an address lie where they are declared, element 0 on
// the head's two bytes.
TEST_F(Variable_arranger_test, ArrangingTwiceIsStable) {
    test::Run_declaration_passes("16F877A", {"T VAR WORD", "B VAR BYTE[4]", "WA VAR WORD[2] AT 100"}, {"PP0"});
    EXPECT_EQ(Entry("WA#0").address, 100);
    EXPECT_EQ(Entry("WA#0H").address, 101);
    EXPECT_EQ(Entry("WA#1H").address, 103);
    const auto before = Symbols.Variable_table;
    Arrange_variables();
    const auto& after = Symbols.Variable_table;
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name) << i;
        EXPECT_EQ(after[i].address, before[i].address) << after[i].name;
    }
}

// The result file's lines after a whole program through the compile driver
// (which must fail).
std::vector<std::string> Failed_compile_result(const std::vector<std::string>& lines, const char* what) {
    test::Use_build_inc();
    test::Temp_folder folder;
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    const std::string source = folder.write("PROG.BAS", text);
    Set_source_name(source);
    Recording_progress port;
    EXPECT_FALSE(Compile_program(port)) << what;
    EXPECT_EQ(test::Pass_3_reruns_fault(), "") << what;
    Text_list result;
    result.load(Compile.Result_file_name);
    return result.lines();
}

// Whole programs through the compile driver: the fatal errors that the
// arrangement and the RAM check lead to, as the result file gives them.
TEST_F(Variable_arranger_test, DriverReportsSystemVariablesAndRamThatDoNotFit) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> result;
    };
    std::vector<std::string> too_many = {"DEVICE 12F509"};
    for (int i = 0; i < 23; ++i) too_many.push_back("DIM SV" + std::to_string(i) + " AS BYTE SYSTEM");
    const Case cases[] = {
        {"26 system variables in the 25 bytes of the 12F509's bank 0", too_many,
         {"ERROR", "\t'Too many SYSTEM variables. 25 available. 26 used.'"}},
        {"more variables than the 16F84's 68 bytes", {"DEVICE 16F84", "A VAR BYTE[60]", "B VAR BYTE[20]"},
         {"ERROR", "Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger device. "
                   "The variables need 80 bytes; at most 68 bytes are available."}},
        // Declarations that fit by themselves, refused for the library's work
        // bytes: the figures are the program's whole need, the bytes the same
        // program takes on a part with room (the 16F877A's and 12F509's
        // "Variables Used").
        {"the 16F628A's 224 bytes declared, and a DWORD multiplication and division",
         {"DEVICE 16F628A", "DIM A[80] AS BYTE", "DIM B[80] AS BYTE", "DIM C[60] AS BYTE", "DIM D AS DWORD",
          "D = D * D", "D = D / D", "A[1] = B[1] + C[1]"},
         {"ERROR", "Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger device. "
                   "The variables need 241 bytes; at most 224 bytes are available."}},
        {"15 of the 10F200's 16 bytes declared, and a WORD multiplication",
         {"DEVICE 10F200", "DIM A[13] AS BYTE", "DIM W AS WORD", "W = W * W", "A[1] = 2"},
         {"ERROR", "Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger device. "
                   "The variables need 26 bytes; at most 16 bytes are available."}},
    };
    for (const auto& c : cases) EXPECT_EQ(Failed_compile_result(c.lines, c.what), c.result) << c.what;
}

// A 16F505 program whose system variables overflow bank 0's 24 bytes: the
// message gives the bytes they need, whatever RAM the user variables take
// (up to the 72 bytes of the part and past them). The need, from the RAM
// map: the TRIS shadows TRISB, TRISC, OPTION_REG and PP4 (4); the GOSUB
// stack S@ST, S@ST1, S@ST2, S@ST3, S@STP (5); the multiplication's and
// division's PP0 to PP3H (8); the expression's four WORD temporaries PP7 to
// PP10H (8): 25. RSOUT DEC adds GPR: 26. A DIM ... SYSTEM adds its byte.
TEST_F(Variable_arranger_test, SystemVariableCountIsTheProgramsNeed) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;  // between the WORDs A, B and the program
        int needed;
    };
    const Case cases[] = {
        {"the program alone (4 bytes of user RAM)", {}, 25},
        {"with RSOUT DEC", {"RSOUT DEC A"}, 26},
        {"with a 40-byte array: 69 of 72 bytes", {"DIM BUF[40] AS BYTE"}, 25},
        {"with a 48-byte array: RAM used up before the GOSUB", {"DIM BUF[48] AS BYTE"}, 25},
        {"with a 48-byte array and RSOUT DEC", {"DIM BUF[48] AS BYTE", "RSOUT DEC A"}, 26},
        {"with a 60-byte array", {"DIM BUF[60] AS BYTE"}, 25},
        {"five SYSTEM bytes and a 40-byte array",
         {"DIM SV0 AS BYTE SYSTEM", "DIM SV1 AS BYTE SYSTEM", "DIM SV2 AS BYTE SYSTEM", "DIM SV3 AS BYTE SYSTEM",
          "DIM SV4 AS BYTE SYSTEM", "DIM BUF[40] AS BYTE"},
         30},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = {"DEVICE 16F505", "DIM A AS WORD", "DIM B AS WORD"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        lines.insert(lines.end(), {"GOSUB S", "A = ((A * B) + (A - B)) / ((A + 1) * (B - 1) + (A * (B + 3)))", "END",
                                   "S:", "RETURN"});
        EXPECT_EQ(Failed_compile_result(lines, c.what),
                  (std::vector<std::string>{"ERROR", "\t'Too many SYSTEM variables. 24 available. " +
                                                         std::to_string(c.needed) + " used.'"}))
            << c.what;
    }
}

}  // namespace
}  // namespace quarlo
