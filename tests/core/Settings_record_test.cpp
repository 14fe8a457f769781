// DECLARE and its repeat rules, REMARKS, MACRO_PARAMS, DEFINE and the reset
// before every pass.
#include "support/Device_override.h"
#include "symbols/Settings_record.h"

#include <gtest/gtest.h>

#include "Dispatch_test_support.h"

namespace quarlo {
namespace {

using test::Messages_text;
using test::Statement_output_text;
using test::Run_statement;
using test::Start_dispatch_test;

// The count is exact, so an option word added to or lost from the table shows up here even when no
// other test uses it.
TEST(Settings_record, KnowsTheOptionWords) { EXPECT_EQ(Declare_option_count(), 107u); }

// Runs statements in one pass and returns the messages of that pass.
std::string Run_in_pass(int pass, const std::vector<std::string>& statements, int core = 14) {
    // The pass starts once, before the loop, so all statements share one set of given-option flags
    // and the repeat rules can act. Settings keep what the last statement left, which is why
    // callers read them after the return.
    Start_dispatch_test(core, pass);
    for (const auto& statement : statements) Run_statement(statement);
    return Messages_text();
}

const char* const Ignored_xtal =
    "Declare 'XTAL' Has already been used in the program. This declaration will be ignored";

TEST(Settings_record, ASecondDeclareOfAOnceOptionIsWarnedAndIgnored) {
    // The second value differs from the first, so a 20 left in XTAL shows that the repeat did not
    // store its 4. Warnings are looked for in pass 4 here, errors in pass 3.
    const std::string warnings = Run_in_pass(4, {"DECLARE XTAL 20", "DECLARE XTAL 4"});
    EXPECT_EQ(Settings.XTAL, 20);
    EXPECT_NE(warnings.find(Ignored_xtal), std::string::npos) << warnings;
}

TEST(Settings_record, TheOptionWordAloneAndTheEqualsSignAreTheSameDeclare) {
    // Every spelling gets a pass of its own: a second XTAL in the same pass would be ignored under
    // the once rule, and its form would go untested.
    for (const char* statement : {"DECLARE XTAL = 20", "DECLARE XTAL 20", "XTAL 20", "XTAL = 20"}) {
        Run_in_pass(3, {statement});
        EXPECT_EQ(Settings.XTAL, 20) << statement;
    }
    Run_in_pass(3, {"DECLARE SIGNED_DWORD_TERMS ON"});
    EXPECT_EQ(Settings.SIGNED_DWORD_TERMS, 1);
}

TEST(Settings_record, AFailedValueCheckLeavesTheOptionFree) {
    // A refused value must not mark the option as given. If the 3 did, the 4 after it would be
    // dropped as a repeat.
    const std::string errors = Run_in_pass(3, {"DECLARE LCD_LINES 3", "DECLARE LCD_LINES 4"});
    EXPECT_NE(errors.find("Invalid number of Lines. 1, 2 or 4 only"), std::string::npos) << errors;
    EXPECT_EQ(Settings.LCD_LINES, 4) << "the second DECLARE is taken";
}

TEST(Settings_record, OverrideOptionsWarnAndTakeTheNewValue) {
    // WATCHDOG is held twice, in Settings and in Writer_settings. ON followed by OFF must clear
    // both, or the writer would go on with the old value.
    std::string warnings = Run_in_pass(4, {"DECLARE WATCHDOG ON", "DECLARE WATCHDOG OFF"});
    EXPECT_EQ(Settings.WATCHDOG, 0);
    EXPECT_FALSE(Writer_settings.watchdog) << "the instruction writer follows WATCHDOG";
    EXPECT_NE(warnings.find("This DECLARE will overide the previous one"), std::string::npos) << warnings;
    // PIC_PAGES belongs to the same repeat group but is stored in Device, not in Settings. The
    // lower value comes second, so keeping the larger one would fail too.
    warnings = Run_in_pass(4, {"DECLARE PIC_PAGES 2", "DECLARE PIC_PAGES 1"});
    EXPECT_EQ(Device.PIC_PAGES, 1);
    EXPECT_NE(warnings.find("This DECLARE will override the previous one"), std::string::npos) << warnings;
}

// The statements of a row run in order within one pass, and holds is called after the last of
// them, so a row of two statements checks a repeat rule as well as a value.
struct Option_case {
    std::vector<std::string> statements;
    // A callable rather than an expected number, because the rows look in different places:
    // Settings, Device and the variable table.
    std::function<bool()> holds;
    const char* message;  // expected in the pass-3 messages, "" for none
    // More than a label: the loop below searches this text for "classification" to decide whether
    // messages are checked, so rewording it can change what is tested.
    const char* what;
};

TEST(Settings_record, ReadsEachValueForm) {
    // Refusals come in two kinds. RSOUT_MODE FAST stores nothing and leaves the option free, while
    // FONT_ADDR 8, SERIAL_DATA 12 and LCD_TYPE 5 are stored and then reported. For ADIN_TAD,
    // 32_FOSC and the expression 1 + 1 both give 2, and FRC gives 3, which the 2_FOSC after it
    // does not change.
    const Option_case cases[] = {
        {{"DECLARE RSOUT_MODE FAST"}, [] { return Settings.RSOUT_MODE == 1 && Settings.Declare_given_flags["RSOUT_MODE"] == 0; },
         "Invalid RSOUT_MODE value 'FAST'. Only TRUE, INVERTED, 0 or 1 allowed",
         "an unknown mode word is refused and leaves the option free"},
        {{"DECLARE RSOUT_MODE TRUE"}, [] { return Settings.RSOUT_MODE == 0; }, "", "TRUE is mode 0"},
        {{"DECLARE INTERNAL_BUS OFF"},
         [] { return Settings.INTERNAL_BUS == 0 && Settings.SDA_PIN.port == "PORTB" && Settings.SDA_PIN.bit == 6 &&
                     Settings.SCL_PIN.bit == 7; },
         "", "INTERNAL_BUS moves the bus pins whatever its value"},
        {{"DECLARE CORE 16"}, [] { return Device.Device_core == 18; }, "", "CORE 16 is stored as 18"},
        {{"DECLARE CORE 16", "DECLARE BANK5_START 1376", "DECLARE BANK5_START 1377"},
         [] { return Device.BANK_START[5] == 1377; }, "", "high bank bounds take every DECLARE"},
        {{"DECLARE PULSIN_MAXIMUM -1"}, [] { return true; }, "PULSIN maximum count cannot be 0", "negative maximum"},
        {{"DECLARE PULSIN_MAXIMUM 70000"}, [] { return true; }, "PULSIN maximum count cannot be over 65535",
         "too large"},
        {{"DECLARE FONT_ADDR 8"}, [] { return Settings.FONT_ADDR == 8; }, "Invalid SLAVE Address for FONT eeprom",
         "stored, then reported"},
        {{"DECLARE ADIN_TAD FRC", "DECLARE ADIN_TAD 2_FOSC"}, [] { return Settings.ADIN_TAD == 3; }, "",
         "a clock word, and the second is ignored"},
        {{"DECLARE ADIN_TAD 32_FOSC"}, [] { return Settings.ADIN_TAD == 2; }, "", "clock words by position"},
        {{"DECLARE ADIN_TAD 1 + 1"}, [] { return Settings.ADIN_TAD == 2; }, "", "or a constant expression"},
        {{"SHOW_SYSTEM_VARIABLES ON", "SHOW_SYSTEM_VARIABLES OFF"},
         [] { return Settings.SHOW_SYSTEM_VARIABLES == 1; }, "", "once on it stays on"},
        {{"DECLARE SERIAL_DATA 12"}, [] { return Settings.SERIAL_DATA == 12; },
         "Invalid amount of SERIAL DATA bits (4 - 9) only", "stored and reported"},
        {{"DECLARE LCD_TYPE GRAPHIC"}, [] { return Settings.LCD_TYPE == 1; }, "", "graphic LCD"},
        {{"DECLARE LCD_TYPE 5"}, [] { return Settings.LCD_TYPE == 5; }, "Invalid Display Type", "bad type"},
        {{"DECLARE RSOUT_PIN PORTC.6"},
         [] { return Settings.RSOUT_PIN.port == "PORTC" && Settings.RSOUT_PIN.bit == 6; }, "", "port and bit"},
        {{"DECLARE RSOUT_PIN PORTC"}, [] { return Settings.RSOUT_PIN.port == "PORTB"; },
         "Not a valid Port/Bit combination", "a port without a bit"},
        {{"DECLARE KEYPAD_PORT PORTD"}, [] { return Settings.KEYPAD_PORT == "PORTD"; }, "", "port name"},
        {{"DECLARE KEYPAD_PORT PORTF"}, [] { return Settings.KEYPAD_PORT == "PORTB"; }, "",
         "an unknown register is reported by the classification"},
        {{"DECLARE USB_DESCRIPTOR \"desc.asm\""}, [] { return Settings.USB_DESCRIPTOR == "DESC.ASM"; }, "",
         "quoted name, upper case"},
        {{"DECLARE USB_CLASS_FILE cdc.asm"}, [] { return Settings.USB_CLASS_FILE.empty(); },
         "Quotes missing in USB_CLASS_FILE declare!", "no quotes"},
        {{"DECLARE USB_DESCRIPTOR \"" + std::string(50, 'A') + "\""}, [] { return Settings.USB_DESCRIPTOR.empty(); },
         "USB_DESCRIPTOR file name is longer than 49 characters", "longer than the name field"},
        {{"DECLARE BOOTLOADER LOW"}, [] { return Settings.BOOTLOADER == 1 && Settings.Bootloader_low_memory == 1; },
         "", "low-memory bootloader"},
        {{"DECLARE BOOTLOADER OFF"}, [] { return Settings.BOOTLOADER == 0; }, "", "no bootloader"},
        {{"DECLARE BOOTLOADER HIGH"}, [] { return Find_variable_entry("BPF") >= 0; }, "", "declares BPF"},
        {{"DECLARE WATCHDOG MAYBE"}, [] { return Settings.WATCHDOG == 0; },
         "Invalid WATCHDOG value 'MAYBE'. Only ON, OFF, TRUE, FALSE, 1 or 0 allowed", "not a switch"},
        {{"DECLARE HSERIAL_PARITY EVEN"}, [] { return Settings.HSERIAL_PARITY == 1; }, "", "parity word"},
    };
    for (const auto& c : cases) {
        const std::string errors = Run_in_pass(3, c.statements);
        // Checked for rows with a message too, since an option may report an error and still hold
        // the new value.
        EXPECT_TRUE(c.holds()) << c.what;
        // An empty message is a strict demand: the pass must report nothing. A given message has
        // only to occur somewhere in the text.
        if (*c.message == '\0') {
            // The KEYPAD_PORT PORTF row is exempt. Its holds still requires PORTB, but the text
            // reported for the unknown register is not pinned here.
            if (std::string(c.what).find("classification") == std::string::npos) {
                EXPECT_EQ(errors, "") << c.what;
            }
        } else {
            EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
        }
    }
}

TEST(Settings_record, IcdIsRefusedOnTheTwelveBitCore) {
    // The same statement runs on both cores, so the core alone decides. The refusal must leave ICD
    // at 0; on the 14-bit core it becomes 1 and the variable AAAAAA_ is declared as well.
    const std::string errors = Run_in_pass(3, {"DECLARE ICD ON"}, 12);
    EXPECT_NE(errors.find("Invalid PIC type for ICD"), std::string::npos) << errors;
    EXPECT_EQ(Settings.ICD, 0);
    Run_in_pass(3, {"DECLARE ICD ON"}, 14);
    EXPECT_EQ(Settings.ICD, 1);
    EXPECT_GE(Find_variable_entry("AAAAAA_"), 0);
}

TEST(Settings_record, AnUnknownOptionBecomesAnAssemblerDefine) {
    // The mixed case is deliberate: name and value must reach both the #Define and the warning as
    // typed, not in the upper case used to compare words.
    const std::string warnings = Run_in_pass(4, {"DECLARE osc_Mode HS"});
    EXPECT_EQ(Statement_output_text(), "\t#Define osc_Mode HS");
    EXPECT_NE(warnings.find("'osc_Mode' is no DECLARE option. It is passed to the assembler as a #Define"),
              std::string::npos)
        << warnings;
    EXPECT_EQ(Run_in_pass(3, {"DECLARE osc_Mode HS"}), "") << "no error";
    // Without a name to define the assembler would get a broken #define.
    Run_in_pass(4, {"DECLARE"});
    EXPECT_EQ(Statement_output_text(), "");
    // The error for the missing name is expected in pass 3, while pass 4 has to show that no line
    // is written.
    const std::string errors = Run_in_pass(3, {"DECLARE"});
    EXPECT_NE(errors.find("DECLARE without an option name"), std::string::npos) << errors;
}

TEST(Settings_record, RemarksMacroParamsAndDefine) {
    // Reset_settings_for_pass() sets this flag to 1, so the 0 expected next means that an unknown
    // word switches the markers off, without a message.
    std::string errors = Run_in_pass(3, {"REMARKS MAYBE"});
    EXPECT_EQ(Settings.File_markers_flag, 0);
    EXPECT_EQ(errors, "");
    errors = Run_in_pass(3, {"REMARKS"});
    EXPECT_NE(errors.find("Variable or Value is Missing"), std::string::npos) << errors;
    Run_in_pass(3, {"REMARKS = ON"});
    EXPECT_EQ(Settings.File_markers_flag, 1);
    Run_in_pass(3, {"MACRO_PARAMS OFF", "MACRO_PARAMS MAYBE"});
    EXPECT_EQ(Settings.Macro_params_flag, 0);
    Start_dispatch_test(14, 4);
    // Raw_line is normally filled by Read_source_line(). Run_statement() is handed its text
    // directly, so the test supplies the raw line itself.
    Source.Raw_line = "DEFINE LED_PIN 3";
    Run_statement("DEFINE LED_PIN 3");
    EXPECT_EQ(Statement_output_text(), "\t#DEFINE LED_PIN 3");
}

TEST(Settings_record, EachPassStartsFromTheDefaultsButKeepsXtal) {
    Run_in_pass(2, {"DECLARE XTAL 20", "DECLARE SERIAL_BAUD 2400", "DECLARE CORE 16", "REMARKS OFF"});
    // The bit rate is worked out at the reset, not by DECLARE XTAL: XTAL is already 20 here and
    // the value is still 9. The expected values fit XTAL * 10 / 4 - 1, which gives 9 for 4 and 49
    // for 20.
    EXPECT_EQ(Settings.HBUS_BITRATE, 9) << "pass 2 started with XTAL 4";
    Compile.Pass_number = 3;
    // DECLARE CORE 16 stored 18 as the core. It is put back to 14 before the reset because the
    // default bus pins depend on the core.
    test::Device_table_for_test().Device_core = 14;
    Reset_settings_for_pass();
    EXPECT_EQ(Settings.XTAL, 20);
    EXPECT_EQ(Settings.HBUS_BITRATE, 49) << "follows the XTAL of the previous pass";
    EXPECT_EQ(Settings.SERIAL_BAUD, 9600);
    EXPECT_EQ(Settings.File_markers_flag, 1);
    // With the flags emptied, an option declared in one pass can be declared again in the next
    // without counting as a repeat.
    EXPECT_TRUE(Settings.Declare_given_flags.empty());
    EXPECT_EQ(Settings.SDA_PIN.port, "PORTA");
    test::Device_table_for_test().Device_core = 12;
    Reset_settings_for_pass();
    EXPECT_EQ(Settings.SDA_PIN.port, "PORTB") << "the bus pins default to PORTB on the 12-bit core";
}

}  // namespace
}  // namespace quarlo
