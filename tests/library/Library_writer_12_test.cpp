// The 12-bit library file: its frame as text, the vector forms, whole
// programs on the chip, the arithmetic routines against a C++ model, and
// the closure check: every set of requested routines whose blocks exist
// assembles, and the writer's word count equals the words gpasm lays down
// before the start-up code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <random>
#include <regex>
#include <tuple>

#include "Library_12_support.h"
#include "statements/Hex_image.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "library/core12/Gosub_stack_12.h"
#include "library/core12/Library_writer_12.h"
#include "library/Routine_rows_12.h"

namespace quarlo::test {
namespace {

// ---- The frame -------------------------------------------------------------------------

TEST(Library_12_frame, AnEmptyProgramGetsTheFrameAndOneWord) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 12F509"})) << program.Report();
    const Lines lines = Split(program.Library());
    ASSERT_GE(lines.size(), 10u);
    // The file list names one source as F1. The brace line after it closes the list, because this
    // program includes no other file.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), (Lines{"LIST", ";{", ";FILE F1 = " + program.source, ";}"}));
    EXPECT_EQ(lines[4], ";[Variable Listing]");
    const auto banner = Lines_from(lines, "NOLIST", 2);
    ASSERT_EQ(banner.size(), 2u);
    // The length is 6 * 56 + 4 = 340 characters. A piece is 56 wide, like the semicolon with 55
    // stars checked next, and the last 4 are the word LIST, which ends the same line.
    EXPECT_EQ(banner[1].size(), 6u * 56u + 4u) << "the banner is one line";
    EXPECT_TRUE(banner[1].starts_with(";" + std::string(55, '*')));
    EXPECT_TRUE(banner[1].ends_with("*LIST"));
    const auto device =
        Lines_from(lines, "\tLIST  P = 12F509, f = INHX8M, w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255", 2);
    ASSERT_EQ(device.size(), 2u) << Joined(lines);
    EXPECT_EQ(device[1], "\t#include \"" + Bin_folder() + "/INC/P12F509.lpb\"");
    // The two RAM ranges are inclusive: 7 to 31 gives 25 bytes and 48 to 63 gives 16. RAM_BANKS
    // counts these two, while _BANKS stays 1. The 1024 words of _MAXMEM are two pages of 512.
    const Lines equates = {"XTAL = 4",         "_CORE = 12",    "_MAXMEM = 1024",   "_EEPROM = 0",
                           "_PAGES = 2",       "_BANKS = 1",    "_USART = 0",       "_USB = 0",
                           "_FLASH = 0",       "RAM_BANKS = 2", "BANK0_START = 7",  "BANK0_END = 31",
                           "BANK1_START = 48", "BANK1_END = 63", "ram_bank = 0",    "G@C = 0"};
    EXPECT_EQ(Lines_from(lines, "XTAL = 4", equates.size()), equates) << Joined(lines);
    EXPECT_TRUE(Has_line(lines, "\t#Define TRISIO TRISB"));
    // The top word is the factory's calibration: nothing is written there.
    const Lines vector = {"\torg\t0", "\tgoto Start@", "Start@ equ $"};
    // The text is matched with its tabs, so a reset origin written with a blank, as in the
    // SET_OSCCAL form, would not be found by this search.
    EXPECT_EQ(Lines_from(lines, "\torg\t0", vector.size()), vector) << Joined(lines);
    EXPECT_FALSE(Has_line(lines, "\torg\t1023")) << Joined(lines);
    const auto result = program.Result();
    // The list must be known to hold something before its first entry is read. That entry is the
    // word ERROR when the run failed.
    ASSERT_FALSE(result.empty());
    EXPECT_NE(result[0], "ERROR") << program.Report();
}

// A 12-bit core starts at its highest program address and wraps to 0 after it. The origin is thus
// the memory size less one: 512 words give 511 and 2048 words give 2047.
TEST(Library_12_frame, TheResetVectorFollowsTheMemorySize) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* device;
        const char* org;
    };
    for (const Case& c : {Case{"16F54", "\torg\t511"}, Case{"16F57", "\torg\t2047"}}) {
        Library_12 library(c.device);
        ASSERT_TRUE(library.compiled) << c.device << library.program.Report();
        // Only the goto at address 0 is counted. The nop at the top address is written but stands
        // outside the word count.
        EXPECT_EQ(library.Write({}), 1u) << c.device;
        EXPECT_EQ(Lines_from(library.lines, c.org, 4), (Lines{c.org, "\tnop", "\torg\t0", "\tgoto Start@"}))
            << c.device;
    }
}

