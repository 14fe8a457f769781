// Every statement word of the dispatcher in its valid forms, through the
// line compiler in whole programs (compiled in the test process with the
// generated device data and the real library writers): on the 14-bit
// 16F877A and the 12-bit 12F509 and 16C57 the programs compile, the library
// is written and gpasm assembles them; on the 16-bit 18F452, which has no
// runtime library, the assembler file is written and that is the only
// message. The one-line forms after THEN and after ":" are among them. A
// statement that leaves text unread, or a routine whose registers no
// statement declared, fails such a program where a test of the statement
// alone would pass. Many statements share one program, so gpasm runs a few
// times only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/Compile_driver.h"
#include "dispatch/Enable_local.h"
#include "programs/Program_text.h"
#include "programs/Statement_words.h"
#include "statements/Chip_program.h"
#include "support/Fake_gpasm.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// The texts of the result file's lines that begin with `prefix`, between
// "*** " and "! ***".
Lines Message_texts(const Chip_program& program, const std::string& prefix) {
    Lines texts;
    for (const auto& line : program.Result_lines_starting(prefix)) {
        const auto start = line.find("*** ");
        const auto end = line.rfind("! ***");
        texts.push_back(start == std::string::npos || end == std::string::npos ? line
                                                                               : line.substr(start + 4, end - start - 4));
    }
    return texts;
}

std::string Multi_macro(const char* word) { return std::string(word) + " is a multi instruction macro"; }

// The 14-bit words that set things up, switch or jump.
const Lines Setup_program_14 = {
    "DEVICE 16F877A", "SET_DEFAULTS = PROTO_16F877", "DIM BV AS BYTE", "DIM WV AS WORD", "DIM DV AS DWORD",
    "REMARKS ON", "MACRO_PARAMS ON", "SHOW_SYSTEM_VARIABLES ON", "DECLARE SHOW_SYSTEM_VARIABLES OFF",
    "SHOW_SYSTEM_VARIABLES ON", "BYTE_MATH OFF", "ON_SOFT_INTERRUPT ISR", "ON INTERRUPT GOTO ISR2",
    "ON DEBUG GOTO DBG", "ENABLE DEBUG", "DISABLE DEBUG", "ENABLE INTERRUPTS", "DISABLE INTERRUPTS",
    "ENABLE INTERRUPT", "DISABLE", "ENABLE", "INNER MACRO P1", "  #LOCAL LL", "  EXITM", "ENDM", "INNER 1",
    "START:", "LJUMP SUB1", "LGOTO LAB3", "LAB3:", "TRIS PORTB", "IF BV = 1 THEN LJUMP SUB1",
    "IF BV = 2 THEN LGOTO LAB3 : TRIS PORTB", "IF BV = 3 THEN ENABLE DEBUG : DISABLE DEBUG", "#DEFINE ABC 1",
    "#IFDEF ABC", "NOP", "#ENDIF", "#IFNDEF XYZ", "NOP", "#ENDIF", "#UNDEFINE ABC", "WORD_BYTE WV, BV",
    "SCALL SUB1", "BYTE_WORD BV, WV", "NUM_DWORD 70000, DV", "IJNZ BV, START", "DJZ BV, START", "IJZ BV, START",
    "DJNC BV, START", "IJNC BV, START", "DJC BV, START", "IJC BV, START", "EXIT_DEBUG", "STOP", "SUB1:",
    "RETURN", "DBG:", "RETURN", "ISR:", "RESUME", "ISR2:", "RESUME"};

// A program that must compile, and assemble with the real gpasm, giving
// exactly the warnings listed.
void Expect_clean_compile(const char* what, const Lines& program, const Lines& warnings) {
    Chip_program chip;
    EXPECT_TRUE(chip.Compile(program)) << what << "\n" << chip.Report();
    EXPECT_EQ(Message_texts(chip, "Error at"), Lines{}) << what;
    EXPECT_EQ(Message_texts(chip, "Warning!"), warnings) << what << "\n" << chip.Report();
}

