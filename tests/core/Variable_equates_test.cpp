// The equate lines written from the arranged table.
#include "symbols/Variable_equates.h"

#include <gtest/gtest.h>

#include "Symbol_test_support.h"

namespace quarlo {
namespace {

// Equate lines and warnings are checked against a variable table built by hand, without running
// the arrangement, so the entries keep exactly the addresses and order the test gives them. Add
// and Add_array append entries to the shared table; Lines then runs the writer and returns its
// output, leaving the warnings in Message_list. The table, the lists and the device data are
// globals, so SetUp prepares them anew for each test.
class Variable_equates_test : public ::testing::Test {
protected:
    void SetUp() override {
        test::Reset_symbol_state();
        test::Load_device("16F877A", 4);
        // Cleared last, so that a test sees only its own entries whatever the two calls above left
        // in the table.
        Symbols.Variable_table.clear();
    }

    static void Add(const std::string& name, uint8_t declaration_kind, int32_t address, int32_t kind = Kind_byte,
                    uint16_t bit = 0, const std::string& base = "") {
        Variable_entry entry;
        entry.name = name;
        // The base name matters for aliases and constants, whose #Define lines refer to something
        // other than the entry itself; other entries name themselves.
        entry.base_name = base.empty() ? name : base;
        entry.address = address;
        entry.kind = static_cast<uint8_t>(kind);
        // For an array head this field carries the number of elements instead of a bit position.
        entry.bit_number = bit;
        entry.declaration_kind = declaration_kind;
        Symbols.Variable_table.push_back(entry);
    }