TEST(Library_12_frame, SetOsccalLoadsTheCalibrationValueAtTheResetVector) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 12F509", "SET_OSCCAL 40", "DIM A AS BYTE", "A = 3"})) << program.Report();
    const Lines lines = Split(program.Library());
    // The movlw at the top address leaves 40 in W, the program counter wraps to 0, and the first
    // instruction there stores W in OSCCAL. The movwf must precede the goto, since the start-up
    // code loads W with other values.
    EXPECT_EQ(Lines_from(lines, "\torg\t1023", 5),
              (Lines{"\torg\t1023", "\tmovlw 40", "\torg 0", "\tmovwf OSCCAL", "\tgoto Start@"}))
        << Joined(lines);
    const Simulation sim = program.Run("12F509", "");
    ASSERT_TRUE(sim.ok()) << sim.log;
    // The simulation gives a negative number for a name it does not know, so the plain name is
    // tried when the one with the underscore is missing.
    EXPECT_EQ(sim.byte("_A") >= 0 ? sim.byte("_A") : sim.byte("A"), 3);
    // The writer runs again on the flags and settings the compile left behind. The movlw 40 at
    // address 1023 is not part of the count, just like the nop of the other vector form.
    EXPECT_EQ(Write_library_file_12(Library_rows_12()), 2u) << "the movwf OSCCAL and the goto";
}

// The top program word of a part with an on-board oscillator is the
// factory's calibration (movlw k): the HEX holds a word there only when
// SET_OSCCAL gives a value, never a NOP or a movlw 0 of its own. A bare
// SET_OSCCAL takes W as the factory word leaves it.
TEST(Library_12_frame, TheCalibrationWordIsWrittenOnlyWithAValue) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* device;
        const char* osccal;  // the SET_OSCCAL line, "" for none
        int top_word;        // the word the HEX holds at the top; -1 none
    };
    // A movlw is 0xC00 plus its 8-bit operand, so the value 40 (0x28) makes the word 0xC28. In the
    // other rows, with a bare SET_OSCCAL or none, the word must be absent from the HEX, not merely
    // zero.
    const Case cases[] = {
        {"10F200", "", -1},           {"10F200", "SET_OSCCAL", -1}, {"10F200", "SET_OSCCAL 40", 0xC28},
        {"10F204", "SET_OSCCAL", -1}, {"10F220", "", -1},           {"12F508", "", -1},
        {"12F508", "SET_OSCCAL", -1}, {"12F509", "SET_OSCCAL 40", 0xC28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + (*c.osccal ? c.osccal : "without SET_OSCCAL"));
        Chip_program program;
        Lines lines = {"DEVICE " + std::string(c.device), "DIM A AS BYTE"};
        if (*c.osccal) lines.push_back(c.osccal);
        // The endless loop at FIN keeps the program in one place, so the simulator has a label to
        // stop at after A is set.
        for (const char* line : {"A = 3", "FIN:", "GOTO FIN"}) lines.push_back(line);
        ASSERT_TRUE(program.Compile(lines)) << program.Report();
        // AVAILABLE_RAM serves here as the number of program words. Device is shared and describes
        // the part compiled last, so it is read after the compile: 1024 words on a 12F509 give the
        // top address 1023.
        const int top = static_cast<int>(Device.AVAILABLE_RAM) - 1;
        // A HEX file addresses bytes, two to a program word, so word 1023 is read from byte
        // address 2046.
        const std::vector<int> bytes =
            Hex_bytes(Read_file(Compile_fixture::Output(program.source, ".HEX")), 2 * top, 2);
        // A negative byte means the HEX holds nothing at that address. Otherwise the low byte
        // comes first: 0x28 and 0x0C join to 0xC28.
        const int word = bytes[0] < 0 ? -1 : bytes[0] | bytes[1] << 8;
        EXPECT_EQ(word, c.top_word) << "word " << top;
        const Simulation sim = program.Run(c.device, "FIN", 10000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.byte("_A"), 3);
    }
}