TEST(Statement_words_program, EveryWordCompilesAndAssemblesOnThe14BitCore) {
    if (!Require_chip_tools()) return;
    Expect_clean_compile("16F877A", Program_14,
                         {"Declare 'XTAL' Has already been used in the program. This declaration will be ignored",
                          Multi_macro("DJNZ")});
    Lines multi;
    for (const char* word : {"IJNZ", "DJZ", "IJZ", "DJNC", "IJNC", "DJC", "IJC"}) multi.push_back(Multi_macro(word));
    Expect_clean_compile("16F877A set-up words", Setup_program_14, multi);
}

// The 12-bit library holds 256 words: the words go in groups, one program
// each, between a common head and end.
const Lines Head_12 = {"XTAL = 4", "DIM BV AS BYTE", "DIM B2 AS BYTE", "DIM WV AS WORD", "DIM FL AS BIT", "BV = 1"};
// SUB1 and SUB2 stand in the lower half of page 1, where a 12-bit Call
// reaches them; GOSUB's SUB1 returns by RETURN, CALL's and LJUMP's SUB2 by
// RETLW, the only return a 12-bit call comes back through.
const Lines End_12 = {"STOP", "END", "ORG 512", "SUB1:", "RETURN", "SUB2:", "@ retlw 0"};

struct Group_12 {
    const char* device;
    Lines words;
    Lines warnings;
};

const Group_12 Groups_12[] = {
    // SUB0 stands before the words, in the lower half of page 0, where
    // SCALL's plain Call from page 0 reaches it; it returns by RETLW.
    {"12F509",
     {"GOTO LAB0", "SUB0:", "@ retlw 0", "LAB0:", "SYMBOL LED = GPIO.0", "SET_OSCCAL 40", "SHOW MACRO", "  NOP", "ENDM", "SHOW", "LOOKUP BV, [1, 2, 3], B2",
      "LOOKDOWN BV, [1, 2, 3], B2", "DEC BV", "ASM", "  nop", "ENDASM", "LAB1:", "PORTB_PULLUPS ON", "ROL BV, SET",
      "ROR BV, CLEAR", "BRANCH BV, [LAB1, LAB2]", "LAB2:", "LOADBIT BV, 1, 1", "SETBIT BV, 2", "CLEARBIT BV, 2",
      "CLEAR BV", "CALL SUB2", "SCALL SUB0", "IF BV = 2 THEN SCALL SUB0", "DELAYMS 10", "DELAYUS 10", "FOR BV = 1 TO 3 : NEXT", "GOSUB SUB1", "HIGH GPIO.1",
      "INPUT GPIO.2", "INC BV", "IF BV = 1 THEN BV = 2", "IF BV = 1 THEN", "  BV = 2", "ELSE", "  BV = 3", "ENDIF",
      "LOW GPIO.1", "LET BV = 4", "OUTPUT GPIO.2", "POKE 8, BV", "SET BV", "SWAP BV, B2", "TOGGLE GPIO.1",
      "TRIS GPIO", "IF BV = 1 THEN TRIS GPIO : LJUMP SUB2", "LGOTO LAB1", "WHILE BV < 3", "  INC BV", "WEND",
      "REPEAT", "  INC BV", "UNTIL BV > 5", "SIN", "  INC BV", "COS BV > 7", "@ nop", "NOP", "NUM_WREG 200",
      "DJNZ BV, LAB1", "ENABLE DEBUG", "DISABLE DEBUG", "ENABLE INTERRUPTS", "DISABLE", "#ENABLE DELAYMS",
      "IF BV = 2 THEN HIGH GPIO.1 : LOW GPIO.2 ELSE TOGGLE GPIO.1", "BV = 1 : INC BV : DELAYMS 1"},
     {Multi_macro("DJNZ"), "ENABLE DEBUG without ON DEBUG: no debug records are written"}},
    {"12F509",
     {"POT GPIO.2, 255, BV", "RCIN GPIO.3, 1, WV", "PULSIN GPIO.1, 1, WV", "COUNT GPIO.0, 10, WV"}, {}},
    {"12F509",
     {"PULSOUT GPIO.1, 10", "PWM GPIO.1, 64, 2", "SERVO GPIO.3, 1500", "SOUND GPIO.0, [100, 10]",
      "BUTTON GPIO.0, 0, 3, 2, B2, 1, LAB1", "LAB1:"},
     {}},
    {"12F509",
     {"BSTART", "BSTOP", "BUSOUT $A0, 0, [BV]", "BUSIN $A0, 0, [BV]", "SLEEP 1", "NAP 1", "SEED 1", "RANDOM WV"},
     {}},
    {"12F509",
     {"OREAD GPIO.0, 4, [BV]", "OWRITE GPIO.0, 1, [BV]", "SHIN GPIO.0, GPIO.1, MSBPRE, [BV]",
      "SHOUT GPIO.0, GPIO.1, MSBFIRST, [BV]"},
     {}},
    {"12F509", {"RSOUT \"A\"", "RSIN BV", "IF BV = 1 THEN RSOUT 1 : RSOUT 2"}, {}},
    {"16C57", {"PRINT \"A\"", "CLS", "IF BV = 1 THEN PRINT \"B\" : CLS"}, {}},
};

