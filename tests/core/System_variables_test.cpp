// System variables, temporaries and the fixed sets of passes 2 and 3.
#include "support/Device_override.h"
#include "symbols/System_variables.h"

#include <gtest/gtest.h>

#include "Symbol_test_support.h"
#include "symbols/Part_memory.h"

namespace quarlo {
namespace {

using test::Entry;
using test::Messages_text;

// Fixture for tests that call the declaration routines directly and then read the symbol table
// back, by name through Entry or by declaration kind through Of_kind. SetUp empties the tables
// once per test, so a test that loads several devices or steps through passes carries its flags
// along unless it resets them itself.
class System_variables_test : public ::testing::Test {
protected:
    void SetUp() override { test::Reset_symbol_state(); }

    // The names of the entries of a declaration kind, in table order, with
    // their addresses.
    static std::vector<std::pair<std::string, int32_t>> Of_kind(uint8_t declaration_kind) {
        std::vector<std::pair<std::string, int32_t>> result;
        // Table order is declaration order here, and the tests compare whole lists or index into
        // them, so the result must not be sorted.
        for (const auto& e : Symbols.Variable_table)
            if (e.declaration_kind == declaration_kind) result.emplace_back(e.name, e.address);
        return result;
    }
};

// A system variable is declared on demand, possibly while an operand is being worked on, so the
// call must leave Current_operand as it was and must do nothing for a name already in the table.
TEST_F(System_variables_test, DeclaringAnExistingNameChangesNothing) {
    test::Load_device("16F84", 3);
    Symbols.Allocation_pointer = 12;
    // Marker values, each checked after the call, so that a field the declaration fails to put
    // back shows up.
    Symbols.Current_operand = {Kind_word, 77, 5, "SRC", "ASM", {}};
    Declare_system_variable("GEN");
    EXPECT_EQ(Entry("GEN").address, 12);
    EXPECT_EQ(Entry("GEN").declaration_kind, Decl_system);
    // One BYTE at 12 moves the pointer to 13 and counts as one user byte.
    EXPECT_EQ(Symbols.Allocation_pointer, 13);
    EXPECT_EQ(Symbols.User_variable_bytes, 1);
    const auto& op = Symbols.Current_operand;
    EXPECT_EQ(op.kind, Kind_word);
    EXPECT_EQ(op.address, 77);
    EXPECT_EQ(op.bit_number, 5);
    EXPECT_EQ(op.source_name, "SRC");
    EXPECT_EQ(op.assembler_name, "ASM");
    const size_t count = Symbols.Variable_table.size();
    Declare_system_variable("GEN");
    // PORTB is already there as a hardware register from Load_device, so it must not get a RAM
    // byte either.
    Declare_system_variable("PORTB");
    EXPECT_EQ(Symbols.Variable_table.size(), count);
    EXPECT_EQ(Symbols.Allocation_pointer, 13);
}

TEST_F(System_variables_test, TypedDeclarationAddsOnlyTheMissingParts) {
    test::Load_device("16F84", 3);
    Symbols.Allocation_pointer = 12;
    Declare_typed_system_variable(Kind_float, "ACC");
    EXPECT_EQ(Entry("ACC").kind, Kind_float);
    EXPECT_EQ(Entry("ACCH").kind, Kind_byte);
    EXPECT_EQ(Entry("ACCHH").kind, Kind_word);
    // The FLOAT takes four bytes from 12: ACC 12, ACCH 13, ACCHH 14, ACCHHH 15. ACCHH is typed
    // WORD because it names the upper half, bytes 14 and 15.
    EXPECT_EQ(Entry("ACCHHH").address, 15);
    Declare_system_variable("ONLY");
    const size_t count = Symbols.Variable_table.size();
    Declare_typed_system_variable(Kind_word, "ONLY");
    EXPECT_EQ(Symbols.Variable_table.size(), count + 1) << "a BYTE declared again as a WORD gets its high byte";
    EXPECT_EQ(Entry("ONLYH").kind, Kind_byte);
    Declare_typed_system_variable(Kind_word, "ONLY");
    Declare_typed_system_variable(Kind_byte, "ONLY");
    EXPECT_EQ(Symbols.Variable_table.size(), count + 1) << "nothing more when the parts exist";
    // ACC already has its high byte, so the narrower request must add nothing and must not retype
    // ACCHH.
    Declare_typed_system_variable(Kind_word, "ACC");
    EXPECT_EQ(Entry("ACCHH").kind, Kind_word) << "a wider name keeps its parts";
}

// The name is built from the depth: a request takes TNC@VAR plus the current depth and raises it,
// a release lowers it. Releasing keeps the table entry, so a later request at the same depth finds
// the old variable and only adds the parts it lacks.
TEST_F(System_variables_test, TemporariesAreAStackOfNamesReusedPerDepth) {
    test::Load_device("16F84", 3);
    Symbols.Allocation_pointer = 12;
    EXPECT_EQ(New_temp_variable(Kind_byte), "TNC@VAR0");
    EXPECT_EQ(New_temp_variable(Kind_dword), "TNC@VAR1");
    EXPECT_EQ(Entry("TNC@VAR1HH").kind, Kind_word);
    Free_temp_variable();
    Free_temp_variable();
    EXPECT_EQ(Entry("TNC@VAR0").kind, Kind_byte);
    // Confirms the starting point for the WORD request below: the BYTE at depth 0 has no high byte
    // yet.
    EXPECT_LT(Find_variable_entry("TNC@VAR0H"), 0);
    EXPECT_EQ(New_temp_variable(Kind_word), "TNC@VAR0");
    EXPECT_EQ(Entry("TNC@VAR0").kind, Kind_byte) << "the first declaration stays";
    EXPECT_GE(Find_variable_entry("TNC@VAR0H"), 0) << "the WORD request adds the high byte";
    Free_temp_variable();
    EXPECT_EQ(Symbols.Temp_depth, 0);
}

// A FLOAT temporary gets the four bytes its float code uses.
TEST_F(System_variables_test, FloatTemporaryHasFourBytes) {
    test::Load_device("16F84", 3);
    Symbols.Allocation_pointer = 12;
    Symbols.Current_operand.kind = Kind_bit;
    Symbols.Current_operand.bit_number = 3;
    Symbols.Current_operand.assembler_name = "KEEP";
    const std::string name = New_temp_variable(Kind_float);
    EXPECT_EQ(name, "TNC@VAR0");
    EXPECT_EQ(Entry("TNC@VAR0").kind, Kind_float);
    for (const char* part : {"TNC@VAR0H", "TNC@VAR0HH", "TNC@VAR0HHH"}) EXPECT_GE(Find_variable_entry(part), 0) << part;
    // Four bytes from 12 leave the pointer at 16.
    EXPECT_EQ(Symbols.Allocation_pointer, 16);
    EXPECT_EQ(Symbols.Current_operand.kind, Kind_bit);
    EXPECT_EQ(Symbols.Current_operand.bit_number, 3);
    EXPECT_EQ(Symbols.Current_operand.assembler_name, "KEEP");
}

TEST_F(System_variables_test, ReleaseAtDepthZeroReportsUnderflowOnce) {
    Compile.Pass_number = 3;
    test::Set_line("");
    Free_temp_variable();
    // The depth is held at 0 and does not go to -1, so the next request still gets the name
    // TNC@VAR0.
    EXPECT_EQ(Symbols.Temp_depth, 0);
    EXPECT_EQ(Messages_text(), Error_line(Error_text, "Compiler's internal STACK underflow") + "\n");
    test::Load_device("16F84", 3);
    EXPECT_EQ(New_temp_variable(Kind_byte), "TNC@VAR0");
}

TEST_F(System_variables_test, PassTwoFixedSetOfEachCore) {
    struct Case {
        const char* device;
        // Only the beginning of the set is listed; count covers all of it. The names lie on
        // consecutive bytes from start, so GEN3, the fifth on the 16F877A, is at 32 + 4 = 36.
        std::vector<const char*> first;  // first names, in order
        int32_t start;
        size_t count;
    } cases[] = {
        {"16F877A", {"GEN", "GENH", "GEN2", "GEN2H", "GEN3"}, 32, 30},
        {"12F509", {"TRISB", "PP4", "OPTION_REG", "S@ST", "S@ST1"}, 7, 21},
        {"12F510", {"TRISB", "PP4", "OPTION_REG", "S@ST"}, 10, 21},
    };
    for (const auto& c : cases) {
        // SetUp ran only once, so each device needs its own reset to keep the previous one's
        // symbols out of the count.
        test::Reset_symbol_state();
        test::Load_device(c.device, 2);
        Allocate_all_system_variables();
        const auto names = Of_kind(Decl_system);
        // Must be an ASSERT: the loop below indexes names and would read past the end of a shorter
        // list.
        ASSERT_EQ(names.size(), c.count) << c.device;
        for (size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(names[i].first, c.first[i]) << c.device << " #" << i;
            EXPECT_EQ(names[i].second, c.start + static_cast<int32_t>(i)) << c.device << " #" << i;
        }
        EXPECT_TRUE(Of_kind(Decl_context_save).empty()) << c.device;
    }
}

// On the 12-bit core the TRIS and OPTION registers cannot be read back, so RAM copies stand in for
// them. TRISA and TRISC appear only for ports marked present, between PP4 and OPTION_REG.
TEST_F(System_variables_test, TwelveBitShadowsFollowThePortsPresent) {
    test::Load_device("16C57", 3);
    Settings.Port_a_present = 1;
    Settings.Port_c_present = 1;
    Allocate_system_variables();
    const auto names = Of_kind(Decl_system);
    ASSERT_EQ(names.size(), 5u);
    const char* expected[] = {"TRISB", "PP4", "TRISA", "TRISC", "OPTION_REG"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(names[i].first, expected[i]);
        EXPECT_EQ(names[i].second, Device.BANK_START[0] + static_cast<int32_t>(i));
    }
    EXPECT_EQ(Entry("XTAL").kind, Kind_constant);
    // The five shadow bytes are placed in RAM yet not counted here.
    EXPECT_EQ(Symbols.System_variable_bytes, 0);
}

// With an interrupt handler the context-save bytes take the top of bank 0
// in both passes, WSAVE on the device file's last byte of bank 0; the bank
// table stays as the device file gave it, and the variables end below them.
TEST_F(System_variables_test, ContextSaveBytesTakeTheTopOfBankZero) {
    test::Load_device("16F877A", 2);
    Compile.Hardware_interrupt_flag = 1;
    Allocate_all_system_variables();
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"FSRSAVE", 124}, {"PSAVE", 125}, {"SSAVE", 126}, {"WSAVE", 127}};
    EXPECT_EQ(Of_kind(Decl_context_save), expected);
    EXPECT_EQ(Device.BANK_END[0], 127);
    // Four save bytes below 127 inclusive: 127 - 4 = 123 is the last byte left for variables.
    EXPECT_EQ(Variable_bank_end(0), 123);
    // Only the save bytes are counted, although pass 2 has declared the fixed set as well.
    EXPECT_EQ(Symbols.User_variable_bytes, 4);
    EXPECT_EQ(Entry("GEN").address, 32) << "the pointer is put back";