TEST(Library_12_frame, PortsShapeTheMacrosAndTheStartUpCode) {
    if (!Require_chip_tools()) return;
    Library_12 one("12F509");
    ASSERT_TRUE(one.compiled);
    one.Write({});
    // The TRIS latches of this core cannot be read back, so the macro stores W at the TRISB
    // address before the tris instruction. Routines that change single pins later start from that
    // copy.
    const std::string b = std::to_string(one.Address("TRISB"));
    EXPECT_EQ(Lines_from(one.lines, "tris_wreg_byte macro byteout", 6),
              (Lines{"tris_wreg_byte macro byteout", "\tif (byteout == 6)", "\tmovwf " + b, "\ttris 6", "\tendif",
                     "\tendm"}));
    EXPECT_EQ(one.text.find("TRISA"), std::string::npos) << "no port A on a one-port device";

    Library_12 three("16F57");
    ASSERT_TRUE(three.compiled);
    three.Write({});
    // After a reset the direction latches and the option register hold all ones. The start-up code
    // therefore only has to load 255 into their RAM copies and needs no tris instruction. FSR is
    // cleared first, which selects bank 0 for these writes.
    const auto startup = Lines_from(three.lines, "Start@ equ $", 7);
    EXPECT_EQ(startup, (Lines{"Start@ equ $", "\tclrf 4", "\tmovlw 255", "\tmovwf " + std::to_string(three.Address("TRISA")),
                              "\tmovwf " + std::to_string(three.Address("TRISB")),
                              "\tmovwf " + std::to_string(three.Address("TRISC")),
                              "\tmovwf " + std::to_string(three.Address("OPTION_REG"))}))
        << Joined(three.lines);
    // Four banks: every case of s@b, two page bits in the page macros.
    EXPECT_TRUE(Has_line(three.lines, "\tif ((varin & 96) == 96)"));
    // Pages have 512 words, so the page of an address stands in bits 512 and 1024. The 2048 words
    // of this part need both, and 1024 is the upper one. In the same way 96 is 32 + 64, the two
    // bank bits of a RAM address.
    EXPECT_TRUE(Has_line(three.lines, "\tif ((dest & 1024) == 0)"));
}

// The direction routines have a case for every port the part has: ports B
// and C without a port A, and ports A to E, whose D and E (at 8 and 9) are
// told apart by FSR bit 3. Pins 8 to 15 name port C where there is no A.
TEST(Library_12_frame, TheDirectionRoutinesHaveACaseForEveryPortOfThePart) {
    if (!Require_chip_tools()) return;
    auto tris = [](const Library_12& library, char port) {
        return std::to_string(library.Address(std::string("TRIS") + port));
    };
    Library_12 bc("16F505");
    ASSERT_TRUE(bc.compiled) << bc.program.Report();
    // The 10 words are the input part: a test and a goto, then four words for each of two ports.
    // The output part has 9, because its last port runs on into i@nt and needs no goto. The final
    // 4 are the shared exit at i@nt. The whole sum is 44.
    EXPECT_EQ(bc.Write({"Input_required", "Output_required"}), 1u + 1 + 5 + 12 + 10 + 1 + 1 + 9 + 4);
    const std::string b = tris(bc, 'B'), c = tris(bc, 'C');
    EXPECT_EQ(Lines_from(bc.lines, "c@pin movwf " + std::to_string(bc.Address("PP4")), 5)[3], "\tmovlw PORTC");
    // FSR holds the port's address, 6 for B and 7 for C, so bit 0 alone tells them apart. The mask
    // in W is ORed into the direction copy, which makes pins inputs. The result goes back to the
    // copy and then to the latch, so the other pins keep their direction.
    EXPECT_EQ(Lines_from(bc.lines, "i@bi", 11),
              (Lines{"i@bi", "\tbtfss 4,0", "\tgoto in@b", "\tiorwf " + c + ",w", "\tmovwf " + c, "\ttris 7",
                     "\tgoto i@nt", "in@b iorwf " + b + ",w", "\tmovwf " + b, "\ttris 6", "\tgoto i@nt"}));
    // Here W is ANDed with the copy: the zero bits of the mask become outputs and the ones leave
    // their pins alone.
    EXPECT_EQ(Lines_from(bc.lines, "o@bi", 11),
              (Lines{"o@bi", "\tbtfss 4,0", "\tgoto out@b", "\tandwf " + c + ",w", "\tmovwf " + c, "\ttris 7",
                     "\tgoto i@nt", "out@b andwf " + b + ",w", "\tmovwf " + b, "\ttris 6", "i@nt bcf 4,6"}));
    EXPECT_EQ(bc.text.find("TRISA"), std::string::npos) << "no port A";

    Library_12 five("16F59");
    ASSERT_TRUE(five.compiled) << five.program.Report();
    // With five ports the input part has four tests with their gotos (8 words) and 5 * 4 words of
    // port code, which makes 28. The output part saves its last goto and has 27.
    EXPECT_EQ(five.Write({"Input_required", "Output_required"}), 1u + 1 + 5 + 12 + 28 + 1 + 1 + 27 + 4);
    // The tests narrow the address step by step. Bit 3 set means D or E (8 or 9), bit 1 clear then
    // means A (5, binary 101), and bit 0 clear means B (6, binary 110). What is left is C (7),
    // whose code follows without a jump.
    Lines input = {"i@bi", "\tbtfsc 4,3", "\tgoto in@d", "\tbtfss\t4,1", "\tgoto in@a", "\tbtfss 4,0",
                   "\tgoto in@b"};
    Lines output = {"o@bi", "\tbtfsc 4,3", "\tgoto out@d", "\tbtfss 4,1", "\tgoto out@a", "\tbtfss 4,0",
                    "\tgoto out@b"};
    // The rows stand in the order the routine lays out its port code, not in alphabetical order,
    // since the expected lines are built by appending. The number is the operand of the tris
    // instruction.
    for (const auto& [port, label, address] : std::vector<std::tuple<char, std::string, int>>{
             {'C', "", 7}, {'B', "b", 6}, {'A', "a", 5}, {'D', "d", 8}, {'E', "e", 9}}) {
        const std::string t = tris(five, port);
        if (port == 'D') {
            input.insert(input.end(), {"in@d btfsc 4,0", "\tgoto in@e"});
            output.insert(output.end(), {"out@d btfsc 4,0", "\tgoto out@e"});
        }
        // Port C is reached by falling through and has no label, and the label of port D stands on
        // its bit test. In both cases the first line of the port code begins with a tab.
        const bool own_line = label.empty() || port == 'D';
        input.push_back((own_line ? "\t" : "in@" + label + " ") + "iorwf " + t + ",w");
        output.push_back((own_line ? "\t" : "out@" + label + " ") + "andwf " + t + ",w");
        for (Lines* lines : {&input, &output})
            lines->insert(lines->end(), {"\tmovwf " + t, "\ttris " + std::to_string(address), "\tgoto i@nt"});
    }
    // The loop closed each port with a goto. The last output port falls straight into the exit, so
    // its goto is replaced by the exit's first line.
    output.back() = "i@nt bcf 4,6";
    // The input code keeps its last goto, because the output routine follows it directly.
    // Expecting that routine's first line here pins the order of the two.
    input.push_back("output call c@pin");
    EXPECT_EQ(Lines_from(five.lines, "i@bi", input.size()), input) << Joined(five.lines);
    EXPECT_EQ(Lines_from(five.lines, "o@bi", output.size()), output);
    const auto startup = Lines_from(five.lines, "Start@ equ $", 9);
    EXPECT_EQ(startup, (Lines{"Start@ equ $", "\tclrf 4", "\tmovlw 255", "\tmovwf " + tris(five, 'A'),
                              "\tmovwf " + tris(five, 'B'), "\tmovwf " + tris(five, 'C'), "\tmovwf " + tris(five, 'D'),
                              "\tmovwf " + tris(five, 'E'), "\tmovwf " + std::to_string(five.Address("OPTION_REG"))}));
}