TEST(Statement_words_program, EveryWordOfThe12BitCoreCompilesAndAssembles) {
    if (!Require_chip_tools()) return;
    for (const auto& group : Groups_12) {
        Lines program = {std::string("DEVICE ") + group.device};
        program.insert(program.end(), Head_12.begin(), Head_12.end());
        program.insert(program.end(), group.words.begin(), group.words.end());
        program.insert(program.end(), End_12.begin(), End_12.end());
        Expect_clean_compile((std::string(group.device) + " " + group.words.front()).c_str(), program, group.warnings);
    }
}

// ENABLE DEBUG in a program without ON DEBUG: one warning on its line, no
// debug record anywhere, and every later statement runs on the chip.
TEST(Statement_words_program, EnableDebugWithoutADebugRoutineKeepsEveryStatement) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "12F509"}) {
        Chip_program chip;
        ASSERT_TRUE(chip.Compile({std::string("DEVICE ") + device, "DIM AV AS BYTE", "DIM BV AS BYTE", "ENABLE DEBUG",
                                  "AV = 5", "BV = AV + 2", "IF BV = 7 THEN AV = AV + 10", "DISABLE DEBUG",
                                  "BV = BV + 1",
                                  "DONE_HERE:", "END"}))
            << device << chip.Report();
        EXPECT_EQ(chip.Result_lines_starting("Warning"),
                  Lines{"Warning! Line [4]\tIn file [prog.bas]\t\t*** ENABLE DEBUG without ON DEBUG: no debug "
                        "records are written! ***"})
            << device << chip.Report();
        EXPECT_EQ(chip.Asm().find("DBG@"), std::string::npos) << device;
        const Simulation sim = chip.Run(device, "DONE_HERE");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
        EXPECT_EQ(sim.byte("AV"), 15) << device;
        EXPECT_EQ(sim.byte("BV"), 8) << device;
    }
}

// Every statement word of the 14-bit program on a 16-bit device (without
// the words that device refuses and with one of its own): no line reports an
// error, and the library file is written for the program.
TEST(Statement_words_program, EveryWordCompilesOnThe16BitCoreWithItsLibrary) {
    Lines program;
    for (const auto& line : Program_14) {
        if (line.starts_with("ORG") || line.starts_with("CONTEXT")) continue;
        program.push_back(line == "DEVICE 16F877A" ? "DEVICE 18F452" : line);
    }
    program.insert(program.begin() + 20, "CERASE $1000");
    Chip_program chip;
    chip.Compile(program);
    EXPECT_EQ(Message_texts(chip, "Error at"), Lines{}) << chip.Report();
    EXPECT_EQ(chip.Report().find("No runtime library"), std::string::npos) << chip.Report();
    EXPECT_NE(chip.Asm().find("\tEND"), std::string::npos) << "the assembler file is written whole";
    EXPECT_NE(chip.Library().find("Start@"), std::string::npos) << "the library file is written whole";
}

