// The values DECLARE takes and the ones it refuses: every kind of junk after
// an option word is one error (a crystal with a fraction one warning) that
// names the option and what it takes, and the setting keeps its value.
#include "support/Device_override.h"
#include "symbols/Settings_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Dispatch_test_support.h"

namespace quarlo {
namespace {

using test::Messages_text;
using test::Run_statement;
using test::Start_dispatch_test;

// The messages of one pass that runs the statements.
std::string Declare_pass_messages(int pass, const std::vector<std::string>& statements, int core = 14) {
    // The statements then run in order within this one pass, so a later DECLARE meets the given
    // flags that an earlier one has set.
    Start_dispatch_test(core, pass);
    for (const auto& statement : statements) Run_statement(statement);
    return Messages_text();
}

// Counts matches that do not overlap, since the search goes on behind the last match. part must
// not be empty: an empty one would be found at the same place without end. The tests count "\n",
// which gives the number of messages because each ends its own line.
int Count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The ending that the switch options share in their messages. The rows wrap the text before it in
// std::string, because two character pointers cannot be joined with +.
const char* const Switch_takes = "Only ON, OFF, TRUE, FALSE, 1 or 0 allowed";

struct Declare_junk_case {
    std::string statement;
    std::string message;          // the one error of pass 3
    // A function rather than a value, because the setting has to be read after the statement has
    // run, not when the table is built.
    std::function<bool()> kept;  // the setting kept its value
};

TEST(Declare_values, JunkIsOneErrorNamingTheOptionAndWhatItTakes) {
    // Messages quote the value in upper case, so junk comes back as 'JUNK'. 4294967296 and
    // $100000000 are both 2 to the power 32: cut to 32 bits they would be 0 and pass as in range,
    // so they show that the range is tested on the full number. XTAL 0.5 is judged by its whole
    // part, 0, which is below 1. A value that is only a comment, as in ' twenty, counts as
    // missing. Where kept returns true outright, the message alone is tested.
    const Declare_junk_case cases[] = {
        // Switches.
        {"DECLARE WATCHDOG MAYBE", std::string("Invalid WATCHDOG value 'MAYBE'. ") + Switch_takes,
         [] { return Settings.WATCHDOG == 0; }},
        {"DECLARE HSERIAL_CLEAR \"", std::string("Invalid HSERIAL_CLEAR value '\"'. ") + Switch_takes,
         [] { return Settings.HSERIAL_CLEAR == 1; }},
        {"DECLARE BYTE_MATH ON JUNK", std::string("Invalid BYTE_MATH value 'ON JUNK'. ") + Switch_takes,
         [] { return Settings.Byte_math_flag == 0; }},
        // Words.
        {"DECLARE HSERIAL_PARITY junk", "Invalid HSERIAL_PARITY value 'JUNK'. Only EVEN, ODD, 1 or 0 allowed",
         [] { return Settings.Declare_given_flags["HSERIAL_PARITY"] == 0; }},
        {"DECLARE RSOUT_MODE FAST", "Invalid RSOUT_MODE value 'FAST'. Only TRUE, INVERTED, 0 or 1 allowed",
         [] { return Settings.RSOUT_MODE == 1 && Settings.Declare_given_flags["RSOUT_MODE"] == 0; }},
        {"DECLARE BOOTLOADER MAYBE",
         "Invalid BOOTLOADER value 'MAYBE'. Only ON, OFF, TRUE, FALSE, 1, 0, LOW_MEMORY, LOW_MEM, LOW, "
         "HIGH_MEMORY, HIGH_MEM or HIGH allowed",
         [] { return Settings.BOOTLOADER == 1; }},
        {"DECLARE LCD_TYPE JUNK",
         "Invalid LCD_TYPE value 'JUNK'. Only GRAPHIC, ALPHA, ALNUM, ALPHANUMERIC, 1 or 0 allowed",
         [] { return Settings.LCD_TYPE == 0; }},
        {"DECLARE ADIN_TAD 4_FOSC",
         "Invalid ADIN_TAD value '4_FOSC'. Only 2_FOSC, 8_FOSC, 32_FOSC, FRC or a whole number allowed",
         [] { return Settings.ADIN_TAD == 3; }},
        // Constants.
        {"DECLARE HSERIAL_TXSTA 4294967296", "HSERIAL_TXSTA 4294967296 is out of range. Only 0 to 255 allowed",
         [] { return Settings.HSERIAL_TXSTA == 32; }},
        {"DECLARE HSERIAL_RCSTA 400", "HSERIAL_RCSTA 400 is out of range. Only 0 to 255 allowed",
         [] { return Settings.HSERIAL_RCSTA == 144; }},
        {"DECLARE RSIN_TIMEOUT $100000000", "RSIN_TIMEOUT $100000000 is out of range. Only 0 to 65535 allowed",
         [] { return Settings.RSIN_TIMEOUT == 10000; }},
        {"DECLARE XTAL \"", "Invalid XTAL value '\"'. Only a whole number from 1 to 64 allowed",
         [] { return Settings.XTAL == 4; }},
        {"DECLARE XTAL 20MHZ", "Invalid XTAL value '20MHZ'. Only a whole number from 1 to 64 allowed",
         [] { return Settings.XTAL == 4; }},
        {"DECLARE XTAL 20 kHz", "Invalid XTAL value '20 KHZ'. Only a whole number from 1 to 64 allowed",
         [] { return Settings.Declare_given_flags["XTAL"] == 0; }},
        // M starts MAX or MIN: the evaluator's own error (the compile stops there).
        {"DECLARE XTAL 20 MHz", "Expression Syntax error", [] { return true; }},
        {"DECLARE XTAL 0.5", "XTAL 0 is out of range. Only 1 to 64 allowed", [] { return Settings.XTAL == 4; }},
        {"DECLARE SERIAL_BAUD 9600.5", "Invalid SERIAL_BAUD value '9600.5'. Only a whole number from 1 to 1000000 allowed",
         [] { return Settings.SERIAL_BAUD == 9600; }},
        {"DECLARE BUTTON_DELAY %102", "Invalid BUTTON_DELAY value '%102'. Only a whole number from 0 to 255 allowed",
         [] { return Settings.BUTTON_DELAY == 50; }},
        {"DECLARE LCD_LINES 2, 4", "Invalid LCD_LINES value '2, 4'. Only 1, 2 or 4 allowed",
         [] { return Settings.LCD_LINES == 2; }},
        {"DECLARE CORE 13", "Invalid CORE value '13'. Only 12, 14 or 16 allowed", [] { return Device.Device_core == 14; }},
        {"DECLARE BUS_DELAYMS JUNK", "Variable ' JUNK ' not defined", [] { return true; }},
        // Pins, ports and file names.
        {"DECLARE RSOUT_PIN PORTB.5 JUNK", "Invalid RSOUT_PIN value 'PORTB.5 JUNK'. Only a port bit such as PORTB.0 allowed",
         [] { return Settings.Declare_given_flags["RSOUT_PIN"] == 0; }},
        {"DECLARE KEYPAD_PORT PORTD, PORTC",
         "Invalid KEYPAD_PORT value 'PORTD, PORTC'. Only a port such as PORTB allowed",
         [] { return Settings.Declare_given_flags["KEYPAD_PORT"] == 0; }},
        {"DECLARE USB_DESCRIPTOR \"DESC.ASM", "Invalid USB_DESCRIPTOR value '\"DESC.ASM'. Only a file name in quotes allowed",
         [] { return Settings.USB_DESCRIPTOR.empty(); }},
        {"DECLARE USB_CLASS_FILE \"\"", "Invalid USB_CLASS_FILE value '\"\"'. Only a file name in quotes allowed",
         [] { return Settings.USB_CLASS_FILE.empty(); }},
        // No value at all.
        {"DECLARE HSERIAL_PARITY", "Variable or Value is Missing", [] { return Settings.HSERIAL_PARITY == 0; }},
        {"DECLARE XTAL = ' twenty", "Variable or Value is Missing", [] { return Settings.XTAL == 4; }},
    };
    for (const auto& c : cases) {
        // Set again for each row, because the XTAL rows compare with 4 and the CORE row with 14,
        // whatever an earlier row or test has left behind.
        Settings.XTAL = 4;
        test::Device_table_for_test().Device_core = 14;
        const std::string errors = Declare_pass_messages(3, {c.statement});
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.statement << " gave:\n" << errors;
        // The search above shows that the right message is there, and this count shows that
        // nothing else came with it.
        EXPECT_EQ(Count_of(errors, "\n"), 1) << c.statement << " gave:\n" << errors;
        EXPECT_TRUE(c.kept()) << c.statement << " changed its setting";
    }
    // The device table outlives this test, so the core is put back for the tests that follow.
    test::Device_table_for_test().Device_core = 14;
}

// Each option that the library uses as a number of its own width holds its
// range for every value, negative ones included: -1 and the value one past
// the top are refused and the option stays free for a later DECLARE.
TEST(Declare_values, EveryNumberOptionHoldsItsRangeBelowAndAbove) {
    const struct {
        const char* option;
        // The bounds are signed because low - 1 is -1 in these rows.
        int64_t low, high;
    } ranges[] = {
        {"RSOUT_PACE", 0, 65535},     {"RSIN_TIMEOUT", 0, 65535},    {"BUS_DELAYMS", 0, 65535},
        {"GLCD_STROBE_DELAY", 0, 65535}, {"GLCD_READ_DELAY", 0, 65535}, {"BUTTON_DELAY", 0, 255},
        {"SHIFT_DELAYUS", 0, 65535},  {"ADIN_TAD", 0, 7},            {"ADIN_STIME", 0, 65535},
        {"ADIN_RES", 0, 12},          {"HSERIAL_SPBRG", 0, 255},     {"ADC_RESOLUTION", 0, 12},
        {"MSSP_TYPE", 0, 2},
    };
    for (const auto& r : ranges) {
        const std::string option = r.option;
        // The two values just outside the range: for BUTTON_DELAY these are -1 and 256, for
        // MSSP_TYPE -1 and 3.
        for (const int64_t value : {r.low - 1, r.high + 1}) {
            test::Device_table_for_test().Device_core = 14;
            const std::string statement = "DECLARE " + option + " " + std::to_string(value);
            const std::string errors = Declare_pass_messages(3, {statement});
            // The stars on both sides pin the whole message, so the text has to begin with the
            // option's name and quote the number with its sign.
            EXPECT_NE(errors.find("*** " + option + " " + std::to_string(value) + " is out of range. Only " +
                                  std::to_string(r.low) + " to " + std::to_string(r.high) + " allowed! ***"),
                      std::string::npos)
                << statement << " gave:\n" << errors;
            EXPECT_EQ(Count_of(errors, "\n"), 1) << statement << " gave:\n" << errors;
            EXPECT_EQ(Settings.Declare_given_flags[option], 0) << statement;
        }
        // Both ends belong to the range. Each is tried in a call of its own, so the second does
        // not come as a repeated DECLARE within the same pass.
        for (const int64_t value : {r.low, r.high}) {
            const std::string statement = "DECLARE " + option + " " + std::to_string(value);
            EXPECT_EQ(Declare_pass_messages(3, {statement}), "") << statement;
        }
    }
    // A PIC18 with a 16-bit baud rate generator takes a wide SPBRG.
    EXPECT_EQ(Declare_pass_messages(3, {"DECLARE HSERIAL_SPBRG 256"}, 18), "");
    EXPECT_EQ(Settings.HSERIAL_SPBRG, 256);
    EXPECT_NE(Declare_pass_messages(3, {"DECLARE HSERIAL_SPBRG 65536"}, 18), "");
    // The last two calls ran with core 18.
    test::Device_table_for_test().Device_core = 14;
}

TEST(Declare_values, ACorrectDeclareAfterARefusedOneIsTaken) {
    // The first statement must fail without setting the given flag, or the second would be ignored
    // as a repeat. The text that is not empty shows the refusal, and the setting shows that the
    // second was taken.
    EXPECT_NE(Declare_pass_messages(3, {"DECLARE HSERIAL_PARITY junk", "DECLARE HSERIAL_PARITY EVEN"}), "");
    EXPECT_EQ(Settings.HSERIAL_PARITY, 1);
    EXPECT_NE(Declare_pass_messages(3, {"DECLARE HSERIAL_TXSTA 4294967296", "DECLARE HSERIAL_TXSTA 36"}), "");
    // $24 in hexadecimal; the setting starts at 32, so 36 can only come from the second DECLARE.
    EXPECT_EQ(Settings.HSERIAL_TXSTA, 36);
}

TEST(Declare_values, ACrystalWithAFractionWarnsOfTheWholeMhzUsed) {
    // Starting from 4 makes the result telling: 3.6864 is cut to 3, whereas rounding would give 4
    // and look like a setting that was never changed.
    Settings.XTAL = 4;
    EXPECT_EQ(Declare_pass_messages(3, {"DECLARE XTAL 3.6864"}), "");
    EXPECT_EQ(Settings.XTAL, 3) << "the whole MHz, as before";
    Settings.XTAL = 4;
    // Pass 3 took the same value in silence and pass 4 gives the warning, so a compile that runs
    // both reports it once.
    const std::string warnings = Declare_pass_messages(4, {"DECLARE XTAL = 3.6864"});
    EXPECT_NE(warnings.find("XTAL 3.6864 is not a whole number of MHz. Delays and baud rates are computed for 3 MHz"),
              std::string::npos)
        << warnings;
    EXPECT_EQ(Count_of(warnings, "\n"), 1) << warnings;
    Settings.XTAL = 4;
    EXPECT_EQ(Declare_pass_messages(4, {"DECLARE XTAL 20"}), "") << "a whole crystal gives no warning";
    // Puts back the 4 MHz that other tests expect, since XTAL is shared.
    Settings.XTAL = 4;
}

TEST(Declare_values, EveryValueFormStillTakesItsValues) {
    // The numbers come in several notations: $24 is 2 * 16 + 4 = 36, %101 + 2 is 5 + 2 = 7, and
    // "A" is its character code, 65. Some words stand for another number than the one they show:
    // 8_FOSC is stored as 1, and CORE 16 as device core 18. File names are stored in upper case.
    // For BUS_DELAYMS only the absence of a message is tested.
    const struct {
        std::string statement;
        std::function<bool()> holds;
    } cases[] = {
        {"DECLARE WATCHDOG = TRUE", [] { return Settings.WATCHDOG == 1; }},
        {"DECLARE HSERIAL_PARITY 1 ' even", [] { return Settings.HSERIAL_PARITY == 1; }},
        {"DECLARE RSOUT_MODE INVERTED", [] { return Settings.RSOUT_MODE == 1; }},
        {"DECLARE RSIN_MODE 0", [] { return Settings.RSIN_MODE == 0; }},
        {"DECLARE HSERIAL_TXSTA $24", [] { return Settings.HSERIAL_TXSTA == 36; }},
        {"DECLARE RSIN_TIMEOUT 0XFFFF", [] { return Settings.RSIN_TIMEOUT == 65535; }},
        {"DECLARE HSERIAL_SPBRG 255", [] { return Settings.HSERIAL_SPBRG == 255; }},
        {"DECLARE ADIN_TAD 7", [] { return Settings.ADIN_TAD == 7; }},
        {"DECLARE SHIFT_DELAYUS %101 + 2", [] { return Settings.SHIFT_DELAYUS == 7; }},
        {"DECLARE BUTTON_DELAY \"A\"", [] { return Settings.BUTTON_DELAY == 65; }},
        {"DECLARE LCD_TYPE 1", [] { return Settings.LCD_TYPE == 1; }},
        {"DECLARE LCD_TYPE ALPHANUMERIC", [] { return Settings.LCD_TYPE == 0; }},
        {"DECLARE ADIN_TAD 8_FOSC", [] { return Settings.ADIN_TAD == 1; }},
        {"DECLARE ADIN_TAD (1 + 1)", [] { return Settings.ADIN_TAD == 2; }},
        {"DECLARE BOOTLOADER LOW_MEM", [] { return Settings.Bootloader_low_memory == 1; }},
        {"DECLARE RSOUT_PIN PORTC.6", [] { return Settings.RSOUT_PIN.port == "PORTC" && Settings.RSOUT_PIN.bit == 6; }},
        {"DECLARE USB_DESCRIPTOR \"desc.asm\"", [] { return Settings.USB_DESCRIPTOR == "DESC.ASM"; }},
        {"DECLARE BUS_DELAYMS 10", [] { return true; }},
        {"DECLARE CORE 16", [] { return Device.Device_core == 18; }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Declare_pass_messages(3, {c.statement}), "") << c.statement;
        EXPECT_TRUE(c.holds()) << c.statement;
    }
    // Undoes the CORE 16 row, which leaves the device core at 18.
    test::Device_table_for_test().Device_core = 14;
}

// Every option word with every kind of junk: one message, never a silent
// DECLARE.
TEST(Declare_values, NoOptionTakesJunkSilently) {
    // A string belongs here only if no option can accept it, because the loop below tries each one
    // with the whole list. Several begin with something valid, such as 1 JUNK, 1, 2 or ON OFF, so
    // an option that stopped reading after the first word would be caught. $1FFFFFFFF and
    // 4294967296 do not fit in 32 bits.
    const std::vector<std::string> junk = {
        "JUNK", "\"", "\"\"", "\"A", "4294967296", "$1FFFFFFFF", "20MHZ", "1 JUNK", "1, 2", "(1", "1 +",
        "$", "%2", "0X", "-", "= =", "3.5 JUNK", "ON OFF", "PORTB.0 PORTB.1", ". 5", "-1"};
    // The words come from the compiler's own option table, so an option added there is tested
    // without a change here.
    for (std::size_t i = 0; i < Declare_option_count(); ++i) {
        const std::string word(Declare_option_word(i));
        for (const std::string& value : junk) {
            // DECLARE XTAL and DECLARE CORE are among the options, so both values are set afresh
            // before each statement.
            Settings.XTAL = 4;
            test::Device_table_for_test().Device_core = 14;
            const std::string statement = "DECLARE " + word + " " + value;
            const std::string errors = Declare_pass_messages(3, {statement});
            // 0 would mean that the junk was accepted silently, and 2 or more that it was reported
            // twice. The wording is not tested here.
            EXPECT_EQ(Count_of(errors, "\n"), 1) << statement << " gave:\n" << errors;
        }
    }
    test::Device_table_for_test().Device_core = 14;
    Settings.XTAL = 4;
}

}  // namespace
}  // namespace quarlo