TEST(Library_12_frame, ABackwardPageSafeCallKeepsTheCarry) {
    // A routine in page 0 that takes its argument in C, called from page 1
    // through f@call: the page bits are cleared without touching C.
    if (!Require_chip_tools()) return;
    Library_12 two_bits("16F57");
    ASSERT_TRUE(two_bits.compiled);
    two_bits.Write({});
    const auto body = Lines_from(two_bits.lines, "f@call macro dest", 40);
    // Register 3 is STATUS, which holds the carry beside the page bits. A clrf would wipe both, so
    // the macro has to clear bits 5 and 6 one by one.
    EXPECT_FALSE(Has_line(body, "\tclrf 3")) << Joined(body);
    EXPECT_EQ(Lines_from(body, "\tif ((dest & 1536) == 0)", 3),
              (Lines{"\tif ((dest & 1536) == 0)", "\tbcf 3,5", "\tbcf 3,6"}));
    Library_12 library("12F509");
    ASSERT_TRUE(library.compiled);
    library.Write({});
    // The code starts in page 0, jumps to page1 at address 512, sets C and calls back into page 0.
    // There clrf leaves C alone, and the incf is skipped when C is clear, so PP0 ends at 1 only if
    // the carry survived the macro. The jump to page1@back then takes the same way back with C set
    // again.
    const std::string program =
        "\tf@jump page1\n"
        "takes@c\n\tclrf PP0\n\tbtfsc 3,0\n\tincf PP0,f\n\tretlw 0\n"
        "page1@back\n\tbcf 3,5\n\tgoto done\n"
        "\torg 512\npage1\n\tsetc\n\tf@call takes@c\n\tsetc\n\tf@jump page1@back\n\torg 200";
    const Simulation sim = library.Run(program);
    ASSERT_TRUE(sim.ok()) << sim.log << sim.assembler_errors;
    EXPECT_TRUE(sim.reached_label);
    EXPECT_EQ(sim.at(library.Address("PP0")), 1) << "the carry set before the call reaches the routine";
}