// A once-only option given a second time is warned about and passed over,
// its value with it; nothing else is reported.
TEST(Statement_words_program, ARepeatedOnceOnlyDeclareGivesItsWarningAndNothingElse) {
    const Lines options = {
        "XTAL 20", "SERIAL_BAUD 9600", "RSOUT_PACE 1", "RSIN_TIMEOUT 100", "RSOUT_MODE TRUE", "RSIN_MODE INVERTED",
        "SERIAL_DATA 8", "RSOUT_PIN PORTB.6", "RSIN_PIN PORTB.7", "SDA_PIN PORTB.1", "SCL_PIN PORTB.2",
        "BUS_DELAYMS 10", "SLOW_BUS ON", "INTERNAL_BUS ON", "BUS_SCL ON", "HBUS_BITRATE 100", "LCD_DTPIN PORTB.4",
        "LCD_RSPIN PORTB.3", "LCD_ENPIN PORTB.2", "LCD_DTPORT PORTB", "LCD_RWPIN PORTB.1", "LCD_CS1PIN PORTB.0",
        "LCD_CS2PIN PORTB.5", "LCD_INTERFACE 4", "LCD_LINES 2", "LCD_TYPE 0", "INTERNAL_FONT ON", "FONT_ADDR 0",
        "GLCD_CS_INVERT ON", "GLCD_FAST_STROBE ON", "GLCD_STROBE_DELAY 1", "GLCD_READ_DELAY 1", "KEYPAD_PORT PORTB",
        "BUTTON_DELAY 10", "SHIFT_DELAYUS 1", "ADIN_TAD FRC", "ADIN_STIME 50", "ADIN_RES 10", "PULSIN_MAXIMUM 1000",
        "HSERIAL_PARITY EVEN", "HSERIAL_SPBRG 25", "HSERIAL_TXSTA 36", "HSERIAL_RCSTA 144", "HSERIAL_BAUD 9600",
        "HSERIAL_CLEAR ON", "CCP1_PIN PORTC.2", "CCP2_PIN PORTC.1", "SIGNED_DWORD_TERMS ON", "XIN_TRANSLATE ON",
        "XOUT_TRANSLATE ON", "USB_DESCRIPTOR \"DESC.ASM\"", "USB_CLASS_FILE \"CLASS.ASM\"", "USB_SHOW_ENUM ON",
        "USB_COUNT_ERRORS ON", "LIBRARY ON", "BANK_SELECT_SWITCH OFF", "CORE 14", "AVAILABLE_RAM 8192",
        "ADC_RESOLUTION 10", "EEPROM_SIZE 256", "ACTUAL_BANKS 4", "RAM_BANKS 4", "MSSP_TYPE 2", "ONBOARD_ADC 1",
        "ONBOARD_UART 1", "ONBOARD_USB 0", "FLASH_CAPABLE 1"};
    Lines program = {"DEVICE 16F877A"};
    Lines warnings;
    for (const auto& option : options) {
        // With DECLARE, then the option word alone where it may stand alone.
        const std::string word = option.substr(0, option.find(' '));
        const bool alone = word != "BUS_SCL" && word != "SIGNED_DWORD_TERMS" && !word.ends_with("_TRANSLATE");
        program.push_back("DECLARE " + option);
        program.push_back(alone ? option : "DECLARE " + option);
        warnings.push_back("Declare '" + word + "' Has already been used in the program. This declaration will be ignored");
    }
    program.insert(program.end(), {"DIM B AS BYTE", "HRSOUT 1", "HRSIN B", "STOP"});
    Fake_gpasm gpasm({"", Listing_with_size(40), Small_hex(), 0});
    Chip_program chip;
    EXPECT_TRUE(chip.Compile(program)) << chip.Report();
    EXPECT_EQ(Message_texts(chip, "Error at"), Lines{});
    EXPECT_EQ(Message_texts(chip, "Warning!"), warnings) << chip.Report();
    EXPECT_EQ(gpasm.Runs(), 1);
}

