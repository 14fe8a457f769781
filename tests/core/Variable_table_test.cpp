// The variable table's storage declarations: addresses, parts, forms, limits.
#include "support/Device_override.h"
#include "symbols/Variable_table.h"

#include <gtest/gtest.h>

#include "Symbol_test_support.h"

namespace quarlo {
namespace {

using test::Compile_declaration;
using test::Entry;
using test::Messages_text;

class Variable_table_test : public ::testing::Test {
protected:
    void SetUp() override {
        test::Reset_symbol_state();
        test::Load_device("16F877A", 3);
        Symbols.Allocation_pointer = 32;  // bank 0 of the 16F877A runs 32 to 127
        Lists.Message_list.clear();
    }
};

struct Part_expectation {
    const char* name;
    int32_t kind;
    int32_t address;
    uint8_t listed;
};

void Expect_parts(const char* what, std::initializer_list<Part_expectation> parts, uint8_t declaration_kind) {
    for (const auto& part : parts) {
        const auto& entry = Entry(part.name);
        EXPECT_EQ(entry.kind, part.kind) << what << ": " << part.name;
        EXPECT_EQ(entry.address, part.address) << what << ": " << part.name;
        EXPECT_EQ(entry.listed, part.listed) << what << ": " << part.name;
        EXPECT_EQ(entry.base_name, part.name) << what << ": " << part.name;
        EXPECT_EQ(entry.declaration_kind, declaration_kind) << what << ": " << part.name;
    }
}

TEST_F(Variable_table_test, TypedVariablesTakeConsecutiveAddressesWithTheirParts) {
    Compile_declaration("TOTAL VAR WORD");
    Compile_declaration("TALLY VAR BYTE");
    Compile_declaration("BIG VAR DWORD");
    Compile_declaration("REAL VAR FLOAT");
    Expect_parts("WORD", {{"TOTAL", Kind_word, 32, 1}, {"TOTALH", Kind_byte, 33, 0}}, Decl_user);
    Expect_parts("BYTE", {{"TALLY", Kind_byte, 34, 1}}, Decl_user);
    Expect_parts("DWORD",
                 {{"BIG", Kind_dword, 35, 1}, {"BIGH", Kind_byte, 36, 0}, {"BIGHH", Kind_word, 37, 0},
                  {"BIGHHH", Kind_byte, 38, 0}},
                 Decl_user);
    Expect_parts("FLOAT",
                 {{"REAL", Kind_float, 39, 1}, {"REALH", Kind_byte, 40, 0}, {"REALHH", Kind_word, 41, 0},
                  {"REALHHH", Kind_byte, 42, 0}},
                 Decl_user);
    EXPECT_EQ(Symbols.User_variable_bytes, 11);
    EXPECT_EQ(Symbols.Allocation_pointer, 43);
    EXPECT_EQ(Messages_text(), "");
}

TEST_F(Variable_table_test, NextByteAfterTheLastOfBankZeroIsAtBankOneStart) {
    Symbols.Allocation_pointer = 127;
    Compile_declaration("V VAR WORD");
    EXPECT_EQ(Entry("_V").address, 127);
    EXPECT_EQ(Entry("_VH").address, 160);
    Symbols.Allocation_pointer = 240;  // in the gap after bank 1
    Compile_declaration("G VAR BYTE");
    EXPECT_EQ(Entry("_G").address, 272);
}

TEST_F(Variable_table_test, AtAndNoListForms) {
    Compile_declaration("F VAR FLOAT AT 32");
    Expect_parts("FLOAT AT 32",
                 {{"_F", Kind_float, 32, 1}, {"_FH", Kind_byte, 33, 0}, {"_FHH", Kind_word, 34, 0},
                  {"_FHHH", Kind_byte, 35, 0}},
                 Decl_at);
    EXPECT_EQ(Symbols.User_variable_bytes, 4) << "AT counts its bytes";
    EXPECT_EQ(Symbols.Allocation_pointer, 32) << "AT leaves the pointer";
    Compile_declaration("HIDDEN VAR WORD NO_LIST");
    Expect_parts("NO_LIST", {{"HIDDEN", Kind_word, 32, 1}, {"HIDDENH", Kind_byte, 33, 0}}, Decl_no_list);
    EXPECT_EQ(Messages_text(), "");
}

TEST_F(Variable_table_test, SystemFormDeclaresASystemVariable) {
    Compile_declaration("DIM ACC AS WORD SYSTEM");
    EXPECT_EQ(Entry("ACC").declaration_kind, Decl_system);
    EXPECT_EQ(Entry("ACC").kind, Kind_word);
    EXPECT_EQ(Entry("ACCH").declaration_kind, Decl_system);
    const size_t count = Symbols.Variable_table.size();
    Compile_declaration("DIM ACC AS WORD SYSTEM");
    EXPECT_EQ(Symbols.Variable_table.size(), count) << "an existing system variable is kept";
    EXPECT_EQ(Messages_text(), "");
    Compile_declaration("DIM ACC AS BYTE SYSTEM");
    EXPECT_EQ(Messages_text(),
              Error_line(Error_text, "Variable 'ACC' Declared earlier as a different type") + "\n");
}

TEST_F(Variable_table_test, NineBitVariablesFillOneByteAndStartAnother) {
    for (int i = 0; i < 9; ++i) Compile_declaration("FLAG" + std::to_string(i) + " VAR BIT");
    const int32_t byte1 = Entry("_B#VR1").address;
    const int32_t byte2 = Entry("_B#VR2").address;
    EXPECT_EQ(byte1, 32);
    EXPECT_EQ(byte2, 33);
    for (int i = 0; i < 9; ++i) {
        const auto& flag = Entry("FLAG" + std::to_string(i));
        EXPECT_EQ(flag.kind, Kind_bit) << i;
        EXPECT_EQ(flag.declaration_kind, Decl_alias) << i;
        EXPECT_EQ(flag.bit_number, i < 8 ? i : 0) << i;
        EXPECT_EQ(flag.base_name, i < 8 ? "_B#VR1" : "_B#VR2") << i;
        EXPECT_EQ(flag.address, i < 8 ? byte1 : byte2) << i;
    }
    EXPECT_EQ(Symbols.User_variable_bytes, 2);
}

struct Table_constant_case {
    const char* value;
    std::vector<std::pair<const char*, int32_t>> entries;  // name, value (= base name in decimal)
    const char* absent;
};

TEST_F(Variable_table_test, IntegerConstantsHaveAByteEntryPerUsedByte) {
    const Table_constant_case cases[] = {
        {"255", {{"C255", 255}}, "C255H"},
        {"300", {{"C300", 300}, {"C300H", 1}}, "C300HH"},
        {"70000", {{"C70000", 70000}, {"C70000H", 17}, {"C70000HH", 1}, {"C70000HHH", 0}}, nullptr},
        {"-1", {{"C-1", -1}, {"C-1H", 255}, {"C-1HH", 255}, {"C-1HHH", 255}}, nullptr},
    };
    for (const auto& c : cases) {
        test::Set_line("");
        Symbols.Current_operand.kind = Kind_constant;
        Declare_constant(std::string("C") + c.value, c.value);
        for (const auto& [name, value] : c.entries) {
            const auto& entry = Entry(name);
            EXPECT_EQ(entry.kind, Kind_constant) << c.value << " " << name;
            EXPECT_EQ(entry.address, value) << c.value << " " << name;
            EXPECT_EQ(entry.base_name, std::to_string(value)) << c.value << " " << name;
            EXPECT_EQ(entry.declaration_kind, Decl_constant) << c.value << " " << name;
        }
        if (c.absent) {
            EXPECT_LT(Find_variable_entry(c.absent), 0) << c.value;
        }
    }
    EXPECT_EQ(Symbols.User_variable_bytes, 0) << "constants take no RAM";
}

TEST_F(Variable_table_test, FloatConstantHoldsItsEncodingInTheParts) {
    test::Set_line(" NO_LIST");
    Symbols.Current_operand.kind = Kind_float_constant;
    Source.Current_line.cursor = 1;
    Declare_constant("HALF", "0.1");
    EXPECT_EQ(Entry("HALF").kind, Kind_float_constant);
    EXPECT_EQ(Entry("HALF").base_name, "0.1");
    EXPECT_EQ(Entry("HALF").address, 0);
    EXPECT_EQ(Entry("HALF").declaration_kind, Decl_no_list_constant);
    EXPECT_EQ(Entry("HALFH").address, 76);
    EXPECT_EQ(Entry("HALFHH").address, 204);
    EXPECT_EQ(Entry("HALFHHH").address, 205);
    EXPECT_EQ(Entry("HALFHHH").kind, Kind_constant);
}

TEST_F(Variable_table_test, ArraysCountTheirElementsOnly) {
    Compile_declaration("BUF VAR BYTE[10]");
    size_t entries = 0;
    for (const auto& e : Symbols.Variable_table)
        if (e.name.rfind("BUF", 0) == 0) ++entries;
    EXPECT_EQ(entries, 11u);
    EXPECT_EQ(Symbols.User_variable_bytes, 10);
    EXPECT_EQ(Entry("BUF").kind, Kind_byte_array);
    EXPECT_EQ(Entry("BUF").bit_number, 10);
    EXPECT_EQ(Entry("BUF").address, Entry("BUF#0").address);
    EXPECT_EQ(Entry("BUF#9").address, 41);

    Compile_declaration("TAB VAR WORD[10]");
    entries = 0;
    for (const auto& e : Symbols.Variable_table)
        if (e.name.rfind("TAB", 0) == 0) ++entries;
    EXPECT_EQ(entries, 22u);
    EXPECT_EQ(Symbols.User_variable_bytes, 30);
    EXPECT_EQ(Entry("TAB").address, 42);
    EXPECT_EQ(Entry("TABH").address, 43);
    EXPECT_EQ(Entry("TAB#0").address, 43) << "one above its place until the arrangement";
    EXPECT_EQ(Entry("TAB#9H").address, 62);
    EXPECT_EQ(Entry("TAB#0").declaration_kind, Decl_word_array_element);
}

TEST_F(Variable_table_test, ArraysAreNeitherSystemNorHidden) {
    Compile_declaration("A1 VAR BYTE[4] SYSTEM");
    EXPECT_EQ(Messages_text(), Error_line(Error_text, "ARRAYS not allowed as SYSTEM variables") + "\n");
    Lists.Message_list.clear();
    Compile_declaration("A2 VAR WORD[4] NO_LIST");
    EXPECT_EQ(Messages_text(), Error_line(Error_text, "Cannot hide an ARRAY") + "\n");
    EXPECT_LT(Find_variable_entry("A1"), 0);
    EXPECT_LT(Find_variable_entry("A2"), 0);
}

TEST_F(Variable_table_test, DuplicateIsReportedInPassThreeAndSilentInPassFour) {
    Compile_declaration("TALLY VAR BYTE");
    const size_t count = Symbols.Variable_table.size();
    Compile_declaration("TALLY VAR WORD");
    EXPECT_EQ(Messages_text(), Error_line(Error_text, "Duplicate Variable 'TALLY' ") + "\n");
    Lists.Message_list.clear();
    Compile.Pass_number = 4;
    Compile_declaration("TALLY VAR WORD");
    EXPECT_EQ(Messages_text(), "");
    EXPECT_EQ(Symbols.Variable_table.size(), count);
}

TEST_F(Variable_table_test, TableOfFiveThousandEntriesRefusesTheNext) {
    test::Device_table_for_test().Variable_RAM_size = 100000;
    Symbols.Current_operand.kind = Kind_constant;
    while (Symbols.Variable_table.size() < 5000) {
        Symbols.Declared_value = 1;
        Symbols.Current_operand.assembler_name = "1";
        ASSERT_TRUE(Add_variable(false, "C" + std::to_string(Symbols.Variable_table.size()), Decl_constant, 0));
    }
    Compile_declaration("ONE_MORE VAR BYTE");
    EXPECT_EQ(Symbols.Variable_table.size(), 5000u);
    ASSERT_EQ(Lists.Message_list.size(), 1u);
    EXPECT_EQ(Lists.Message_list[0],
              Error_line(Error_text, "Too many variables, constants and aliases: the compiler's table holds 5000 "
                                     "entries, 116 of them the 16F877A's registers and the compiler's own"));
}

TEST_F(Variable_table_test, NamesLongerThanThirtyFourCharactersAreRefused) {
    const std::string fits(34, 'N');
    Compile_declaration(fits + " VAR BYTE");
    EXPECT_GE(Find_variable_entry(fits), 0);
    EXPECT_EQ(Messages_text(), "");
    const std::string too_long(35, 'M');
    Compile_declaration(too_long + " VAR BYTE");
    EXPECT_LT(Find_variable_entry(too_long), 0);
    EXPECT_EQ(Messages_text(),
              Error_line(Error_text, "Name '" + too_long + "' is too long. Maximum length is 34 characters") + "\n");
}

TEST_F(Variable_table_test, RamExhaustedFromPassThree) {
    test::Device_table_for_test().Variable_RAM_size = 3;
    Compile_declaration("TOTAL VAR WORD");
    Compile_declaration("TALLY VAR BYTE");
    EXPECT_EQ(Messages_text(), "");
    EXPECT_EQ(Compile.Variables_overflow_flag, 0);
    Compile_declaration("MORE VAR BYTE");
    EXPECT_LT(Find_variable_entry("MORE"), 0);
    EXPECT_EQ(Messages_text(), "\t*** Too Many Variables used for this device ***\n");
    EXPECT_EQ(Compile.Variables_overflow_flag, 1);

    // Pass 2 declares without the check.
    test::Reset_symbol_state();
    test::Load_device("16F877A", 2);
    test::Device_table_for_test().Variable_RAM_size = 1;
    Compile_declaration("TOTAL VAR WORD");
    EXPECT_GE(Find_variable_entry("TOTALH"), 0);
}

}  // namespace
}  // namespace quarlo