TEST(Library_12_frame, XtalZeroIsReportedNotDividedBy) {
    if (!Require_chip_tools()) return;
    Library_12 library("12F509");
    ASSERT_TRUE(library.compiled);
    // Settings is shared and was filled by the compile, so the zero is put in after it and reaches
    // only the writer.
    Settings.XTAL = 0;
    EXPECT_EQ(library.Write({}), 0u);
    EXPECT_EQ(Compile.Error_count, 1);
    EXPECT_NE(library.Messages().find("XTAL 0"), std::string::npos) << library.Messages();
    // The crystal is made valid again before the baud rate is zeroed, so the second message can
    // only come from the baud rate.
    Settings.XTAL = 4;
    Settings.SERIAL_BAUD = 0;
    EXPECT_EQ(library.Write({}), 0u);
    EXPECT_NE(library.Messages().find("SERIAL_BAUD 0"), std::string::npos) << library.Messages();
    // The shared value is put back, so that a later test in the same run does not meet a baud rate
    // of 0.
    Settings.SERIAL_BAUD = 9600;
}

TEST(Library_12_frame, ALibraryFileThatCannotBeCreatedIsReported) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    // A folder where the library file would go.
    const std::string source = program.fixture.Write_source("prog.bas", {"DEVICE 12F509", "DIM A AS BYTE", "A = 1"});
    const std::string library = Compile_fixture::Output(source, ".TNC");
    // A path that is already a folder cannot be opened as a file for writing, whatever rights the
    // user running the test has.
    std::filesystem::create_directory(library);
    // This compile goes through the fixture and not through program.Compile, so the source path is
    // set by hand.
    program.source = source;
    EXPECT_FALSE(program.fixture.Compile(source));
    EXPECT_NE(program.Report().find("Unable to Create Library file " + library), std::string::npos)
        << program.Report();
    ASSERT_FALSE(program.fixture.port.message_boxes.empty());
    EXPECT_EQ(program.fixture.port.message_boxes.back(),
              "Unable to Create " + library + "\r\nMake sure it's not Write Protected");
}

TEST(Library_12_frame, ARoutineNamingAnUndeclaredRegisterIsAnError) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 12F509", "DIM A AS BYTE", "A = 1"})) << program.Report();
    // The square root requested after the compile: nothing declared its registers.
    Requirement_flags.reset();
    Request_routine("Sqrl_required");
    // Messages and the error count left by the compile are dropped, so what is checked below comes
    // from the direct call of the writer.
    Lists.Message_list.clear();
    Compile.Error_count = 0;
    Write_library_file_12(Library_rows_12());
    EXPECT_GT(Compile.Error_count, 0);
    EXPECT_NE(Lists.Message_list.text().find("not declared"), std::string::npos) << Lists.Message_list.text();
}

TEST(Library_12_frame, TheVariableListing) {
    if (!Require_chip_tools()) return;
    Library_12 library("16F57", {"DIM TOTAL AS WORD", "DIM FLAG AS BIT", "DIM TABLE[5] AS BYTE",
                                 "DIM QUIET AS BYTE NO_LIST", "TOTAL = 1"});
    ASSERT_TRUE(library.compiled) << library.program.Report();
    // The text is cut at the end marker, so a name equated further down cannot pass for a listed
    // one. The lambda reads the library's current text and has to be called again after each
    // Write.
    auto listing_of = [&library] {
        return library.text.substr(0, library.text.find(";[End Listing]"));
    };
    library.Write({});
    std::string listing = listing_of();
    // A leading underscore is optional for A, since some names get one in the assembler file. A
    // bit shows its address and a bit number from 0 to 7, and an array shows its size in two
    // digits, 05 for five bytes.
    for (const char* pattern : {";_?A,[0-9A-F]{4},DT_BYTE,1\r\n", ";TOTAL,[0-9A-F]{4},DT_WORD,2\r\n",
                                ";FLAG,[0-9A-F]{4}\\.[0-7],DT_BIT\r\n", ";TABLE,[0-9A-F]{4},DT_BYTE,05\r\n"})
        EXPECT_TRUE(std::regex_search(listing, std::regex(pattern))) << pattern << "\n" << listing;
    EXPECT_EQ(listing.find(";PP0,"), std::string::npos) << "system variables only when asked for";
    Settings.SHOW_SYSTEM_VARIABLES = 1;
    library.Write({});
    // The switch is cleared as soon as the file is written, before the checks, so it does not stay
    // on for later tests.
    Settings.SHOW_SYSTEM_VARIABLES = 0;
    listing = listing_of();
    EXPECT_TRUE(std::regex_search(listing, std::regex(";PP4,[0-9A-F]{4},DT_BYTE,1\r\n"))) << listing;
    const auto first = listing.find(";QUIET,");
    ASSERT_NE(first, std::string::npos) << listing;
    EXPECT_NE(listing.find(";QUIET,", first + 1), std::string::npos) << "a NO_LIST variable is listed twice";
}

