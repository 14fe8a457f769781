// The pass set-up of the table: registers, port aliases, XTAL, reserved names.
#include "symbols/Hardware_registers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Symbol_test_support.h"

namespace quarlo {
namespace {

using test::Entry;

// The symbol table, settings and messages are shared globals, so each test begins by resetting
// them. Otherwise entries of the device loaded before would still be found.
class Hardware_registers_test : public ::testing::Test {
protected:
    void SetUp() override { test::Reset_symbol_state(); }
};

// The expected base names are register addresses written as decimal text, not register names.
// TRISB, for example, is 134, which is 128 + 6.
struct Register_alias_case {
    const char* device;
    std::vector<std::string> bases;  // PORTLO, PORTHI, TRISLO, TRISHI
};

// The aliases follow which ports the device has. With PORTC present the high half is PORTC, with
// only two ports it is PORTA, and with a single GPIO both halves name the same register.
TEST_F(Hardware_registers_test, PortAliasesFollowThePortCount) {
    const Register_alias_case cases[] = {
        {"16F84", {"6", "5", "134", "133"}},     // PORTB, PORTA, TRISB, TRISA
        {"16F877A", {"6", "7", "134", "135"}},   // PORTB, PORTC, TRISB, TRISC
        {"12F509", {"6", "6", "7", "7"}},        // GPIO twice, TRISIO twice
    };
    for (const auto& c : cases) {
        // SetUp runs once per test and not once per row, so each further device needs its own
        // reset.
        test::Reset_symbol_state();
        test::Load_device(c.device, 3);
        const char* names[] = {"PORTLO", "PORTHI", "TRISLO", "TRISHI"};
        for (size_t i = 0; i < 4; ++i) {
            const auto& entry = Entry(names[i]);
            EXPECT_EQ(entry.base_name, c.bases[i]) << c.device << " " << names[i];
            EXPECT_EQ(entry.kind, Kind_byte) << c.device << " " << names[i];
            EXPECT_EQ(entry.declaration_kind, Decl_register) << c.device << " " << names[i];
        }
        EXPECT_EQ(test::Messages_text(), "") << c.device;
    }
}

TEST_F(Hardware_registers_test, RegistersXtalAndReservedNames) {
    // XTAL must be set before the device is loaded, because the table set-up copies it into a
    // constant entry, as the number 20 and as the text "20".
    Settings.XTAL = 20;
    test::Load_device("16F877A", 3);
    EXPECT_EQ(Symbols.Variable_table.front().name, "INDF") << "registers come first";
    EXPECT_EQ(Entry("STATUS").address, 3);
    EXPECT_EQ(Entry("TRISB").address, 134);
    EXPECT_EQ(Entry("TRISB").declaration_kind, Decl_register);
    EXPECT_EQ(Entry("XTAL").kind, Kind_constant);
    EXPECT_EQ(Entry("XTAL").address, 20);
    EXPECT_EQ(Entry("XTAL").base_name, "20");
    for (const char* name : {"PIXEL", "LCDREAD", "RSIN", "HRSIN", "PULSIN", "RCIN", "POT", "DIG", "SIN", "COS",
                             "RANDOM", "NCD", "DCD", "ABS", "SQR", "CREAD", "EREAD", "ADIN", "READ"})
        EXPECT_EQ(Entry(name).declaration_kind, Decl_register) << name;
    // The name is a keyword, which the declaration names before finding
    // the entry.
    test::Compile_declaration("DIG VAR BYTE");
    EXPECT_EQ(test::Messages_text(), Error_line(Error_protected_keyword, "DIG") + "\n");
}

// A second set-up must discard the user's COUNT and rebuild the registers, not append them again.
// Appending would double the entries, which the size check catches; the lookup shows that COUNT
// itself is gone.
TEST_F(Hardware_registers_test, EachPassStartsFromAnEmptyTable) {
    test::Load_device("16F84", 3);
    const size_t count = Symbols.Variable_table.size();
    Symbols.Allocation_pointer = 12;
    test::Compile_declaration("COUNT VAR BYTE");
    Declare_hardware_registers();
    EXPECT_EQ(Symbols.Variable_table.size(), count);
    EXPECT_LT(Find_variable_entry("COUNT"), 0);
}

TEST_F(Hardware_registers_test, MissingDeviceFileDeclaresNothing) {
    test::Load_device("16F84", 3);
    const size_t count = Symbols.Variable_table.size();
    Settings.Device_name = "16F999";
    // The flag is forced to 1 so that the 0 checked below can only come from the failed load. The
    // table keeps its size, so a missing file adds and removes no entries.
    Compile.Device_known_flag = 1;
    Declare_hardware_registers();
    EXPECT_EQ(Compile.Device_known_flag, 0);
    EXPECT_EQ(Symbols.Variable_table.size(), count);
}

}  // namespace
}  // namespace quarlo

namespace quarlo {
namespace {

// Every generated device file names the registers its port aliases stand for.
TEST_F(Hardware_registers_test, EveryDeviceFileHasItsPortAliasRegisters) {
    test::Use_build_inc();
    const std::string inc = test::Bin_folder() + "/INC";
    std::vector<std::string> failed;
    int devices = 0;
    for (const auto& file : std::filesystem::directory_iterator(inc)) {
        const std::string name = file.path().filename().string();
        // The names have the form P, device, .INF; six characters is the shortest that leaves a
        // device name of one character.
        if (name.size() < 6 || name[0] != 'P' || file.path().extension() != ".INF") continue;
        test::Reset_symbol_state();
        // Five characters are taken off, the P and the four of .INF: P16F84.INF has ten and gives
        // 16F84.
        const std::string device = name.substr(1, name.size() - 5);
        Settings.Device_name = device;
        Compile.Pass_number = 3;
        if (!Load_device_file(device)) {
            // Failures are collected and the loop goes on, so one run covers all files and reports
            // how many are wrong.
            failed.push_back(device + " (not loaded)");
            continue;
        }
        Declare_hardware_registers();
        ++devices;
        // The reset at the top of the loop empties the message list, so a message found here
        // belongs to this device.
        if (!Lists.Message_list.empty()) failed.push_back(device + ": " + Lists.Message_list[0]);
    }
    // Without this count an empty folder, or a filter that matches nothing, would pass with no
    // device checked.
    EXPECT_GT(devices, 100);
    EXPECT_TRUE(failed.empty()) << failed.size() << " devices, first: " << (failed.empty() ? std::string() : failed.front());
}

}  // namespace
}  // namespace quarlo