    // The interrupt flag from above is still set, so pass 3 must arrive at the same four
    // addresses.
    Compile.Pass_number = 3;
    Declare_hardware_registers();
    Allocate_system_variables();
    EXPECT_EQ(Of_kind(Decl_context_save), expected);
}

// Without a handler, and on a part with on-board USB without a USB
// statement, no byte is kept.
TEST_F(System_variables_test, NoContextSaveWithoutInterruptOrUsb) {
    test::Load_device("16F877A", 2);
    Allocate_all_system_variables();
    EXPECT_EQ(Device.BANK_END[0], 127);
    EXPECT_TRUE(Of_kind(Decl_context_save).empty());
    test::Load_device("18F4550", 2);
    Allocate_all_system_variables();
    EXPECT_TRUE(Of_kind(Decl_context_save).empty()) << "18F4550 without a USB statement";
}

TEST_F(System_variables_test, UsbBlockOnTheFourteenBitCoreLeavesBankTwoEndFree) {
    test::Load_device("16F877A", 2);
    // Set after the load, which fills the device table; the 16F877A itself has no USB.
    test::Device_table_for_test().ONBOARD_USB = 1;
    Compile.Usb_statement_flag = 1;
    const int32_t end = Device.BANK_END[2];
    Allocate_all_system_variables();
    EXPECT_EQ(Device.BANK_END[2], end) << "the bank table stays whole";
    // The 54-byte block runs from end - 54 to end - 1 and the byte at end stays free, so variables
    // stop at end - 55.
    EXPECT_EQ(Variable_bank_end(2), end - 55);
    // The USB statement alone brings in the context save, with no interrupt flag set, and it takes
    // six bytes instead of four.
    EXPECT_EQ(Of_kind(Decl_context_save).size(), 6u);
    Compile.Pass_number = 3;
    Declare_hardware_registers();
    Allocate_system_variables();
    const auto usb = Of_kind(Decl_usb);
    ASSERT_EQ(usb.size(), 54u);
    EXPECT_EQ(usb.front(), std::make_pair(std::string("_BUFFER_DESCRIPTOR"), end - 54));
    EXPECT_EQ(usb.back(), std::make_pair(std::string("_USB_BTS_ERRH"), end - 1));
    const auto saves = Of_kind(Decl_context_save);
    ASSERT_EQ(saves.size(), 6u);
    EXPECT_EQ(saves.front().first, "TEMP");
    EXPECT_EQ(saves.back(), std::make_pair(std::string("WSAVE"), 127));
}