TEST(Library_12_frame, TheWatchdogClearsInTheExitAndTheLoops) {
    if (!Require_chip_tools()) return;
    Library_12 library("12F509", {"DECLARE WATCHDOG ON"});
    ASSERT_TRUE(library.compiled) << library.program.Report();
    library.Write({"Sqr_required"});
    EXPECT_TRUE(Has_line(library.lines, "WATCHDOG_REQ = 1"));
    // A jump whose target is its own address is an endless wait. The macro detects this by
    // comparing dest with $ and clears the watchdog there, or the wait would end in a reset.
    EXPECT_EQ(Lines_from(library.lines, "set@page macro dest", 4),
              (Lines{"set@page macro dest", "\tif(dest == $)", "\tclrwdt", "\tendif"}));
    EXPECT_EQ(Lines_from(library.lines, "f@jump macro dest", 4),
              (Lines{"f@jump macro dest", "\tif ($ == dest)", "\tclrwdt", "\tendif"}));
    // The clrwdt takes the place of the nop that stands in the exit without the watchdog, so the
    // exit has four words either way.
    EXPECT_EQ(Lines_from(library.lines, "i@nt bcf 4,6", 4), (Lines{"i@nt bcf 4,6", "\tbcf 4,5", "\tclrwdt", "\tretlw 0"}));
    EXPECT_TRUE(Has_line(library.lines, "\tclrwdt")) << "the square root clears the watchdog";
    Library_12 plain("12F509");
    plain.Write({"Sqr_required"});
    EXPECT_EQ(Lines_from(plain.lines, "i@nt bcf 4,6", 4), (Lines{"i@nt bcf 4,6", "\tbcf 4,5", "\tnop", "\tretlw 0"}));
    // Since the exit keeps its length and the macros lay down nothing until they are used, the one
    // extra word can only come from the square root.
    EXPECT_EQ(library.result, plain.result + 1) << "one clrwdt word in sqr@w";
}

// (A line break in the source's name is refused before any pass; other
// control characters reach the library's file list.)
TEST(Library_12_frame, AControlCharacterInAFileNameStaysInsideTheComment) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    // The escape ends after 1b, because the letter l is no hex digit. The name thus holds the
    // single character 0x1B between "two" and "lines.bas".
    program.Compile({"DEVICE 12F509", "DIM A AS BYTE", "A = 1"}, "two\x1blines.bas");
    const Lines lines = Split(program.Library());
    ASSERT_GE(lines.size(), 4u) << program.Report();
    // The control character shows as a question mark, and the closing brace on the very next line
    // proves that the name did not break the comment in two.
    EXPECT_TRUE(lines[2].starts_with(";FILE F1 = ") && lines[2].ends_with("two?lines.bas")) << lines[2];
    EXPECT_EQ(lines[3], ";}");
}

// ---- Whole programs on the chip ----------------------------------------------------------

// A program variable's byte: the assembler file prefixes some names with "_".
int Variable(const Simulation& sim, const std::string& name) {
    const int plain = sim.byte(name);
    return plain >= 0 ? plain : sim.byte("_" + name);
}

