// Which RAM bank an address lies in: every general-purpose byte of a 12-,
// a 14- and a 16-bit part walked through each place that needs its bank
// (the bank table, the variable layout, the bank selection, the bank-line
// test of the operators, Same_bank), and every other address of the data
// memory checked to lie in no entry of the table.
#include "symbols/Ram_banks.h"

#include <gtest/gtest.h>

#include <string>

#include "operators/Operator_conventions.h"
#include "symbols/Operand_classification.h"
#include "symbols/Variable_layout.h"
#include "writer/Bank_selection.h"
#include "Writer_test_support.h"

namespace quarlo::test {
namespace {

// The last address of the part's data memory that the walk looks at.
int32_t Last_ram_address(const char* device) {
    const std::string part = device;
    if (part == "18F452") return 0xFFF;
    if (part == "16F877A" || part == "16F628A") return 0x1FF;
    return 0x7F;
}

// A BYTE variable V at the address (the walk moves it) and B at the first
// general-purpose byte of the bank being walked.
Variable_entry& Byte_entry(const std::string& name, int32_t address) {
    Add_symbol(name, address);
    Variable_entry& entry = Symbols.Variable_table.back();
    entry.kind = Kind_byte;
    entry.declaration_kind = Decl_user;
    return entry;
}

class Ram_banks_walk : public ::testing::TestWithParam<const char*> {};

TEST_P(Ram_banks_walk, EveryPlaceGivesTheBankOfTheBankTable) {
    const char* device = GetParam();
    Reset_writer_state(4);
    ASSERT_TRUE(Load_device_layout(device));
    const bool core16 = Device.Device_core == 18;
    const int entries = core16 ? Device_info::Max_banks : 4;
    int walked = 0;
    for (int n = 0; n < entries; ++n) {
        const int32_t start = Device.BANK_START[static_cast<std::size_t>(n)];
        const int32_t end = Device.BANK_END[static_cast<std::size_t>(n)];
        if (start == 0 && end == 0) continue;
        Symbols.Variable_table.clear();
        Byte_entry("B", start);
        Byte_entry("V", start);
        for (int32_t address = start; address <= end; ++address, ++walked) {
            const std::string where = std::string(device) + " address " + std::to_string(address);
            Symbols.Variable_table[static_cast<std::size_t>(Find_variable_entry("V"))].address = address;
            EXPECT_EQ(Ram_bank_of(address), n) << where;
            EXPECT_EQ(Table_bank_of(address), n) << where;
            EXPECT_EQ(Layout_of("V", 1).Bank(), n) << where;
            EXPECT_TRUE(Is_bank_ram("V")) << where;
            EXPECT_TRUE(Same_bank("V", "B")) << where;
            Mark_bank_of("V");
            EXPECT_EQ(Bank.Current_bank, n) << where << ": Mark_bank_of";
            EXPECT_TRUE(Bank_line_free("V")) << where;
            if (Is_unbanked_register("V")) continue;
            // From another bank, Select_bank reaches the byte's own bank and
            // the bank-line test sees that it must.
            const int other = n == 0 ? 1 : 0;
            Bank.Current_bank = other;
            EXPECT_FALSE(Bank_line_free("V")) << where;
            Select_bank("V");
            EXPECT_EQ(Bank.Current_bank, n) << where << ": Select_bank";
            Bank.Current_bank = Unknown_bank;
            Select_bank("V");
            EXPECT_EQ(Bank.Current_bank, n) << where << ": Select_bank from an unknown bank";
        }
    }
    EXPECT_GT(walked, 15) << device;
    // Every address of the data memory: in an entry of the table, and then in
    // that entry's bank, or in none.
    for (int32_t address = 0; address <= Last_ram_address(device); ++address) {
        int entry = -1;
        for (int n = 0; n < entries; ++n) {
            const int32_t start = Device.BANK_START[static_cast<std::size_t>(n)];
            const int32_t end = Device.BANK_END[static_cast<std::size_t>(n)];
            if ((start != 0 || end != 0) && start <= address && address <= end) entry = n;
        }
        EXPECT_EQ(Table_bank_of(address), entry) << device << " address " << address;
        if (entry >= 0) {
            EXPECT_EQ(Ram_bank_of(address), entry) << device << " address " << address;
        }
    }
    EXPECT_EQ(Ram_bank_of(-1), -1);
    EXPECT_EQ(Table_bank_of(-1), -1);
}

// Single addresses: general-purpose bytes in their entry's bank; device
// registers, mirrors and the PIC18's access RAM in the bank whose select
// bits reach them, outside every entry of the table.
TEST(Ram_banks_addresses, GeneralPurposeBytesRegistersAndMirrors) {
    struct Address_case {
        const char* device;
        int32_t address;
        int bank;        // Ram_bank_of
        int table_bank;  // Table_bank_of
    };
    const Address_case cases[] = {
        {"16F877A", 0x20, 0, 0},   {"16F877A", 0x7F, 0, 0},   {"16F877A", 0x80, 1, -1},  {"16F877A", 0x85, 1, -1},
        {"16F877A", 0xA0, 1, 1},   {"16F877A", 0xF0, 1, -1},  {"16F877A", 0x10C, 2, -1}, {"16F877A", 0x110, 2, 2},
        {"16F877A", 0x18C, 3, -1}, {"16F877A", 0x190, 3, 3},  {"16F877A", 0x1F0, 3, -1}, {"16F877A", -1, -1, -1},
        {"12F509", 0x06, 0, -1},   {"12F509", 0x07, 0, 0},    {"12F509", 0x1F, 0, 0},    {"12F509", 0x20, 1, -1},
        {"12F509", 0x27, 1, -1},   {"12F509", 0x30, 1, 1},    {"16F505", 0x44, 2, -1},   {"16F505", 0x5F, 2, 2},
        {"16F505", 0x70, 3, 3},    {"18F452", 0x7F, 0, -1},   {"18F452", 0x80, 0, 0},    {"18F452", 0x100, 1, 1},
        {"18F452", 0x5FF, 5, 5},   {"18F452", 0xF81, 15, -1}, {"18F452", 0xFFF, 15, -1},
    };
    for (const Address_case& c : cases) {
        Reset_writer_state(4);
        ASSERT_TRUE(Load_device_layout(c.device));
        EXPECT_EQ(Ram_bank_of(c.address), c.bank) << c.device << " address " << c.address;
        EXPECT_EQ(Table_bank_of(c.address), c.table_bank) << c.device << " address " << c.address;
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, Ram_banks_walk, ::testing::Values("12F509", "16F505", "16F877A", "16F628A", "18F452"),
                         [](const auto& info) { return std::string("pic") + info.param; });

}  // namespace
}  // namespace quarlo::test