// COS begins a statement as UNTIL does (SIN as REPEAT): the loop runs until
// its condition holds.
TEST(Statement_words_program, SinAndCosAreRepeatAndUntil) {
    if (!Require_chip_tools()) return;
    for (const char* device : {"16F877A", "12F509"}) {
        Chip_program chip;
        ASSERT_TRUE(chip.Compile({std::string("DEVICE ") + device, "DIM SUMV AS BYTE", "DIM TIMESV AS BYTE",
                                  "SUMV = 0", "TIMESV = 0", "SIN", "  SUMV = SUMV + 3", "  INC TIMESV",
                                  "COS SUMV >= 10", "DONE_HERE:", "GOTO DONE_HERE"}))
            << device << chip.Report();
        const Simulation sim = chip.Run(device, "DONE_HERE", 20000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
        EXPECT_EQ(sim.byte("SUMV"), 12) << device;
        EXPECT_EQ(sim.byte("TIMESV"), 4) << device;
    }
}

// #ENABLE alone writes the routine it names and declares the registers that
// routine takes its values in: the library is written without a missing
// register for every word, on both cores (the assembler is not run here).
TEST(Statement_words_program, EnableAloneDeclaresTheRegistersOfItsRoutine) {
    Chip_program chip;
    Driver_hooks.Run_assembler = [] { return 0; };
    for (const char* device : {"16F877A", "12F509"}) {
        for (std::string_view word : Enable_words) {
            chip.Compile({std::string("DEVICE ") + device, "#ENABLE " + std::string(word), "STOP"});
            EXPECT_EQ(Message_texts(chip, "Error at"), Lines{}) << device << " #ENABLE " << word;
            for (const auto& line : chip.Result())
                EXPECT_EQ(line.find("library needs the register"), std::string::npos)
                    << device << " #ENABLE " << word << ": " << line;
        }
    }
}

// The words the library needed registers for, assembled with the real
// gpasm, and #ENABLE of several words on one line.
TEST(Statement_words_program, EnableAloneAssembles) {
    if (!Require_chip_tools()) return;
    Expect_clean_compile("#ENABLE words", {"DEVICE 16F877A", "#ENABLE DELAYMS, PRINT, DELAYUS, SHOUT, HBUSIN",
                                           "#ENABLE LONG_DIVIDE, OUTDEC32", "STOP"},
                         {});
    // ch@snd names the channel mask only beside an output routine: a
    // formatter enabled before the routine it sends to.
    Expect_clean_compile("#ENABLE a formatter, then the USART output",
                         {"DEVICE 16F877A", "#ENABLE OUTDEC32", "#ENABLE HRSOUT", "STOP"}, {});
    Expect_clean_compile("#ENABLE words, 12-bit", {"DEVICE 12F509", "#ENABLE DELAYMS, DELAYUS", "#ENABLE SOUND",
                                                   "STOP"},
                         {});
}

// With HSERIAL_PARITY the library adds its parity routine to the USART's:
// #ENABLE of HRSIN or HRSOUT declares that routine's registers too, whether
// the DECLARE comes before it or after.
TEST(Statement_words_program, EnableOfTheUsartWithParityAssembles) {
    if (!Require_chip_tools()) return;
    Expect_clean_compile("#ENABLE HRSIN after HSERIAL_PARITY",
                         {"DEVICE 16F877A", "DECLARE HSERIAL_PARITY EVEN", "#ENABLE HRSIN", "STOP"}, {});
    Expect_clean_compile("#ENABLE HRSOUT before HSERIAL_PARITY",
                         {"DEVICE 16F877A", "#ENABLE HRSOUT", "DECLARE HSERIAL_PARITY ODD", "STOP"}, {});
}

}  // namespace
}  // namespace quarlo::test
