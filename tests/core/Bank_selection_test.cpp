// RAM bank selection: the bank switches written for each core, the
// "ram_bank = " lines, the unbanked registers, Mark_bank_of and Same_bank.
#include "support/Device_override.h"
#include "writer/Bank_selection.h"

#include <gtest/gtest.h>

#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "Writer_test_support.h"

namespace quarlo::test {
namespace {

// Drives the bank-selecting writer calls from a known starting bank and compares the assembler
// text they put out, and mostly the bank remembered afterwards, with exact expectations. The tests
// share the writer's global state (Bank, Settings, the device table and the output), so each
// scenario calls Start_writer first and only then adds symbols or overrides settings. Same_bank is
// checked by its answer alone, and the last test runs the written code in a simulator to see where
// a store lands.
struct Bank_case {
    const char* what;
    Writer_device device;
    int start_bank;
    const char* name;
    int32_t address;
    const char* expected;
    int bank_after;
};

class Select_bank_cases : public ::testing::TestWithParam<Bank_case> {};

TEST_P(Select_bank_cases, Writes_the_switch) {
    const Bank_case& c = GetParam();
    Start_writer(c.device);
    Add_core_registers();
    Add_symbol(c.name, c.address);
    // Set after Start_writer, which leaves bank 0 selected; the other way round, every case would
    // start from bank 0.
    Bank.Current_bank = c.start_bank;
    Select_bank(c.name);
    EXPECT_EQ(Output_text(), c.expected) << c.what;
    EXPECT_EQ(Bank.Current_bank, c.bank_after) << c.what;
}

// The expected bank is the address divided by the bank size: 0x80 on the 14-bit core, 0x20 on the
// 12-bit, 0x100 on the 16-bit. Only bits that differ are written, bit 5 before bit 6: from bank 1
// (01) to 0x120 in bank 2 (10), bit 5 is cleared and bit 6 set, while 3 to 1 needs bit 6 alone.
const Bank_case Bank_cases[] = {
    {"14-bit 0 -> 1", Writer_device::pic16f877a, 0, "V", 0x86 + 0x40, "\tBsf STATUS,5\nram_bank = 1\n", 1},
    {"14-bit 1 -> 1 writes nothing", Writer_device::pic16f877a, 1, "V", 0xC5, "", 1},
    {"14-bit 3 -> 0 clears both bits", Writer_device::pic16f877a, 3, "V", 0x20,
     "\tBcf STATUS,5\n\tBcf STATUS,6\nram_bank = 0\n", 0},
    {"14-bit 0 -> 3", Writer_device::pic16f877a, 0, "V", 0x1A0, "\tBsf STATUS,5\n\tBsf STATUS,6\nram_bank = 3\n", 3},
    {"14-bit 1 -> 2", Writer_device::pic16f877a, 1, "V", 0x120, "\tBcf STATUS,5\n\tBsf STATUS,6\nram_bank = 2\n", 2},
    {"14-bit 2 -> 1", Writer_device::pic16f877a, 2, "V", 0xA0, "\tBsf STATUS,5\n\tBcf STATUS,6\nram_bank = 1\n", 1},
    {"14-bit 3 -> 1", Writer_device::pic16f877a, 3, "V", 0xA0, "\tBcf STATUS,6\nram_bank = 1\n", 1},
    {"14-bit 2 -> 3", Writer_device::pic16f877a, 2, "V", 0x1A0, "\tBsf STATUS,5\nram_bank = 3\n", 3},
    {"14-bit PCLATH is unbanked", Writer_device::pic16f877a, 2, "PCLATH", 10, "", 2},
    {"12-bit registers 0..15 are unbanked", Writer_device::pic12f509, 1, "V", 0x0F, "", 1},
    {"12-bit 0 -> 1 through FSR", Writer_device::pic12f509, 0, "V", 0x30, "\tBsf FSR,5\nram_bank = 1\n", 1},
    {"12-bit 1 -> 0", Writer_device::pic12f509, 1, "V", 0x10, "\tBcf FSR,5\nram_bank = 0\n", 0},
    {"16-bit access RAM needs nothing", Writer_device::pic18f452, 0, "V", 0x60, "", 0},
    {"16-bit SFR needs nothing", Writer_device::pic18f452, 3, "V", 0xF81, "", 3},
    {"16-bit bank 2", Writer_device::pic18f452, 0, "V", 0x2A0, "\tMovlb 2\nram_bank = 2\n", 2},
    {"16-bit bank 2 again", Writer_device::pic18f452, 2, "V", 0x210, "", 2},
};

// gtest takes only letters, digits and underscores in a case name and refuses duplicates, so the
// descriptions must still differ after Case_name.
INSTANTIATE_TEST_SUITE_P(Cores, Select_bank_cases, ::testing::ValuesIn(Bank_cases),
                         [](const auto& info) { return Case_name(info.param.what); });

TEST(Select_bank, Bank_select_switch_makes_shared_ram_unbanked) {
    Start_writer(Writer_device::pic16f877a);
    Add_symbol("A", 0x75);
    Add_symbol("B", 0xF5);
    Settings.BANK_SELECT_SWITCH = 1;
    // A lies in bank 0 and B in bank 1, so starting from bank 2 neither call could be silent just
    // because its bank was already selected.
    Bank.Current_bank = 2;
    Select_bank("A");
    Select_bank("B");
    EXPECT_EQ(Output_text(), "");
    Settings.BANK_SELECT_SWITCH = 0;
    // The silent calls left bank 2 (10) current, so reaching 0xF5 in bank 1 (01) takes both bits.
    Select_bank("B");
    EXPECT_EQ(Output_text(), "\tBsf STATUS,5\n\tBcf STATUS,6\nram_bank = 1\n");
}

TEST(Select_bank, A_bank_the_device_cannot_select_changes_nothing) {
    Start_writer(Writer_device::pic12f509);
    // 0x30 is in bank 1, which this device normally reaches through FSR bit 5; the override takes
    // that bank away.
    test::Device_table_for_test().ACTUAL_BANKS = 0;
    Add_symbol("V", 0x30);
    Select_bank("V");
    EXPECT_EQ(Output_text(), "");
    EXPECT_EQ(Bank.Current_bank, 0);
}

TEST(Reset_bank, Writes_only_what_differs) {
    Start_writer(Writer_device::pic16f877a);
    Reset_bank();
    EXPECT_EQ(Output_text(), "") << "bank 0 already";
    Bank.Current_bank = 3;
    Reset_bank();
    EXPECT_EQ(Output_text(), "\tBcf STATUS,5\n\tBcf STATUS,6\nram_bank = 0\n");

    // Starting again also empties the output, so the text expected below holds no 14-bit lines.
    Start_writer(Writer_device::pic18f452);
    Bank.Current_bank = 2;
    Reset_bank();
    EXPECT_EQ(Output_text(), "\tMovlb 0\nram_bank = 0\n");
    EXPECT_EQ(Bank.Current_bank, 0);
}

TEST(Mark_bank_of, Writes_the_line_every_time) {
    Start_writer(Writer_device::pic12f509);
    Add_symbol("ARR", 0x31);
    // Records the bank without writing a switch instruction. Unlike Select_bank, it repeats its
    // line even when the bank is already current.
    Mark_bank_of("ARR");
    Mark_bank_of("ARR");
    EXPECT_EQ(Output_text(), "ram_bank = 1\nram_bank = 1\n");
    EXPECT_EQ(Bank.Current_bank, 1);
}

struct Same_bank_case {
    const char* what;
    Writer_device device;
    int32_t first, second;
    bool same;
};

TEST(Same_bank, Compares_banks_of_the_device_table) {
    const Same_bank_case cases[] = {
        {"two bank-5 variables of a 16-bit device", Writer_device::pic18f452, 0x510, 0x5F0, true},
        {"bank 0 and bank 1 variables", Writer_device::pic16f877a, 0x20, 0xA0, false},
        {"two bank-1 variables", Writer_device::pic16f877a, 0xA0, 0xA5, true},
        // STATUS lies in no bank; counted from 1, bank 2 would also be 3.
        {"STATUS against a bank-2 variable", Writer_device::pic16f877a, 3, 0x110, false},
        {"address 1 against a bank-0 variable", Writer_device::pic16f877a, 1, 0x20, false},
        {"two addresses outside every bank", Writer_device::pic16f877a, 3, 3, false},
        {"16-bit SFR 16 against bank 15", Writer_device::pic18f452, 16, 0xF10, false},
    };
    for (const auto& c : cases) {
        Start_writer(c.device);
        if (c.device == Writer_device::pic18f452) {
            for (int bank = 0; bank < 16; ++bank) {
                // Bank 0 starts at 0x80 here, so address 16 falls in no bank, while 0x510 and
                // 0x5F0 both fall in 0x500 to 0x5FF.
                test::Device_table_for_test().BANK_START[bank] = bank == 0 ? 0x80 : bank * 256;
                test::Device_table_for_test().BANK_END[bank] = bank * 256 + 255;
            }
        }
        Add_symbol("P", c.first);
        Add_symbol("Q", c.second);
        EXPECT_EQ(Same_bank("P", "Q"), c.same) << c.what;
    }
}

// A generator that writes on STATUS and then on a bank-2 variable without a
// selection of its own asks Same_bank first; the store must reach the
// variable.
TEST(Same_bank_on_the_chip, A_store_after_STATUS_reaches_bank_2) {
    Start_writer(Writer_device::pic16f877a_one_page);
    Add_core_registers();
    Add_symbol("V2", 0x110);
    Emit_bsf("STATUS", 0);
    Emit_movlw("42");
    // The selection may stand between the load and the store because Bsf and Bcf on STATUS leave
    // W, and so the 42, unchanged.
    if (!Same_bank("STATUS", "V2")) Select_bank("V2");
    Emit_line("\tMovwf V2");
    Reset_bank();
    Simulation sim = Simulate_assembler(Chip_program(""), Chip_options(Writer_device::pic16f877a));
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    EXPECT_EQ(sim.at(0x110), 42) << "the store missed V2";
    // Movwf carries only the low seven address bits, and 0x110 and 0x10 share them: without the
    // switch, 42 would land at 0x10.
    EXPECT_EQ(sim.at(0x10), 0) << "the store hit bank 0";
}

}  // namespace
}  // namespace quarlo::test