TEST(Library_12_programs, AcceptanceProgramsRunOnBothDevices) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* what;
        Lines source;
        std::vector<std::pair<std::string, int>> expected;
    };
    // The expected values follow from the steps. 1000 is 3 * 256 + 232, so W1 holds 232 and W1H
    // holds 3. In the nested GOSUBs A goes 1, 2, 12 and B goes 5, 105, which needs both returns to
    // land in the right place. The loop adds 3 five times for 15 and leaves N at 0.
    const std::vector<Case> cases = {
        {"assignments", {"DIM A AS BYTE", "DIM W1 AS WORD", "A = 7", "W1 = 1000", "DONE:", "GOTO DONE"},
         {{"A", 7}, {"W1", 1000 & 255}, {"W1H", 1000 >> 8}}},
        {"an addition", {"DIM A AS BYTE", "DIM B AS BYTE", "A = 41", "B = A + 1", "DONE:", "GOTO DONE"},
         {{"A", 41}, {"B", 42}}},
        {"nested GOSUB and RETURN",
         {"DIM A AS BYTE", "DIM B AS BYTE", "A = 1", "GOSUB FIRST", "B = B + 100", "DONE:", "GOTO DONE",
          "FIRST:", "A = A + 1", "GOSUB SECOND", "A = A + 10", "RETURN", "SECOND:", "B = 5", "RETURN"},
         {{"A", 12}, {"B", 105}}},
        {"a DJNZ loop",
         {"DIM A AS BYTE", "DIM N AS BYTE", "A = 0", "N = 5", "AGAIN:", "A = A + 3", "DJNZ N, AGAIN", "DONE:",
          "GOTO DONE"},
         {{"A", 15}, {"N", 0}}},
    };
    // gpsim has no 2048-word 12-bit part and its 16C56 ignores the page
    // bit on a goto: 16F57 and 16C56 programs are compiled and assembled, and
    // the same programs run on the one-port 12F509 (two pages) and the
    // three-port 16C55.
    for (const char* device : {"12F509", "16C55", "16C56", "16F57"}) {
        const bool runs = std::string(device) == "12F509" || std::string(device) == "16C55";
        for (const auto& c : cases) {
            Chip_program program;
            Lines source = {std::string("DEVICE ") + device};
            source.insert(source.end(), c.source.begin(), c.source.end());
            ASSERT_TRUE(program.Compile(source)) << device << ", " << c.what << program.Report();
            ASSERT_FALSE(program.Result().empty());
            EXPECT_NE(program.Result()[0], "ERROR") << device << ", " << c.what << program.Report();
            // Parts that are not simulated stop here, after their compile and assembly were
            // checked.
            if (!runs) continue;
            const Simulation sim = program.Run(device, "DONE");
            ASSERT_TRUE(sim.ok()) << device << ", " << c.what << sim.log;
            EXPECT_TRUE(sim.reached_label) << device << ", " << c.what;
            for (const auto& [name, value] : c.expected)
                EXPECT_EQ(Variable(sim, name), value) << device << ", " << c.what << ": " << name;
        }
    }
}

TEST(Library_12_programs, GosubPushesItsNumberOnTheStack) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    // The subroutine has no RETURN and runs on into DONE, so its entry is still on the stack when
    // the simulation stops there.
    ASSERT_TRUE(program.Compile({"DEVICE 12F509", "GOSUB SUB1", "SUB1:", "DONE:", "GOTO DONE"}))
        << program.Report();
    const Simulation sim = program.Run("12F509", "DONE");
    ASSERT_TRUE(sim.ok()) << sim.log;
    // The first GOSUB has number 1, which lies in the first stack byte, and the pointer has moved
    // on by one to the address of S@ST1.
    EXPECT_EQ(sim.byte("S@ST"), 1);
    EXPECT_EQ(sim.byte("S@STP"), static_cast<int>(*sim.address("S@ST1")));
}

TEST(Library_12_programs, AFifthStaticGosubLevelIsWarned) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* what;
        int levels;
        bool warned;
    };
    for (const Case& c : {Case{"four levels fit", 4, false}, Case{"five levels overflow", 5, true}}) {
        Chip_program program;
        Lines source = {"DEVICE 16F57", "GOSUB L1", "DONE:", "GOTO DONE"};
        // Each subroutine calls the next and the last one only returns. The main program calls L1,
        // so the number of levels equals the number of return addresses held at the deepest point.
        for (int level = 1; level <= c.levels; ++level) {
            source.push_back("L" + std::to_string(level) + ":");
            if (level < c.levels) source.push_back("GOSUB L" + std::to_string(level + 1));
            source.push_back("RETURN");
        }
        // The compile succeeds in both cases: nesting that is too deep gives a warning and not an
        // error.
        ASSERT_TRUE(program.Compile(source)) << c.what << program.Report();
        const bool warned = program.Report().find("more than the 4 return addresses") != std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.what << program.Report();
    }
    Chip_program recursive;
    // A subroutine that calls itself has no countable depth, so it gets a message of its own
    // instead of a number of levels.
    ASSERT_TRUE(recursive.Compile({"DEVICE 16F57", "GOSUB AGAIN", "DONE:", "GOTO DONE", "AGAIN:", "GOSUB AGAIN",
                                   "RETURN"}));
    EXPECT_NE(recursive.Report().find("calls itself again"), std::string::npos) << recursive.Report();
}

