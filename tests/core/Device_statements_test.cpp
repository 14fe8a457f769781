// DEVICE, CONFIG, ORG, SET_OSCCAL, CONTEXT and the interrupt set-up
// statements.
#include "support/Device_override.h"
#include "dispatch/Device_statements.h"

#include <gtest/gtest.h>

#include "Dispatch_test_support.h"

namespace quarlo {
namespace {

using test::Messages_of_passes_3_and_4;
using test::Messages_text;
using test::Statement_output_lines;
using test::Statement_output_text;
using test::Run_statement;
using test::Start_dispatch_test;

TEST(Device_statements, DeviceNamesTheTargetWithOrWithoutEquals) {
    // Both spellings, with and without the equals sign, go through a fresh start, so the second
    // cannot pass on what the first one left behind.
    for (const char* statement : {"DEVICE = 16F877", "DEVICE 16F877"}) {
        Start_dispatch_test(14, 1);
        // The two flags are set to the opposite of what is expected, so the checks below hold only
        // if the statement itself turned both round.
        Compile.Device_known_flag = 0;
        Compile.Default_device_flag = 1;
        Run_statement(statement);
        EXPECT_EQ(Settings.Device_name, "16F877") << statement;
        EXPECT_EQ(Compile.Device_known_flag, 1);
        EXPECT_EQ(Compile.Default_device_flag, 0);
    }
}

// One row of the CONFIG table: the lines to run first, the statement, the text it must leave in
// Settings and the error it must give.
struct Config_case {
    std::vector<std::string> before;
    const char* statement;
    const char* config_text;  // after the statement
    const char* message;      // pass-3 error, "" for none
};

TEST(Device_statements, ConfigCollectsTheFuses) {
    // The two refused rows show that the text is built while the fuses are read. A missing comma
    // still closes the list with its blank, as in "XT_OSC ", while an unknown fuse after a comma
    // leaves the "&" that the comma had already added. $3F71 comes out in decimal, as 16241, and a
    // constant gives that same number.
    const Config_case cases[] = {
        {{}, "CONFIG WDT_OFF, PWRTE_ON", "\t__CONFIG WDT_OFF&PWRTE_ON ", ""},
        {{}, "CONFIG = XT_OSC", "\t__CONFIG XT_OSC ", ""},
        {{}, "CONFIG XT_OSC & WDT_OFF", "\t__CONFIG XT_OSC ", "Comma missing"},
        {{}, "CONFIG XT_OSC, BOGUS_FUSE", "\t__CONFIG XT_OSC&", "Invalid Fuse setting [ BOGUS_FUSE ]"},
        // Numbers and constants contribute their values.
        {{}, "CONFIG $3F71", "\t__CONFIG 16241 ", ""},
        {{"MY_FUSES CON 16241"}, "CONFIG MY_FUSES, WDT_OFF", "\t__CONFIG 16241&WDT_OFF ", ""},
    };
    for (const auto& c : cases) {
        const std::string errors = Messages_of_passes_3_and_4(14, c.statement, c.before);
        EXPECT_EQ(Settings.Config_text, c.config_text) << c.statement;
        // The flag is expected in every row, so a list that ends in an error still counts as a
        // CONFIG that was given.
        EXPECT_EQ(Settings.Config_given_flag, 1) << c.statement;
        // An empty message asks for no error text at all; otherwise the expected words need only
        // occur somewhere in the errors.
        if (*c.message == '\0') {
            EXPECT_EQ(errors, "") << c.statement;
        } else {
            EXPECT_NE(errors.find(c.message), std::string::npos) << c.statement << ": " << errors;
        }
    }
}

TEST(Device_statements, ConfigWdtOffTurnsTheWatchdogOff) {
    Start_dispatch_test(14, 3);
    // The watchdog is switched on first, so that the zero found afterwards must come from WDT_OFF.
    // The state is held in both Settings and Writer_settings, and the two have to agree.
    Run_statement("DECLARE WATCHDOG ON");
    Run_statement("CONFIG WDT_OFF, PWRTE_ON");
    EXPECT_EQ(Settings.WATCHDOG, 0);
    EXPECT_FALSE(Writer_settings.watchdog);
}

TEST(Device_statements, ConfigIsRefusedOnTheSixteenBitCore) {
    const std::string errors = Messages_of_passes_3_and_4(18, "CONFIG XT_OSC");
    EXPECT_NE(errors.find("CONFIG command not supported with 16-bit core devices"), std::string::npos) << errors;
    // Unlike a bad fuse name on the 14-bit core, which still sets this flag, the refusal here
    // leaves it at 0.
    EXPECT_EQ(Settings.Config_given_flag, 0);
}

TEST(Device_statements, OrgWritesAnUnsignedDecimal) {
    Messages_of_passes_3_and_4(14, "ORG 0x100");
    // The whole output is compared, so 0x100 must become 256 and no other line may be written.
    EXPECT_EQ(Statement_output_text(), "\tOrg 256");
}

TEST(Device_statements, SetOsccalOnATwelveBitPart) {
    Start_dispatch_test(12, 3);
    // The part is loaded after the start, so the statement is compiled for the 12F508 and not for
    // whatever device the start chose.
    test::Load_device("12F508", 3);
    Run_statement("SET_OSCCAL $80");
    // $80 is 128. Giving a value stores it and asks for Osccal_512_required as well as
    // Osccal_required; the bare statement further down asks for the second alone.
    EXPECT_EQ(Settings.Osccal_value, 128);
    EXPECT_TRUE(Routine_requested("Osccal_required"));
    EXPECT_TRUE(Routine_requested("Osccal_512_required"));
    // Both leftovers of the first statement are cleared. Otherwise its Osccal_512_required request
    // and its 128 would still be there when the bare form is checked.
    Requirement_flags.reset();
    Settings.Osccal_value = 0;
    Run_statement("SET_OSCCAL");
    EXPECT_TRUE(Routine_requested("Osccal_required"));
    EXPECT_FALSE(Routine_requested("Osccal_512_required"));
    EXPECT_EQ(Settings.Osccal_value, 0);
}

TEST(Device_statements, SetOsccalNeedsAnOnBoardOscillator) {
    const std::string errors = Messages_of_passes_3_and_4(14, "SET_OSCCAL");
    EXPECT_NE(errors.find("No on-board oscillator on this device"), std::string::npos) << errors;
}

TEST(Device_statements, ContextRestoresOnlyAfterOnInterrupt) {
    Messages_of_passes_3_and_4(14, "CONTEXT RESTORE");
    EXPECT_EQ(Statement_output_text(), "") << "no hardware interrupt handler";
    EXPECT_EQ(Messages_text(), "");
    Start_dispatch_test(14, 4);
    // Set by hand in place of an ON_INTERRUPT statement, which sets the same flag. Without it
    // CONTEXT RESTORE writes nothing, as the first half of the test shows.
    Compile.Hardware_interrupt_flag = 1;
    Run_statement("CONTEXT RESTORE");
    const std::string out = Statement_output_text();
    // Swapf brings W back without touching the flags, whereas a Movf into W would change Z after
    // STATUS had been restored. Each line is looked up separately, so this loop does not fix their
    // order.
    for (const char* line : {"\tMovfw FSRSAVE", "\tMovwf FSR", "\tMovwf PCLATH", "\tMovwf STATUS",
                             "\tSwapf WSAVE,F", "\tSwapf WSAVE,W", "\tRetfie"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    // The restore code is removed so that the empty output below speaks for CONTEXT SAVE alone.
    Lists.Output_list.clear();
    Run_statement("CONTEXT SAVE");
    EXPECT_EQ(Statement_output_text(), "");
    EXPECT_NE(Messages_text().find("CONTEXT saving not required. Command ignored"), std::string::npos);
}

// On the 16-bit core CONTEXT RESTORE ends the handler as RETFIE does there
// (no warning); CONTEXT SAVE is the plain "not required" warning; without a
// handler neither writes anything.
TEST(Device_statements, ContextRestoreOnTheSixteenBitCoreIsTheHandlersReturn) {
    for (const char* statement : {"CONTEXT SAVE", "CONTEXT RESTORE"}) {
        Messages_of_passes_3_and_4(18, statement);
        EXPECT_EQ(Messages_text(), "") << statement << ": no hardware interrupt handler";
        EXPECT_EQ(Statement_output_text(), "") << statement;
    }
    Start_dispatch_test(18, 4);
    Compile.Hardware_interrupt_flag = 1;
    Run_statement("CONTEXT RESTORE");
    // On this core the operand 1 makes Retfie bring WREG, STATUS and BSR back from the shadow
    // registers, which is why no restoring lines are looked for here.
    EXPECT_NE(Statement_output_text().find("\tRetfie 1"), std::string::npos) << Statement_output_text();
    EXPECT_EQ(Messages_text().find("16-bit core"), std::string::npos) << Messages_text();
    Lists.Output_list.clear();
    Run_statement("CONTEXT SAVE");
    EXPECT_EQ(Statement_output_text(), "");
    EXPECT_NE(Messages_text().find("CONTEXT saving not required. Command ignored"), std::string::npos);
}

TEST(Device_statements, TheBasicInterruptWritesItsCheckRoutine) {
    Start_dispatch_test(14, 1);
    Add_label("HANDLER");
    // The label is added in pass 1 and its table carried by hand over the second start, so that
    // HANDLER is known when the statement runs in pass 4.
    const Label_table_record labels = Label_table;
    Start_dispatch_test(14, 4);
    Label_table = labels;
    Run_statement("ON INTERRUPT GOTO HANDLER");
    EXPECT_EQ(Settings.Interrupt_check_flag, 1);
    EXPECT_EQ(Settings.Interrupt_check_label, "INT@LBL1");
    EXPECT_TRUE(Routine_requested("Basic_interrupts_used"));
    const auto lines = Statement_output_lines();
    // Btfsc skips the Return when INTCON bit 7, the global interrupt enable, is clear. The check
    // routine therefore goes on to HANDLER only while that bit is off and returns otherwise.
    // INT@LBL2 is listed twice because it is named before the routine and again after it.
    const std::vector<std::string> in_order = {"\tBsf INTCON,7", "INT@LBL2", "INT@LBL1", "\tBtfsc INTCON,7",
                                               "\tReturn", "HANDLER", "INT@LBL2"};
    // The position only moves forward, and it steps past each match, so one line cannot serve two
    // entries. Once an entry is missing, the position stays beyond the end and the later entries
    // fail too.
    std::size_t at = 0;
    for (const auto& wanted : in_order) {
        while (at < lines.size() && lines[at].find(wanted) == std::string::npos) ++at;
        EXPECT_LT(at, lines.size()) << "missing, or out of order: " << wanted << "\n" << Statement_output_text();
        ++at;
    }
    // The search above accepts a part of a line; this one asks that the closing label stand alone
    // on the last line.
    EXPECT_EQ(lines.back(), "INT@LBL2");
    Lists.Output_list.clear();
    Run_statement("ON_SOFT_INTERRUPT OTHER");
    EXPECT_EQ(Statement_output_text(), "") << "a second one is ignored";
}

TEST(Device_statements, InterruptStatementRefusals) {
    struct Case {
        int core;
        const char* statement;
        const char* message;
    };
    // The rows cover two kinds of refusal: a core that lacks the interrupt, where the label given
    // does not matter, and a core that has it but gets no label.
    const Case cases[] = {
        {12, "ON INTERRUPT HANDLER", "INTERRUPTS not supported with 12-bit core devices"},
        {14, "ON_LOW_INTERRUPT HANDLER", "LOW PRIORITY INTERRUPTS not supported on 14-bit core devices"},
        {14, "ON INTERRUPT", "LABEL Missing"},
        {18, "ON_LOW_INTERRUPT", "LABEL Missing"},
    };
    // A handler's label may be an ASM block's, on either priority: one that
    // no line writes is refused after the passes, on the statement's line
    // (Handler_endings_text in tests/programs).
    for (const auto& c : cases) {
        const std::string errors = Messages_of_passes_3_and_4(c.core, c.statement);
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.statement << ": " << errors;
    }
}

TEST(Device_statements, OnInterruptNamesTheHandlerInEveryPass) {
    Start_dispatch_test(18, 1);
    Run_statement("ON_INTERRUPT GOTO ISR");
    // On the 16-bit core the form without LOW fills both the general label and the high-priority
    // one.
    EXPECT_EQ(Settings.Interrupt_label, "ISR");
    EXPECT_EQ(Settings.High_interrupt_label, "ISR");
    EXPECT_EQ(Compile.Hardware_interrupt_flag, 1);
    Reset_settings_for_pass();
    // Kept from pass to pass: a handler written above its ON_INTERRUPT line
    // is known when its label is met.
    EXPECT_EQ(Settings.Interrupt_label, "ISR") << "kept from pass to pass";
    EXPECT_EQ(Settings.High_interrupt_label, "ISR") << "kept from pass to pass";
}

TEST(Device_statements, CheckPortName) {
    struct Case {
        int32_t ports;
        const char* name;
        bool valid;
        const char* message;
    };
    // GPIO is accepted with one port and refused with two, while PORTE is accepted with five. A
    // known name that the device lacks and a name that is no port at all give different messages.
    const Case cases[] = {
        {1, "PORTB", true, ""},
        {1, "GPIO", true, ""},
        {2, "GPIO", false, "Invalid Port for this device"},
        {2, "PORTC", false, "Invalid Port for this device"},
        {5, "PORTE", true, ""},
        {5, "PORTX", false, "Unknown port Definition"},
    };
    for (const auto& c : cases) {
        Start_dispatch_test(14, 3);
        // The count is changed after the start and before the call, so every row is judged by its
        // own number of ports.
        test::Device_table_for_test().Port_count = c.ports;
        EXPECT_EQ(Check_port_name(c.name), c.valid) << c.name << " with " << c.ports << " ports";
        if (*c.message != '\0') {
            EXPECT_NE(Messages_text().find(c.message), std::string::npos) << c.name;
        }
    }
}

}  // namespace
}  // namespace quarlo
