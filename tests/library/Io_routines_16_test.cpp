// The peripheral routines of the 16-bit library on the chip: RSOUT frames
// decoded from the pin writes, RSIN bytes from a stimulus with the time-out
// measured, the USART set up by the start-up lines and receiving at its
// baud rate (8-bit and 16-bit baud generator), ADIN against stimulus
// voltages in the older and the ADCON2 register layouts; and the reload
// values and messages of the set-up section.
#include "Io_routines_16_cases.h"

namespace quarlo::test {
namespace {

TEST(Io_routines_16, SoftwareSerialFramesEchoAndTimeOut) {
    if (!Require_chip_tools()) return;
    for (const Rs_case_16& c : {Rs_case_16{"18F452", 4, 9600, 0}, Rs_case_16{"18F452", 20, 19200, 1}})
        Expect_software_serial_16(c);
}

TEST(Io_routines_16, UsartStartupReceivesAtItsBaudRate) {
    if (!Require_chip_tools()) return;
    // 18F452: the 8-bit generator; 18F4520 at 40 MHz, 2400 baud: BRG16.
    for (const Usart_case_16& c : {Usart_case_16{"18F452", 20, 9600, 36}, Usart_case_16{"18F4520", 40, 2400, 32}})
        Expect_usart_16(c);
}

TEST(Io_routines_16, AdinReadsTheStimulusVoltages) {
    if (!Require_chip_tools()) return;
    Expect_adin_16("18F452", 20);
}

struct Reload_case {
    const char* device;
    int xtal;
    int baud;
    int txsta;
    int declared_spbrg;  // -1: not declared
    int64_t value;       // -1: no form holds it
    bool brg16 = false;  // the 16-bit form
};

TEST(Setup_section_16, UsartReloadValuesAndTheBaudGeneratorForm) {
    const Reload_case cases[] = {
        {"18F452", 4, 2400, 32, -1, 25},
        {"18F452", 20, 9600, 36, -1, 129},
        {"18F452", 20, 9600, 32, -1, 32},
        {"18F452", 40, 9600, 32, -1, 64},
        // 259.4: the end of the 8-bit range, 255, gives 2441 baud (+1.7%).
        {"18F452", 40, 2400, 32, -1, 255},
        {"18F452", 20, 1200, 32, -1, 255},
        {"18F452", 40, 300, 32, -1, -1},       // 255 gives 2441 baud: not reached
        {"18F4520", 40, 2400, 32, -1, 1041, true},  // 2399.2 baud with BRG16
        {"18F26K22", 64, 2400, 36, -1, 6666, true},  // 2399.9 baud with BRG16 and BRGH
        // The 16-bit form is nearer: 416 gives 9592 baud (-0.08%), 103 on 8
        // bits 9615 (+0.16%).
        {"18F26K22", 64, 9600, 32, -1, 416, true},
        // 57600 at 16 MHz: BRGH and 8 bits give 58824 (+2.1%), BRG16 57971.
        {"18F4520", 16, 57600, 36, -1, 68, true},
        {"18F452", 4, 2400, 32, 300, -1},
        {"18F4520", 4, 2400, 32, 300, 300, true},
        {"18F452", 4, 2400, 32, 12, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " at " + std::to_string(c.xtal) + " MHz, " + std::to_string(c.baud) +
                     " baud, TXSTA " + std::to_string(c.txsta) + ", SPBRG declared " +
                     std::to_string(c.declared_spbrg));
        Load_part(c.device);
        Settings.XTAL = c.xtal;
        Settings.HSERIAL_BAUD = c.baud;
        Settings.HSERIAL_TXSTA = c.txsta;
        Settings.Declare_given_flags["HSERIAL_TXSTA"] = 1;  // the table's speed setting, kept
        if (c.declared_spbrg >= 0) {
            Settings.HSERIAL_SPBRG = c.declared_spbrg;
            Settings.Declare_given_flags["HSERIAL_SPBRG"] = 1;
        }
        Usart_reload_16 reload;
        const bool held = Compute_usart_reload_16(&reload);
        EXPECT_EQ(held ? reload.value : -1, c.value);
        if (held) {
            EXPECT_EQ(reload.brg16, c.brg16);
        }
    }
}

TEST(Setup_section_16, EquatesAndTheMessageWhenNoGeneratorHoldsTheRate) {
    Load_part("18F4520");
    Settings.XTAL = 40;
    Settings.HSERIAL_BAUD = 2400;
    Set_flag("Hrsout_required");
    Set_flag("Hserial_used");
    ASSERT_TRUE(Write_serial_bus_usb_section_16());
    // Undeclared TXSTA: the high-speed setting's 4166 gives the nearer rate
    // (2399.8 baud against 1041's 2399.2).
    const std::vector<std::string> expected = {"HSERIAL_SPBRG = 4166", "HSERIAL_TXSTA = 36", "HSERIAL_RCSTA = 144",
                                               "HSERIAL_BAUD = 2400", "HSERIAL_BRG16 = 1"};
    EXPECT_EQ(Library.Lines.lines(), expected);

    Load_part("18F452");
    Settings.XTAL = 40;
    Settings.HSERIAL_BAUD = 300;
    Set_flag("Hserial_used");
    EXPECT_FALSE(Write_serial_bus_usb_section_16());
    EXPECT_EQ(Lists.Message_list.lines(),
              std::vector<std::string>{"\tHSERIAL_BAUD 300 cannot be reached with XTAL 40."});
    EXPECT_EQ(Compile.Error_count, 1);

    // A program without the USART is not refused for a rate it never uses.
    Load_part("18F452");
    Settings.XTAL = 40;
    Settings.HSERIAL_BAUD = 2400;
    EXPECT_TRUE(Write_serial_bus_usb_section_16());
    EXPECT_EQ(Compile.Error_count, 0);
}

TEST(Setup_section_16, StartupLoadsTheUsartAndMssp) {
    Load_part("18F26K22");
    Settings.XTAL = 64;
    Settings.HSERIAL_BAUD = 2400;
    Settings.HSERIAL_TXSTA = 36;
    Settings.HBUS_BITRATE = 400;
    Settings.Declare_given_flags["HBUS_BITRATE"] = 1;
    Set_flag("Hserial_used");
    Set_flag("Hbus_used");
    ASSERT_TRUE(Write_serial_bus_usb_section_16());
    Library.Lines.clear();
    Write_serial_bus_startup_16();
    // ANSELC lies below the access bank's SFRs on this part: reached with BSR.
    // The receive pin and the MSSP's pins are made digital first, in one list.
    const std::vector<std::string> expected = {
        "\tmovlb 15", "\tbcf 58,ANSC7,1", "\tmovlb 0",
        "\tmovlb 15", "\tbcf 58,ANSC3,1", "\tmovlb 0", "\tmovlb 15", "\tbcf 58,ANSC4,1", "\tmovlb 0",
        "\tmovlw 10", "\tmovwf 4015", "\tmovlw 26", "\tmovwf 4016", "\tbsf 4024,BRG16",
        "\tmovlw 36", "\tmovwf 4012", "\tmovlw 144", "\tmovwf 4011",
        "\tmovlw 39", "\tmovwf 4040", "\tmovlw 128", "\tmovwf 4039", "\tmovlw 40", "\tmovwf 4038"};
    EXPECT_EQ(Library.Lines.lines(), expected);
}

// The direction-register window of the 14-bit text: ports by name and by
// address become TRIS registers, OPTION_REG becomes INTCON2, and the window
// ends at the bank line (STATUS and RP0 by name or number) or at a jump no
// skip guards.
TEST(Io_routines_16, BankOnePortsBecomeDirectionRegisters) {
    Load_part("18F452");
    const std::vector<std::string> written = {
        "print movwf 5",     "\tbcf PORTB,2",     "\tbsf 4056,5",  "\tbcf PORTB,2",   "\tbcf 3971,1",
        "\tmovlw 240",       "\tandwf PORTD,f",   "\tbcf Option_Reg,7", "\tbtfss 5,0",  "\tgoto elsewhere",
        "\tbsf PORTC,3",     "\tgoto b@rst",      "b@dal bcf PORTC,4", "\tbsf 4056,5", "\tbcf PORTC,4",
        "b@rst bcf 4056,5",  "\tbsf PORTC,4",     "\treturn",
        // The bank step by name, a comment after the operand, a skip before
        // a comment line: the skip still guards the goto.
        "\tbsf STATUS, RP0",  "\tmovwf PORTB ; out", "\tbtfsc PP0,0", "; note", "\tgoto x@y",
        "\tbsf PORTA,1",      "\tbcf STATUS,RP0",   "\tbsf PORTA,1"};
    const std::vector<std::string> expected = {
        "print movwf 5",     "\tbcf PORTB,2",     "\tbsf 4056,5",  "\tbcf TRISB,2",   "\tbcf 3989,1",
        "\tmovlw 240",       "\tandwf TRISD,f",   "\tbcf INTCON2,7", "\tbtfss 5,0",  "\tgoto elsewhere",
        "\tbsf TRISC,3",     "\tgoto b@rst",      "b@dal bcf PORTC,4", "\tbsf 4056,5", "\tbcf TRISC,4",
        "b@rst bcf 4056,5",  "\tbsf PORTC,4",     "\treturn",
        "\tbsf STATUS, RP0",  "\tmovwf TRISB ; out", "\tbtfsc PP0,0", "; note", "\tgoto x@y",
        "\tbsf TRISA,1",      "\tbcf STATUS,RP0",   "\tbsf PORTA,1"};
    Library_line("; before");
    for (const auto& line : written) Library_line(line);
    Rename_bank_1_ports_16(1);
    std::vector<std::string> lines = Library.Lines.lines();
    ASSERT_EQ(lines.front(), "; before");
    lines.erase(lines.begin());
    EXPECT_EQ(lines, expected);
}

// A label inside the window may be the target of a jump from bank 0, where
// the port operands after it are the ports themselves: the block is refused
// with a library failure rather than written with TRIS for PORT. A label
// with no port operand after it in the window (the line that leaves bank 1,
// a label alone before it), and one after the window, are accepted.
TEST(Io_routines_16, LabelInsideBankOneWindowIsRefused) {
    Load_part("18F452");
    struct Case {
        std::vector<std::string> written;
        std::string failure;  // "" when accepted
    };
    const Case cases[] = {
        {{"e@x bsf 4056,5", "\tbcf PORTB,2", "e@in bsf PORTB,3", "\tbcf 4056,5", "\treturn"},
         "\tThe library label e@in lies where its routine reaches the direction registers through bank 1; the "
         "routine cannot be written for this core."},
        {{"e@x bsf 4056,5", "\tbcf PORTB,2", "e@in", "\tbsf PORTB,3", "\tbcf 4056,5", "\treturn"},
         "\tThe library label e@in lies where its routine reaches the direction registers through bank 1; the "
         "routine cannot be written for this core."},
        {{"e@x bsf 4056,5", "\tbcf PORTB,2", "e@out bcf 4056,5", "\tbsf PORTB,3", "e@end return"}, ""},
        {{"e@x bsf 4056,5", "\tbcf PORTB,2", "e@slw", "e@rst bcf 4056,5", "\treturn", "e@end bsf PORTB,3"}, ""},
    };
    for (const Case& c : cases) {
        Library.reset();
        Lists.Message_list.clear();
        Compile.Error_count = 0;
        for (const auto& line : c.written) Library_line(line);
        Rename_bank_1_ports_16(0);
        if (c.failure.empty()) {
            EXPECT_EQ(Compile.Error_count, 0) << c.written[2] << Lists.Message_list.text();
            EXPECT_EQ(Library.Lines.at(1), "\tbcf TRISB,2") << c.written[2];
            EXPECT_EQ(Library.Lines.lines().back(), c.written.back()) << c.written[2];
        } else {
            EXPECT_EQ(Compile.Error_count, 1) << c.written[2];
            EXPECT_EQ(Lists.Message_list.text(), c.failure + "\r\n") << c.written[2];
        }
    }
}

}  // namespace
}  // namespace quarlo::test