    static std::vector<std::string> Lines() {
        // Both lists are emptied first, so a test that calls this repeatedly compares one run at a
        // time.
        Lists.Output_list.clear();
        Lists.Message_list.clear();
        Write_variable_equates();
        return Lists.Output_list.lines();
    }
};

TEST_F(Variable_equates_test, LineOfEachKindOfEntry) {
    Add("STATUS", Decl_register, 3);
    Add("GEN", Decl_system, 32);
    Add("COUNT", Decl_user, 32);
    Add("TOTAL", Decl_user, 33, Kind_word);
    Add("TOTALH", Decl_user, 34);
    Add("HIDDEN", Decl_no_list, 35);
    Add("PLACED", Decl_at, 100);
    Add("WSAVE", Decl_context_save, 127);
    Add("FLAG", Decl_alias, 36, Kind_bit, 3, "_B#VR1");
    Add("HB", Decl_alias, 34, Kind_byte, 0, "TOTALH");
    Add("LIMIT", Decl_constant, 1000, Kind_constant, 0, "1000");
    Add("LIMITH", Decl_constant, 3, Kind_constant, 0, "3");
    Add("SECRET", Decl_no_list_constant, 9, Kind_constant, 0, "9");
    // STATUS, GEN, HIDDEN, WSAVE and SECRET get no line. A constant is written as its low byte:
    // 1000 is 3 * 256 + 232, so LIMIT gives 232 and LIMITH 3.
    const std::vector<std::string> expected = {
        "COUNT Equ 32",       "TOTAL Equ 33",        "TOTALH Equ 34",         "PLACED Equ 100",
        "\t#Define FLAG _B#VR1,3", "\t#Define HB TOTALH", "\t#Define LIMIT 232", "\t#Define LIMITH 3"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(Variable_equates_test, ArrayElementsSixToALine) {
    struct Case {
        int elements;
        std::vector<std::string> lines;
    } cases[] = {
        {6, {"A Equ 40", "Variable A#0=40,A#1=41,A#2=42,A#3=43,A#4=44,A#5=45"}},
        {8, {"A Equ 40", "Variable A#0=40,A#1=41,A#2=42,A#3=43,A#4=44,A#5=45", "Variable A#6=46,A#7=47"}},
    };
    // Six elements fill one line exactly and must not start an empty second one; eight leave two
    // for the next line.
    for (const auto& c : cases) {
        Symbols.Variable_table.clear();
        Add("A", Decl_byte_array_head, 40, Kind_byte_array, static_cast<uint16_t>(c.elements));
        for (int i = 0; i < c.elements; ++i) Add("A#" + std::to_string(i), Decl_byte_array_element, 40 + i);
        EXPECT_EQ(Lines(), c.lines) << c.elements << " elements";
    }
}

TEST_F(Variable_equates_test, WordArrayHeadsAndElementBytes) {
    Add("T", Decl_word_array_head, 50, Kind_word_array, 2);
    Add("TH", Decl_word_array_head_high, 51);
    Add("T#0", Decl_word_array_element, 50, Kind_word);
    Add("T#0H", Decl_word_array_element, 51);
    Add("T#1", Decl_word_array_element, 52, Kind_word);
    Add("T#1H", Decl_word_array_element, 53);
    Add("AT", Decl_at_word_array_head, 100, Kind_word_array, 1);
    Add("ATH", Decl_at_word_array_head_high, 101);
    Add("AT#0", Decl_at_word_array_element, 100, Kind_word);
    Add("AT#0H", Decl_at_word_array_element, 101);
    const std::vector<std::string> expected = {
        "T Equ 50", "TH Equ 51", "Variable T#0=50,T#0H=51,T#1=52,T#1H=53",
        // The high byte of a WORD array's head placed AT an address has its
        // line as well, so code that names it assembles.
        "AT Equ 100", "ATH Equ 101", "Variable AT#0=100,AT#0H=101"};
    EXPECT_EQ(Lines(), expected);
}

// An entry with an empty name ends the scan, so AFTER gets no line although it is a valid entry.
TEST_F(Variable_equates_test, EmptyTableAndStopAtTheFirstEmptyName) {
    EXPECT_TRUE(Lines().empty());
    Add("FIRST", Decl_user, 32);
    Add("", Decl_user, 33);
    Add("AFTER", Decl_user, 34);
    EXPECT_EQ(Lines(), std::vector<std::string>{"FIRST Equ 32"});
}

// An array head and its element bytes as the arrangement lays them from
// the address (over the bank gaps).
void Add_array(const std::string& name, bool word, int32_t address, int count) {
    auto add = [](const std::string& entry_name, uint8_t declaration_kind, int32_t at, int32_t kind, uint16_t bit) {
        Variable_entry entry;
        entry.name = entry.base_name = entry_name;
        entry.address = at;
        entry.kind = static_cast<uint8_t>(kind);
        entry.bit_number = bit;
        entry.declaration_kind = declaration_kind;
        Symbols.Variable_table.push_back(entry);
    };
    add(name, word ? Decl_word_array_head : Decl_byte_array_head, address, word ? Kind_word_array : Kind_byte_array,
        static_cast<uint16_t>(count));
    int32_t at = address;
    for (int i = 0; i < count; ++i) {
        const std::string element = name + "#" + std::to_string(i);
        // The address advances per byte, not per element, so a WORD element takes two addresses.
        for (int part = 0; part < (word ? 2 : 1); ++part, ++at) {
            // Gaps are skipped for each byte, so the high byte of a WORD can land in the next bank
            // while its low byte ends the previous one.
            Skip_gaps_of(at);
            add(part == 0 ? element : element + "H", word ? Decl_word_array_element : Decl_byte_array_element, at,
                word && part == 0 ? Kind_word : Kind_byte, 0);
        }
    }
}

TEST_F(Variable_equates_test, ArrayAbove255OverTheEndOfABankIsWarned) {
    // Bank 2 of the 16F877A runs 272 to 367, bank 3 from 400.
    const int32_t start = Device.BANK_END[2] - 9;
    Add_array("BIG", false, start, 20);
    // LOW also runs over a bank end, but it starts below 256. FITS starts above 255, but its 20
    // bytes, 300 to 319, stay inside bank 2. Neither may be warned about.
    Add_array("LOW", false, 200, 100);
    Add_array("FITS", true, 300, 10);
    // Called for its warnings only; the equate lines are not compared here.
    Lines();
    const std::vector<std::string> expected = {
        "\tWarning!\t*** BYTE array ' BIG ' is declared at address " + std::to_string(start) +
        ". Which is over the 255 RAM address boundary and crosses BANK3 boundary ***"};
    EXPECT_EQ(Lists.Message_list.lines(), expected);
}

}  // namespace
}  // namespace quarlo
