// TRIS and OPTION shadows of the 12-bit core: whole-port and single-bit
// direction writes, and the port-presence test.
#include "writer/Tris_shadows.h"

#include <gtest/gtest.h>

#include <string>

#include "Writer_test_support.h"

namespace quarlo::test {
namespace {

// Runs the shadow writers in-process and compares the exact assembler text they emit, then
// assembles and simulates one sequence to check the resulting register values. The table-driven
// tests start a fresh writer per row, add the registers and symbols, set the port-presence flags
// and only then call the row's write, because the output depends on all of that state. An empty
// expected string means the write must emit nothing, as for a port the device lacks.
struct Shadow_case {
    const char* what;
    bool port_a, port_b, port_c;
    // A plain function pointer, so the lambdas in the table cannot capture; each row spells out
    // its own arguments.
    void (*write)();
    const char* expected;
};

TEST(Tris_shadows, Write_the_shadow_and_put_it_into_effect) {
    const Shadow_case cases[] = {
        {"0 for PORTB", true, true, false, [] { Write_tris_shadow("0", "PORTB"); },
         "\tClrf TRISB\n\tClrw\n\tTris PORTB\n"},
        {"255 for GPIO on a one-port device", false, true, false, [] { Write_tris_shadow("255", "GPIO"); },
         "\tMovlw 255\n\tMovwf TRISB\n\tTris PORTB\n"},
        {"PORTC on a device without PORTC", true, true, false, [] { Write_tris_shadow("3", "PORTC"); }, ""},
        {"PORTA on a one-port device", false, true, false, [] { Write_tris_shadow("3", "PORTA"); }, ""},
        {"an unknown port", true, true, true, [] { Write_tris_shadow("3", "PORTD"); }, ""},
        {"bit 3 of PORTA set", true, true, true, [] { Write_tris_shadow_bit("1", "PORTA", 3); },
         "\tBsf TRISA,3\n\tMovfw TRISA\n\tTris PORTA\n"},
        {"the value 2 clears the bit", true, true, true, [] { Write_tris_shadow_bit("2", "PORTC", 0); },
         "\tBcf TRISC,0\n\tMovfw TRISC\n\tTris PORTC\n"},
    };
    for (const auto& c : cases) {
        // Each row expects only its own text, so the writer has to be started again before every
        // write.
        Start_writer(Writer_device::pic12f509);
        Add_core_registers();
        Add_symbol("TRISB", 0x08);
        Add_symbol("TRISA", 0x09);
        Add_symbol("TRISC", 0x0A);
        Settings.Port_a_present = c.port_a;
        Settings.Port_b_present = c.port_b;
        Settings.Port_c_present = c.port_c;
        c.write();
        EXPECT_EQ(Output_text(), c.expected) << c.what;
    }
}

// Each port the part has keeps its own shadow: ports B and C without a
// port A (16F505), ports A to E (16F59).
TEST(Tris_shadows, Each_port_the_part_has_uses_its_own_shadow) {
    struct Case {
        const char* what;
        // One letter per port: "BC" sets the flags for B and C and clears those for A, D and E.
        const char* present;  // port letters
        void (*write)();
        const char* expected;
    };
    const Case cases[] = {
        {"PORTC of a part with ports B and C", "BC", [] { Write_tris_shadow_bit("0", "PORTC", 4); },
         "\tBcf TRISC,4\n\tMovfw TRISC\n\tTris PORTC\n"},
        {"PORTA of a part with ports B and C", "BC", [] { Write_tris_shadow("0", "PORTA"); }, ""},
        {"PORTD of a five-port part", "ABCDE", [] { Write_tris_shadow("15", "PORTD"); },
         "\tMovlw 15\n\tMovwf TRISD\n\tTris PORTD\n"},
        {"PORTE of a five-port part", "ABCDE", [] { Write_tris_shadow_bit("1", "PORTE", 2); },
         "\tBsf TRISE,2\n\tMovfw TRISE\n\tTris PORTE\n"},
        {"PORTE of a three-port part", "ABC", [] { Write_tris_shadow("0", "PORTE"); }, ""},
    };
    for (const auto& c : cases) {
        Start_writer(Writer_device::pic12f509);
        Add_core_registers();
        Add_symbol("TRISB", 0x08);
        Add_symbol("TRISC", 0x0A);
        Add_symbol("TRISD", 0x0B);
        Add_symbol("TRISE", 0x0C);
        const std::string present = c.present;
        // The order must follow the letters A to E, since the loop below pairs flags[i] with 'A' +
        // i.
        uint8_t* flags[] = {&Settings.Port_a_present, &Settings.Port_b_present, &Settings.Port_c_present,
                            &Settings.Port_d_present, &Settings.Port_e_present};
        for (int i = 0; i < 5; ++i) *flags[i] = present.find(static_cast<char>('A' + i)) != std::string::npos;
        c.write();
        EXPECT_EQ(Output_text(), c.expected) << c.what;
        // Holds in every row, including "BC" and "ABC" where ports D and E are absent: recognising
        // a shadow's name does not depend on the port flags.
        EXPECT_TRUE(Is_shadow_register("TRISD") && Is_shadow_register("TRISE"));
    }
}

TEST(Tris_shadows, A_shadow_in_bank_1_is_selected_first) {
    Start_writer(Writer_device::pic12f509);
    Add_core_registers();
    // Address 0x30 has bit 5 set, which puts it in bank 1 of the 32-byte banks, so FSR bit 5 must
    // be set before TRISA is touched. The bank is selected once and serves both the Bsf and the
    // Movfw.
    Add_symbol("TRISA", 0x30);
    Settings.Port_a_present = 1;
    Write_tris_shadow_bit("1", "PORTA", 3);
    EXPECT_EQ(Output_text(), "\tBsf FSR,5\nram_bank = 1\n\tBsf TRISA,3\n\tMovfw TRISA\n\tTris PORTA\n");
}

TEST(Tris_shadows, Other_cores_write_no_follow_up) {
    Start_writer(Writer_device::pic16f877a);
    Add_core_registers();
    // The 12-bit core needs a Tris instruction to pass W on to the port; on this device both calls
    // must add nothing.
    Emit_shadow_effect("TRISB");
    Emit_shadow_reload("OPTION_REG");
    EXPECT_EQ(Output_text(), "");
    EXPECT_TRUE(Is_shadow_register("TRISIO"));
    EXPECT_FALSE(Is_shadow_register("trisb")) << "names compare exactly";
}

// On the chip: the shadow holds the directions and W held them at the last
// Tris.
TEST(Tris_shadows_on_the_chip, The_shadow_holds_the_directions_put_into_effect) {
    Start_writer(Writer_device::pic12f509_one_page);
    Add_core_registers();
    Add_symbol("TRISB", 0x08);
    // The directions go 0xFF, then 0xFB with bit 2 cleared, 0xFA with bit 0 cleared, and 0xFB with
    // bit 0 set again. Bit 0 is both cleared and set so that a lost update of either kind, or one
    // that disturbs bit 2, changes the result.
    Write_tris_shadow("255", "GPIO");
    Write_tris_shadow_bit("0", "GPIO", 2);
    Write_tris_shadow_bit("0", "GPIO", 0);
    Write_tris_shadow_bit("1", "GPIO", 0);
    Simulation sim = Simulate_assembler(Chip_program(""), Chip_options(Writer_device::pic12f509));
    // Stops here on failure, because the register values mean nothing unless the program assembled
    // and ran to its label.
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    EXPECT_EQ(sim.byte("TRISB"), 0xFB);
    // W matches the shadow because each bit write reloads it with Movfw just before Tris.
    EXPECT_EQ(sim.w, 0xFB);
}

}  // namespace
}  // namespace quarlo::test