// Only code a subroutine can reach counts toward its nesting: code after a
// RETURN belongs to it only when the subroutine jumps there. GOSUBs in code
// after a RETURN that the main program reaches by GOTO, BRANCH or BRANCHL
// are at nesting 1 (no warning); a subroutine that jumps past its RETURN to
// a GOSUB of itself recurses, and a chain of five through such jumps is five
// levels deep. Lines between a RETURN and the next label are reached by
// nothing; a RETURN inside a block ends only that branch.
TEST(Library_12_programs, TheGosubWarningFollowsWhatEachSubroutineReaches) {
    struct Case {
        const char* what;
        Lines source;
        const char* warning;  // "" when none
    };
    const Case cases[] = {
        {"GOSUBs after a RETURN, reached by GOTO from the main program",
         {"GOSUB SUB1", "GOTO MORE", "SUB1:", "  RETURN", "MORE:", "  GOSUB SUB1", "  GOSUB SUB2", "DONE:",
          "GOTO DONE", "SUB2:", "  RETURN"},
         ""},
        {"GOSUBs after a RETURN, reached by BRANCH and BRANCHL",
         {"DIM K AS BYTE", "K = 0", "GOSUB SUB1", "BRANCH K, [MORE]", "BRANCHL K, [MORE]", "GOTO DONE", "SUB1:",
          "  RETURN", "MORE:", "  GOSUB SUB1 : GOSUB SUB1", "DONE:", "GOTO DONE"},
         ""},
        {"a subroutine that jumps past its RETURN to a GOSUB of itself",
         {"GOSUB AGAIN", "DONE:", "GOTO DONE", "AGAIN:", "  GOTO FURTHER", "  RETURN", "FURTHER:", "  GOSUB AGAIN",
          "  RETURN"},
         "GOSUB calls itself again before it returns"},
        {"a subroutine that falls into the next label's GOSUB of itself",
         {"GOSUB AGAIN", "DONE:", "GOTO DONE", "AGAIN:", "  IF PORTB = 0 THEN RETURN", "ONWARD:", "  GOSUB AGAIN",
          "  RETURN"},
         "GOSUB calls itself again before it returns"},
        {"five levels, each reached through a GOTO past a RETURN",
         {"GOSUB L1", "DONE:", "GOTO DONE", "L1:", "GOTO L1B", "RETURN", "L1B:", "GOSUB L2", "RETURN", "L2:",
          "GOTO L2B", "RETURN", "L2B:", "GOSUB L3", "RETURN", "L3:", "GOSUB L4", "RETURN", "L4:", "GOSUB L5",
          "RETURN", "L5:", "RETURN"},
         "GOSUB nesting reaches 5 levels"},
        {"lines after a RETURN before the next label, a GOSUB of the subroutine among them",
         {"GOTO MAIN", "S0:", "  PORTB = 1", "  RETURN", "@ nop", "  GOSUB S0", "@ nop", "MAIN:", "  GOSUB S0",
          "DONE:", "GOTO DONE"},
         ""},
        {"a RETURN inside a block IF: the GOSUB after the block is reached",
         {"GOSUB AGAIN", "DONE:", "GOTO DONE", "AGAIN:", "  IF PORTB = 0 THEN", "    RETURN", "  ENDIF",
          "  GOSUB AGAIN", "  RETURN"},
         "GOSUB calls itself again before it returns"},
        {"five levels, with lines after each RETURN",
         {"GOSUB L1", "DONE:", "GOTO DONE", "L1:", "GOSUB L2", "RETURN", "@ nop", "L2:", "GOSUB L3", "RETURN",
          "@ nop", "L3:", "GOSUB L4", "RETURN", "@ nop", "L4:", "GOSUB L5", "RETURN", "@ nop", "L5:", "RETURN",
          "@ nop"},
         "GOSUB nesting reaches 5 levels"},
    };
    for (const Case& c : cases) {
        Chip_program program;
        Lines source = {"DEVICE 16F57"};
        source.insert(source.end(), c.source.begin(), c.source.end());
        ASSERT_TRUE(program.Compile(source)) << c.what << program.Report();
        const std::string report = program.Report();
        // The words "return addresses" stand in the recursion warning and in the depth warning
        // alike, so their absence rules out both.
        if (std::string(c.warning).empty()) {
            EXPECT_EQ(report.find("return addresses"), std::string::npos) << c.what << "\n" << report;
        } else {
            EXPECT_NE(report.find("Warning! Line [2]\tIn file [prog.bas]\t\t*** " + std::string(c.warning) +
                                  ", more than the 4 return addresses a 12-bit device can hold! ***"),
                      std::string::npos)
                << c.what << "\n" << report;
        }
    }
}

}  // namespace
}  // namespace quarlo::test
