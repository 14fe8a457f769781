// The statements the dispatcher compiles in place.
#include "support/Device_override.h"
#include "dispatch/Small_statements.h"

#include <gtest/gtest.h>

#include "Dispatch_test_support.h"
#include "writer/Bank_selection.h"

namespace quarlo {
namespace {

using test::Messages_of_passes_3_and_4;
using test::Messages_text;
using test::Statement_output_lines;
using test::Statement_output_text;
using test::Run_statement;
using test::Start_dispatch_test;

// Pass 4 on a 14-bit part with ON INTERRUPT already compiled when asked.
void Start_pass_4(int core, bool basic_interrupts) {
    Start_dispatch_test(core, 4);
    if (basic_interrupts) {
        // These three values stand in for a compiled ON INTERRUPT. The routine request makes
        // ENABLE and DISABLE act on the interrupt check, and the label is the name that shows up
        // in the prologue of later statements.
        Request_routine("Basic_interrupts_used");
        Settings.Interrupt_check_flag = 1;
        Settings.Interrupt_check_label = "INT@LBL1";
    }
}

TEST(Small_statements, EnableAndDisableWithoutBasicInterrupts) {
    Start_pass_4(12, false);
    // The label has to be there before ENABLE DEBUG runs. With an empty one the statement leaves
    // the flag at 0 and warns, as the second part of this test shows.
    Settings.Debug_routine_label = "DBG";
    Run_statement("ENABLE DEBUG");
    EXPECT_EQ(Settings.Debug_record_flag, 1) << "ENABLE DEBUG works without ON INTERRUPT";
    Run_statement("ENABLE INTERRUPTS");
    EXPECT_EQ(Settings.Interrupt_check_flag, 0);
    EXPECT_EQ(Messages_text(), "") << "nothing reported, even on the 12-bit core";
    // Without a debug routine there is nothing to call: no records, a warning.
    Start_pass_4(14, false);
    Settings.Debug_routine_label.clear();
    Run_statement("ENABLE DEBUG");
    EXPECT_EQ(Settings.Debug_record_flag, 0);
    // The whole text is compared, so one warning and nothing else may come out of the pass.
    EXPECT_EQ(Messages_text(), "Warning! Line [1]\tIn file [prog.bas]\t\t*** ENABLE DEBUG without ON DEBUG: no debug "
                               "records are written! ***\n");
    Start_pass_4(12, false);
    // Without ON INTERRUPT there is no interrupt to return from, so RESUME writes no code.
    // ResumeReturnsFromTheInterrupt has the other case, which ends in Retfie.
    Run_statement("RESUME");
    EXPECT_EQ(Statement_output_text(), "");
}

TEST(Small_statements, EnableAndDisableSwitchTheInterruptCheck) {
    Start_pass_4(14, true);
    Run_statement("DISABLE");
    EXPECT_EQ(Settings.Interrupt_check_flag, 0);
    // ENABLE stands between the two DISABLE forms so that the second one finds a 1 to clear. The
    // bare word and the word with INTERRUPT must have the same effect.
    Run_statement("ENABLE");
    EXPECT_EQ(Settings.Interrupt_check_flag, 1);
    Run_statement("DISABLE INTERRUPT");
    EXPECT_EQ(Settings.Interrupt_check_flag, 0);
    const std::string errors = Messages_of_passes_3_and_4(14, "ENABLE FOO", {});
    EXPECT_EQ(errors, "") << "without ON INTERRUPT an unknown word is not looked at";
    // The pass is started by hand because the routine request has to fall between the start and
    // the statement. With it in place, FOO is examined and refused.
    Start_dispatch_test(14, 3);
    Request_routine("Basic_interrupts_used");
    Run_statement("ENABLE FOO");
    EXPECT_NE(Messages_text().find("Unknown ENABLE request"), std::string::npos) << Messages_text();
}

TEST(Small_statements, ResumeReturnsFromTheInterrupt) {
    Start_pass_4(14, true);
    Run_statement("RESUME");
    // Only the last line is pinned, which leaves room for code that RESUME may need before the
    // return.
    EXPECT_EQ(Statement_output_lines().back(), "\tRetfie");
}

TEST(Small_statements, OnNeedsInterruptOrDebug) {
    std::string errors = Messages_of_passes_3_and_4(14, "ON FOO GOTO X");
    EXPECT_NE(errors.find("INTERRUPT or DEBUG command Missing"), std::string::npos) << errors;
    errors = Messages_of_passes_3_and_4(14, "ON");
    EXPECT_NE(errors.find("Variable or Value is Missing"), std::string::npos) << errors;
}

TEST(Small_statements, OnDebugNamesTheRoutine) {
    // The label is entered in pass 1 and the table copied, because the second start begins a new
    // pass with tables of its own. Putting the copy back lets ON DEBUG find TRACE.
    Start_dispatch_test(14, 1);
    Add_label("TRACE");
    const Label_table_record labels = Label_table;
    Start_dispatch_test(14, 4);
    Label_table = labels;
    Run_statement("ON DEBUG GOTO TRACE");
    EXPECT_EQ(Settings.Debug_record_flag, 1);
    EXPECT_EQ(Settings.Debug_routine_label, "TRACE");
    EXPECT_GE(Find_variable_entry("DBG@ADDR"), 0);
    // The output of ON DEBUG is dropped, so the register names found below come from EXIT_DEBUG.
    Lists.Output_list.clear();
    Run_statement("EXIT_DEBUG");
    const std::string out = Statement_output_text();
    EXPECT_NE(out.find("PCLATH"), std::string::npos) << out;
    EXPECT_NE(out.find("PCL"), std::string::npos) << out;
}

TEST(Small_statements, ExitDebugRefusals) {
    std::string errors = Messages_of_passes_3_and_4(14, "EXIT_DEBUG");
    // This text is read from Messages_text() after the helper has finished, while the two core
    // refusals below are found in the helper's return value.
    EXPECT_NE(Messages_text().find("ON DEBUG GOTO has not been initialised"), std::string::npos);
    errors = Messages_of_passes_3_and_4(18, "EXIT_DEBUG");
    EXPECT_NE(errors.find("EXIT_DEBUG not supported with 16-bit devices"), std::string::npos) << errors;
    errors = Messages_of_passes_3_and_4(12, "EXIT_DEBUG");
    EXPECT_NE(errors.find("EXIT_DEBUG not supported with 12-bit core devices"), std::string::npos) << errors;
}

// A macro body ends in bank 0, the bank its callers continue in.
TEST(Small_statements, MacroEnds) {
    Start_pass_4(14, false);
    // Cleared first, so that the 1 expected after ENDM can come only from that statement.
    Settings.File_markers_flag = 0;
    // Starting in bank 1 forces the switch: ENDM has to write Bcf STATUS,5 and ram_bank = 0 before
    // its Endm. EXITM then finds bank 0 selected and adds no second switch.
    Bank.Current_bank = 1;
    Run_statement("ENDM");
    EXPECT_EQ(Settings.File_markers_flag, 1);
    Run_statement("EXITM");
    EXPECT_EQ(Statement_output_text(), "\tBcf STATUS,5\nram_bank = 0\n\tEndm\n\tExitm");
}

TEST(Small_statements, PortbPullups) {
    // The enable bit is active low, so ON clears bit 7 and OFF sets it. The 14-bit core has it in
    // OPTION_REG, the 16-bit core in INTCON2.
    Messages_of_passes_3_and_4(14, "PORTB_PULLUPS = ON");
    EXPECT_NE(Statement_output_text().find("\tBcf OPTION_REG,7"), std::string::npos) << Statement_output_text();
    Messages_of_passes_3_and_4(14, "PORTB_PULLUPS OFF");
    EXPECT_NE(Statement_output_text().find("\tBsf OPTION_REG,7"), std::string::npos) << Statement_output_text();
    Messages_of_passes_3_and_4(18, "PORTB_PULLUPS ON");
    EXPECT_NE(Statement_output_text().find("\tBcf INTCON2,7"), std::string::npos) << Statement_output_text();
    const std::string errors = Messages_of_passes_3_and_4(14, "PORTB_PULLUPS MAYBE");
    EXPECT_EQ(Statement_output_text(), "");
    // An unknown word is passed over in silence: no code, and no message in the returned text or
    // in the text left after the last pass.
    EXPECT_EQ(errors + Messages_text(), "");
    // A 12-bit part with one port (the 12F509's GPIO) has them in OPTION bit 6.
    Messages_of_passes_3_and_4(12, "PORTB_PULLUPS ON");
    EXPECT_NE(Statement_output_text().find("OPTION_REG"), std::string::npos) << Statement_output_text();
    Start_dispatch_test(12, 4);
    // The 16C54 has the same core as the part before it, so this shows that the number of ports
    // decides, not the core.
    test::Load_device("16C54", 4);
    Run_statement("PORTB_PULLUPS ON");
    EXPECT_NE(Messages_text().find("No internal pullup resistors on this device. Command will be ignored"),
              std::string::npos)
        << "the 16C54 has two ports";
    EXPECT_EQ(Statement_output_text(), "");
}

// The layouts of the analogue selects: All_digital_16_text_test.cpp.
TEST(Small_statements, AllDigitalWritesTheSelectsOrWarns) {
    Messages_of_passes_3_and_4(14, "ALL_DIGITAL = TRUE");
    const std::string out = Statement_output_text();
    // Movlw loads W and Movwf stores it, so the pair is needed to get the 7 into CMCON.
    EXPECT_NE(out.find("\tMovlw 7"), std::string::npos) << out;
    EXPECT_NE(out.find("\tMovwf CMCON"), std::string::npos) << out;
    Messages_of_passes_3_and_4(12, "ALL_DIGITAL ON");
    EXPECT_NE(Messages_text().find("No analogue ports on this device. ALL_DIGITAL Command ignored"),
              std::string::npos);
    EXPECT_EQ(Statement_output_text(), "");
}

TEST(Small_statements, BusPrimitivesCallTheLibraryAndSetTheirFlags) {
    Start_pass_4(14, false);
    Run_statement("HBRESTART");
    EXPECT_NE(Statement_output_text().find("Hbus@restrt"), std::string::npos) << Statement_output_text();
    // A bus statement requests two things: its own routine and the one it shares with its group,
    // Hbus_used here and Busout_required for BSTART.
    EXPECT_TRUE(Routine_requested("Hbrestart_required"));
    EXPECT_TRUE(Routine_requested("Hbus_used"));
    Run_statement("BSTART");
    // The output still holds the earlier call, but Hbus@restrt does not contain bus@strt, so this
    // match must come from BSTART.
    EXPECT_NE(Statement_output_text().find("bus@strt"), std::string::npos) << Statement_output_text();
    EXPECT_TRUE(Routine_requested("Bstart_required"));
    EXPECT_TRUE(Routine_requested("Busout_required"));
    // The 16F628A has no MSSP module.
    Start_dispatch_test(14, 3);
    test::Load_device("16F628A", 3);
    Run_statement("HBSTART");
    EXPECT_NE(Messages_text().find("PICmicro device does not contain an MSSP module"), std::string::npos)
        << Messages_text();
    EXPECT_FALSE(Routine_requested("Hbus_used")) << "a refused statement sets no flag";
}

TEST(Small_statements, EndAndStop) {
    Start_pass_4(14, true);
    Run_statement("END");
    std::vector<std::string> lines = Statement_output_lines();
    ASSERT_GE(lines.size(), 3u);
    // The label is the first line, ahead of the prologue, so the jump at the end goes through the
    // interrupt check again on each round.
    EXPECT_EQ(lines[0], "Pb@lb2");
    EXPECT_NE(Statement_output_text().find("INT@LBL1"), std::string::npos) << "END gets the prologue";
    EXPECT_NE(Statement_output_text().find("\tSleep"), std::string::npos);
    EXPECT_NE(lines.back().find("Pb@lb2"), std::string::npos) << "jumps back to its label";
    EXPECT_EQ(Statement_output_text().find("Clrwdt"), std::string::npos) << "no Clrwdt without WATCHDOG";
    // Emptied so that lines[0] below is the first line of STOP. DECLARE WATCHDOG ON adds no output
    // line of its own. The label numbers run on within the pass, from Pb@lb2 to Pb@lb3.
    Lists.Output_list.clear();
    Run_statement("DECLARE WATCHDOG ON");
    Run_statement("STOP");
    lines = Statement_output_lines();
    EXPECT_EQ(lines[0], "Pb@lb3");
    EXPECT_EQ(lines[1], "\tClrwdt") << "STOP clears the watchdog before the prologue";
    // Sleep is what tells the two apart: STOP loops awake, END puts the device to sleep inside its
    // loop.
    EXPECT_EQ(Statement_output_text().find("Sleep"), std::string::npos);
}

TEST(Small_statements, LetMovesTheTargetIntoTheStatementWord) {
    Start_pass_4(14, false);
    Run_statement("LET X_VALUE = 1");
    // Once the statement has run, the word must be the target and no longer LET itself.
    EXPECT_EQ(Source.Statement_word, "X_VALUE");
}

TEST(Small_statements, UsbinitNeedsADescriptorFile) {
    Start_dispatch_test(18, 3);
    // The device is given its USB module by hand, so the missing descriptor name is what gets
    // reported.
    test::Device_table_for_test().ONBOARD_USB = 1;
    Run_statement("USBINIT");
    EXPECT_NE(Messages_text().find("\t*** USB DECRIPTOR FILE has not been specified ***"), std::string::npos)
        << Messages_text();
}

}  // namespace
}  // namespace quarlo