// The 16C745's USB block lies on the same bytes in pass 2 as in passes 3
// and 4 (the output pass declares the same table as pass 3): the top of
// bank 2 less the free byte above it.
TEST_F(System_variables_test, UsbBlockOfThe16C745LiesOnTheSameBytesInEveryPass) {
    test::Load_device("16C745", 2);
    ASSERT_EQ(Device.ONBOARD_USB, 1);
    Compile.Usb_statement_flag = 1;
    const int32_t end = Device.BANK_END[2];
    Allocate_all_system_variables();
    const auto pass_2 = Of_kind(Decl_usb);
    ASSERT_EQ(pass_2.size(), 54u);
    EXPECT_EQ(pass_2.front(), std::make_pair(std::string("_BUFFER_DESCRIPTOR"), end - 54));
    for (const int pass : {3, 4}) {
        Compile.Pass_number = pass;
        Declare_hardware_registers();
        Allocate_system_variables();
        // Compares names, order and addresses together, so a moved byte or a second copy of the
        // block fails.
        EXPECT_EQ(Of_kind(Decl_usb), pass_2) << "pass " << pass;
    }
}

// On every 16-bit USB part, in a program with a USB statement (none
// without), the block's 54 bytes are RAM the part has; the
// 18F4550's lie at 768 (bank 3), the 18F2450's in bank 4, the 18F13K50's
// and 18F14K50's at the top of bank 2.
TEST_F(System_variables_test, UsbBlockOfThe16BitPartsLiesInRamThePartHas) {
    const std::pair<const char*, int32_t> parts[] = {
        {"18F4550", 768}, {"18F2455", 768}, {"18F2450", 1024}, {"18F13K50", 714}, {"18F14K50", 714}};
    for (const auto& [device, first] : parts) {
        test::Load_device(device, 3);
        ASSERT_EQ(Device.ONBOARD_USB, 1) << device;
        // The previous part left the flag at 1. The check for an empty list also relies on loading
        // a device dropping the previous part's entries, since nothing is reset in this loop.
        Compile.Usb_statement_flag = 0;
        Allocate_system_variables();
        EXPECT_TRUE(Of_kind(Decl_usb).empty()) << device << " without a USB statement";
        Compile.Usb_statement_flag = 1;
        Declare_hardware_registers();
        Allocate_system_variables();
        const auto usb = Of_kind(Decl_usb);
        ASSERT_EQ(usb.size(), 54u) << device;
        EXPECT_EQ(usb.front().second, first) << device;
        // Every byte is checked, not just the first, because a block can begin in RAM and run past
        // its end.
        for (const auto& [name, address] : usb)
            EXPECT_TRUE(Is_general_purpose_byte(address)) << device << ": " << name << " at " << address;
    }
}

}  // namespace
}  // namespace quarlo
