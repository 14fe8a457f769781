// The 14-bit library file: its frame as text, the vectors and start-up
// forms, the failures, and the closure check: every set of requested
// routines whose blocks exist assembles, runs from reset through the
// start-up code, and the writer's word count equals the words gpasm lays
// down.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

#include "support/Device_override.h"
#include "../statements/Chip_program.h"
#include "expressions/Expression_compiler.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "source/File_paths.h"
#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "library/core14/Glcd_routines.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Library_file.h"
#include "library/common/Requirement_table.h"
#include "library/Routine_rows_14.h"
#include "Library_text_lines.h"
#include "support/Unbuilt_report.h"

namespace quarlo::test {
namespace {

// ---- The frame -------------------------------------------------------------------------

TEST(Library_frame, TheHeadOfTheFileOnASmallDevice) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F84", "DIM A AS BYTE", "A = 1"})) << program.Report();
    const Lines lines = Split(program.Library());
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), (Lines{"LIST", ";{", ";FILE F1 = " + program.source, ";}"}));
    EXPECT_EQ(lines[4], ";[Variable Listing]");
    const std::string star = ";" + std::string(55, '*');
    const auto banner = Lines_from(lines, "NOLIST", 8);
    ASSERT_EQ(banner.size(), 8u);
    EXPECT_EQ(banner[1], star);
    EXPECT_EQ(banner[2], "");
    EXPECT_EQ(banner[3], "");
    EXPECT_EQ(banner[4].size(), 56u);
    EXPECT_EQ(banner[5].size(), 56u);
    EXPECT_EQ(banner[6], star);
    EXPECT_EQ(banner[7], "LIST");
    const auto device = Lines_from(lines, "\tLIST  P = 16F84,f = INHX8M ,w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255", 2);
    ASSERT_EQ(device.size(), 2u) << Joined(lines);
    EXPECT_EQ(device[1], "\t#include \"" + Bin_folder() + "/INC/P16F84.lpb\"");
    const Lines equates = {"XTAL = 4",        "_CORE = 14",      "_MAXMEM = 1024",  "_ADC = 0",
                           "_ADC_RES = 0",    "_EEPROM = 64",    "_PAGES = 1",      "_BANKS = 1",
                           "RAM_BANKS = 1",   "_USART = 0",      "_USB = 0",        "_FLASH = 0",
                           "BANK0_START = 12", "BANK0_END = 79", "ram_bank = 0"};
    EXPECT_EQ(Lines_from(lines, "XTAL = 4", equates.size()), equates) << Joined(lines);
    // One code page: a plain call; bank count 1: no RP1 line in r@b.
    const Lines call = {"f@call macro dest", "\tif (dest < 1)", "\telse",       "\tif (dest > $)", "\telse",
                        "\tendif",           "\tendif",         "\tcall dest", "\tendm"};
    EXPECT_EQ(Lines_from(lines, "f@call macro dest", call.size()), call);
    const Lines restore = {"r@b\tmacro", "\tif((ram_bank & 1) != 0)", "\tbcf 3,5", "\tendif", "ram_bank = 0",
                           "\tendm"};
    EXPECT_EQ(Lines_from(lines, "r@b\tmacro", restore.size()), restore);
    EXPECT_EQ(Lines_from(lines, "\t#include \"" + Bin_folder() + "/INC/REG_LD14.INC\"", 1).size(), 1u);
    // No flash self-write: the bootloader form is off; one word of vector.
    const Lines vector = {"\torg 0", "\tgoto Start@", "Start@"};
    EXPECT_EQ(Lines_from(lines, "\torg 0", vector.size()), vector);
    EXPECT_EQ(lines.back(), "Start@") << "nothing requested, nothing to start";
}

TEST(Library_frame, FourPagesAndFourBanksGiveEveryPageAndBankLine) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DECLARE WATCHDOG ON", "DIM A AS BYTE", "A = 1"}))
        << program.Report();
    const Lines lines = Split(program.Library());
    const Lines set_page = {"set@page macro dest", "\tif(dest == $)",         "\tclrwdt",   "\tendif",
                            "\tif ((dest & 2048) == 0)", "\tbcf 10,3",       "\telse",      "\tbsf 10,3",
                            "\tendif",                   "\tif ((dest & 4096) == 0)", "\tbcf 10,4", "\telse",
                            "\tbsf 10,4",                "\tendif",          "\tendm"};
    EXPECT_EQ(Lines_from(lines, "set@page macro dest", set_page.size()), set_page) << Joined(lines);
    const auto jump = Lines_from(lines, "f@jump macro dest", 4);
    EXPECT_EQ(jump, (Lines{"f@jump macro dest", "\tif($ == dest)", "\tclrwdt", "\tendif"}));
    const Lines bank3 = {"\tif((varin & 384) == 384)", "\tif(ram_bank == 0)", "\tbsf 3,5", "\tbsf 3,6", "\tendif",
                         "\tif(ram_bank == 1)",        "\tbsf 3,6",           "\tendif",   "\tif(ram_bank == 2)",
                         "\tbsf 3,5",                  "\tendif",             "ram_bank = 3", "\tendif", "\tendm"};
    EXPECT_EQ(Lines_from(lines, "\tif((varin & 384) == 384)", bank3.size()), bank3);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "WATCHDOG_REQ = 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "BANK3_START = 400"), lines.end());
    // Flash self-write with the bootloader on (the default): four words.
    const Lines vector = {"\torg 0", "\tnop", "\tmovlw high Start@", "\tmovwf 10", "\tgoto Start@", "\torg 4"};
    EXPECT_EQ(Lines_from(lines, "\torg 0", vector.size()), vector);
}

TEST(Library_frame, TheVariableListingNamesTheProgramsVariables) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM COUNTS AS BYTE", "DIM TOTAL AS WORD", "DIM BIG AS DWORD",
                                 "DIM RATIO AS FLOAT", "DIM FLAG AS BIT", "DIM TABLE[10] AS WORD",
                                 "DIM BYTES[20] AS BYTE", "COUNTS = 1"}))
        << program.Report();
    const std::string text = program.Library();
    const std::string listing = text.substr(0, text.find(";[End Listing]"));
    for (const char* pattern : {";COUNTS,[0-9A-F]{4},DT_BYTE,1\r\n", ";TOTAL,[0-9A-F]{4},DT_WORD,2\r\n",
                                ";BIG,[0-9A-F]{4},DT_DWORD,4\r\n", ";RATIO,[0-9A-F]{4},DT_IEEE_FLOAT,4\r\n",
                                ";FLAG,[0-9A-F]{4}\\.[0-7],DT_BIT\r\n", ";TABLE,[0-9A-F]{4},DT_BYTE,14\r\n",
                                ";BYTES,[0-9A-F]{4},DT_BYTE,14\r\n"})
        EXPECT_TRUE(std::regex_search(listing, std::regex(pattern))) << pattern << "\n" << listing;
    EXPECT_EQ(listing.find(";PP0,"), std::string::npos) << "system variables only when asked for";
}

// The names the file equates after REG_LD14.INC (system variables and
// temporaries), and the names its variable listing shows.
std::vector<std::string> System_equates(const Lines& lines) {
    std::vector<std::string> names;
    bool inside = false;
    const std::regex equate("^([A-Z0-9_@#]+) = [0-9]+$");
    for (const auto& line : lines) {
        if (line.find("REG_LD14.INC") != std::string::npos) inside = true;
        if (line == "\torg 0") break;
        std::smatch match;
        if (inside && std::regex_match(line, match, equate)) names.push_back(match[1].str());
    }
    return names;
}

std::vector<std::string> Listed_names(const Lines& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines) {
        if (line == ";[End Listing]") break;
        if (line.starts_with(";") && line.find(",DT_") != std::string::npos)
            names.push_back(line.substr(1, line.find(',') - 1));
    }
    return names;
}

TEST(Library_frame, SystemVariablesAreListedOnlyWhenAskedForButAlwaysEquated) {
    if (!Require_chip_tools()) return;
    for (const bool show : {false, true}) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE 16F877A", show ? "DECLARE SHOW_SYSTEM_VARIABLES ON" : "REM",
                                     "DIM A AS WORD", "DIM B AS BYTE", "A = A + B + 5"}))
            << program.Report();
        const Lines lines = Split(program.Library());
        const auto system = System_equates(lines);
        ASSERT_FALSE(system.empty()) << "a three-operand sum uses a system temporary\n" << Joined(lines);
        const auto listed = Listed_names(lines);
        for (const auto& name : system) {
            const bool in_listing = std::find(listed.begin(), listed.end(), name) != listed.end();
            EXPECT_EQ(in_listing, show) << name << (show ? " not listed" : " listed without the switch");
        }
        EXPECT_NE(std::find(listed.begin(), listed.end(), "_A"), listed.end()) << "the program's own variable";
    }
}

TEST(Library_frame, IncludedFilesAreListedAfterTheSource) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    program.fixture.sources.write("first.inc", "REM the first\r\n");
    program.fixture.sources.write("second.inc", "REM the second\r\n");
    ASSERT_TRUE(program.Compile({"DEVICE 16F84", "DIM A AS BYTE", "DIM B AS BYTE", "INCLUDE \"first.inc\"",
                                 "INCLUDE \"second.inc\"", "A = B"}))
        << program.Report();
    const Lines lines = Split(program.Library());
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[2], ";FILE F1 = " + program.source);
    EXPECT_TRUE(lines[3].starts_with(";FILE F2 = ") && lines[3].ends_with("first.inc")) << lines[3];
    EXPECT_TRUE(lines[4].starts_with(";FILE F3 = ") && lines[4].ends_with("second.inc")) << lines[4];
    EXPECT_EQ(lines[5], ";}");
}

// ---- The writer called directly after a compile ------------------------------------

// A compiled program whose tables stay for direct calls of the writer (no
// assembler runs for it: the tests assemble the library they write).
struct Written_library {
    explicit Written_library(const std::string& device, const Lines& extra = {}) {
        Lines lines = {"DEVICE " + device, "DIM A AS BYTE", "A = 1"};
        lines.insert(lines.end(), extra.begin(), extra.end());
        program.fixture.Use_assembler_stand_in();
        compiled = program.Compile(lines);
    }
    // Writes the library again with these flags set as well.
    uint32_t Write(const std::vector<std::string>& flags) {
        for (const auto& flag : flags) Request_routine(flag);
        Lists.Message_list.clear();
        result = Write_library_file_14(Library_rows_14());
        text = Read_file(Compile.Library_file_name);
        lines = Split(text);
        return result;
    }
    std::string Messages() const { return Lists.Message_list.text(); }

    Chip_program program;
    bool compiled = false;
    uint32_t result = 0;
    std::string text;
    Lines lines;
};

TEST(Library_vectors, EachVectorFormHasItsLines) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* what;
        bool bootloader;
        bool icd;
        bool handler;
        std::vector<std::string> flags;
        Lines expected;
    };
    const Case cases[] = {
        {"ICD without bootloader", false, true, false, {}, {"\torg 0", "\tnop", "\tgoto Start@", "Start@"}},
        {"ICD with the bootloader: the bootloader form", true, true, false, {},
         {"\torg 0", "\tnop", "\tmovlw high Start@", "\tmovwf 10", "\tgoto Start@", "\torg 4", "Start@"}},
        {"BASIC interrupts return", false, false, false, {"Basic_interrupts_used"},
         {"\torg 0", "\tgoto Start@", "\torg 4", "\treturn", "Start@"}},
        {"a handler gets the context save", false, false, true, {},
         {"\torg 0", "\tgoto Start@", "\torg 4", "\tmovwf wsave", "\tmovfw 3", "\tclrf 3", "\tmovwf ssave",
          "\tmovfw 10", "\tmovwf psave", "\tmovfw 4", "\tmovwf fsrsave", "\tmovlw high ISR", "\tmovwf 10",
          "\tgoto ISR", "Start@"}},
    };
    for (const auto& c : cases) {
        Written_library library("16F877A");
        ASSERT_TRUE(library.compiled) << library.program.Report();
        Settings.BOOTLOADER = c.bootloader ? 1 : 0;
        Settings.ICD = c.icd ? 1 : 0;
        Compile.Hardware_interrupt_flag = c.handler ? 1 : 0;
        Settings.Interrupt_label = c.handler ? "ISR" : "";
        library.Write(c.flags);
        EXPECT_EQ(Lines_from(library.lines, "\torg 0", c.expected.size()), c.expected) << c.what;
        const uint32_t words = c.expected.size() == 4 ? 2 : c.handler ? 15 : c.bootloader ? 4 : 5;
        EXPECT_EQ(library.result, words) << c.what;
    }
}

// A timer interrupt every 256 cycles while the main code counts: the vector
// saves W, STATUS, PCLATH and FSR, the handler restores them, and the count
// comes out right.
TEST(Library_vectors, AHandlerRunsAndTheInterruptedCodeKeepsItsValues) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({
        "DEVICE 16F877A",
        "ON_INTERRUPT ISR",
        "DIM TICKS AS BYTE",
        "DIM SPINS AS WORD",
        "DIM LOOPS AS BYTE",
        "TICKS = 0 : SPINS = 0 : LOOPS = 250",
        "ASM",
        "\tbsf STATUS,5",
        "\tmovlw 136",
        "\tmovwf OPTION_REG",
        "\tbcf STATUS,5",
        "\tmovlw 160",
        "\tmovwf INTCON",
        "ENDASM",
        "SPIN:",
        "    SPINS = SPINS + 3",
        "    DJNZ LOOPS, SPIN",
        "    INTCON = 0",
        "DONE_HERE:",
        "    END",
        "ISR:",
        "ASM",
        "\tbcf INTCON,2",
        "\tincf TICKS,f",
        "\tmovfw fsrsave",
        "\tmovwf FSR",
        "\tmovfw psave",
        "\tmovwf PCLATH",
        "\tmovfw ssave",
        "\tmovwf STATUS",
        "\tswapf wsave,f",
        "\tswapf wsave,w",
        "\tretfie",
        "ENDASM",
    })) << program.Report()
       << program.Asm();
    const Simulation sim = program.Run("16F877A", "DONE_HERE", 100000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.value("SPINS", 2), 750);
    EXPECT_GT(sim.byte("TICKS"), 3) << "the handler ran";
}

// Every 14-bit part without RAM common to its banks: bank 0 ends at 0x7F and
// bank 1 at 0xFF, so the vector's "movwf wsave" lands on 0x7F or 0xFF by the
// bank the interrupted code selected. Both are kept (WSAVE and WSAVE#1) and
// stand in the library's equates and the assembler's listing; the
// arrangement ends bank 1 at 0xFE, and an AT claim on 0xFF, or on its
// mirror 0x1FF, is refused as the other save bytes are. The 16F877A's
// common 0x7F needs no second byte.
TEST(Library_vectors, EveryPartWithoutCommonRamKeepsWAPlaceInEachBank) {
    const char* const parts[] = {"16C63",  "16C63A", "16C65A", "16C65B", "16C73A", "16C73B", "16C74A", "16C74B",
                                 "16CR63", "16CR65", "16F73",  "16F74",  "16F873", "16F873A", "16F874", "16F874A"};
    const std::vector<std::string> handler = {"ON_INTERRUPT ISR", "DIM A AS BYTE", "GOTO START", "ISR:", "A = A + 1",
                                              "CONTEXT RESTORE", "START:", "STOP"};
    auto program = [&handler](const std::string& device, const std::string& extra) {
        std::vector<std::string> p = {"DEVICE " + device};
        if (!extra.empty()) p.push_back(extra);
        p.insert(p.end(), handler.begin(), handler.end());
        return p;
    };
    for (const char* part : parts) {
        Chip_program program_on;
        ASSERT_TRUE(program_on.Compile(program(part, ""))) << part << "\n" << program_on.Report();
        const std::string library = program_on.Library();
        for (const char* equate : {"\nWSAVE = 127\r", "\nWSAVE#1 = 255\r", "\nBANK0_END = 123\r", "\nBANK1_END = 254\r"})
            EXPECT_NE(library.find(equate), std::string::npos) << part << ": " << equate + 1;
        EXPECT_NE(program_on.Listing().find("\nWSAVE#1                           000000FF"), std::string::npos)
            << part << ": the listing's symbol table";
    }
    for (const char* at : {"DIM K AS BYTE AT 255", "DIM K AS BYTE AT 0x1FF"}) {
        Chip_program claim;
        EXPECT_FALSE(claim.Compile(program("16F873A", at))) << at;
        EXPECT_EQ(claim.Result_lines_starting("Error at"),
                  std::vector<std::string>{"Error at Line [2]\tIn file [prog.bas]\t\t*** AT address 255 is one of the "
                                           "interrupt's save bytes (255 to 255): the interrupt saves its registers "
                                           "there. Choose another address! ***"})
            << at;
    }
    Chip_program common;
    ASSERT_TRUE(common.Compile(program("16F877A", ""))) << common.Report();
    EXPECT_EQ(common.Library().find("WSAVE#"), std::string::npos);
}

TEST(Library_vectors, EepromDataStandBeforeTheVectorsAndCountNothing) {
    if (!Require_chip_tools()) return;
    Written_library library("16F877A");
    ASSERT_TRUE(library.compiled) << library.program.Report();
    Library_hooks.Eeprom_data = [] { return std::vector<uint8_t>{7, 0, 255}; };
    const uint32_t result = library.Write({"Edata_required"});
    Library_hooks.reset();
    const Lines expected = {"\tOrg 8448", "\tDE 7", "\tDE 0", "\tDE 255", "\torg 0"};
    EXPECT_EQ(Lines_from(library.lines, "\tOrg 8448", expected.size()), expected) << library.text;
    EXPECT_EQ(result, 4u);
}

TEST(Library_vectors, WithTheLibraryOffTheFileEndsAtTheResetOrigin) {
    if (!Require_chip_tools()) return;
    Written_library library("16F877A");
    ASSERT_TRUE(library.compiled) << library.program.Report();
    Settings.LIBRARY = 0;
    EXPECT_EQ(library.Write({"Fin_required"}), 0u);
    EXPECT_EQ(library.lines.back(), "\torg 0");
    EXPECT_EQ(library.Messages(), "");
}

TEST(Library_startup, TheSerialAndBusSetUpLoadTheirValues) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        Lines expected;
    };
    const Case cases[] = {
        {"USART with the defaults at XTAL 4",
         {"Hserial_used"},
         {"Start@", "\tbsf 3,5", "\tmovlw 25", "\tmovwf 153", "\tmovlw 32", "\tmovwf 152", "\tbcf 3,5",
          "\tmovlw 144", "\tmovwf 24"}},
        {"MSSP at 100 kHz",
         {"Hbus_used"},
         {"Start@", "\tmovlw 40", "\tmovwf 20", "\tbsf 3,5", "\tmovlw 9", "\tmovwf 147", "\tmovlw 10000000b",
          "\tmovwf 148", "\tbcf 3,5"}},
        {"both in one bank-1 stretch",
         {"Hserial_used", "Hbus_used"},
         {"Start@", "\tbsf 3,5", "\tmovlw 25", "\tmovwf 153", "\tmovlw 32", "\tmovwf 152", "\tmovlw 9",
          "\tmovwf 147", "\tmovlw 10000000b", "\tmovwf 148", "\tbcf 3,5", "\tmovlw 144", "\tmovwf 24",
          "\tmovlw 40", "\tmovwf 20"}},
    };
    for (const auto& c : cases) {
        Written_library library("16F877A");
        ASSERT_TRUE(library.compiled) << library.program.Report();
        library.Write(c.flags);
        EXPECT_EQ(Lines_from(library.lines, "Start@", c.expected.size()), c.expected)
            << c.what << "\n" << library.Messages();
    }
}

// The calibration value a 12F675 keeps as a retlw at its last address
// reaches OSCCAL before the program's first instruction.
TEST(Library_startup, TheOscillatorCalibrationIsLoaded) {
    if (!Require_chip_tools()) return;
    Written_library library("12F675");
    ASSERT_TRUE(library.compiled) << library.program.Report();
    library.Write({"Osccal_1024_required"});
    const Lines expected = {"Start@", "\tcall 1023", "\tbsf 3,5", "\tmovwf OSCCAL", "\tbcf 3,5"};
    EXPECT_EQ(Lines_from(library.lines, "Start@", expected.size()), expected);
    const std::string text = "\t#include \"" + Compile.Library_file_name +
                             "\"\r\nlib@end\r\n\tgoto lib@end\r\n\torg 1023\r\n\tretlw 128\r\n\tEND\r\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For("12F675", "lib@end", 20000));
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    EXPECT_EQ(sim.at(0x90), 128);
}

TEST(Library_setup, ReloadValuesFollowXtalAndBaud) {
    if (!Require_chip_tools()) return;
    struct Case {
        int xtal;
        int baud;
        int txsta;
        int spbrg;
    };
    for (const Case c : {Case{20, 9600, 36, 129}, Case{20, 9600, 32, 32}, Case{4, 2400, 32, 25}}) {
        Written_library library("16F877A");
        ASSERT_TRUE(library.compiled);
        Settings.XTAL = c.xtal;
        Settings.HSERIAL_BAUD = c.baud;
        Settings.HSERIAL_TXSTA = c.txsta;
        Settings.Declare_given_flags["HSERIAL_TXSTA"] = 1;  // the speed setting kept as declared
        library.Write({"Hserial_used", "Hrsout_required"});
        EXPECT_NE(std::find(library.lines.begin(), library.lines.end(), "HSERIAL_SPBRG = " + std::to_string(c.spbrg)),
                  library.lines.end())
            << c.xtal << " MHz " << c.baud << " baud\n" << library.text.substr(0, 3000);
    }
}

// Values that would divide by zero or not fit the 8-bit register are
// refused with a message instead of being written cut short.
TEST(Library_setup, ImpossibleRatesAreErrors) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* what;
        int baud;
        int xtal;
        const char* message;
    };
    for (const Case c : {Case{"baud 0", 0, 4, "HSERIAL_BAUD cannot be 0! ***"},
                         Case{"baud too low for the register", 300, 20, "HSERIAL_BAUD 300 cannot be reached with XTAL 20! ***"},
                         Case{"crystal 0", 2400, 0, "XTAL must be above 0 for the library routines! ***"}}) {
        Written_library library("16F877A");
        ASSERT_TRUE(library.compiled);
        Settings.HSERIAL_BAUD = c.baud;
        Settings.XTAL = c.xtal;
        const int errors = Compile.Error_count;
        EXPECT_EQ(library.Write({"Hserial_used"}), 10u) << c.what;
        EXPECT_NE(library.Messages().find(c.message), std::string::npos) << c.what << "\n" << library.Messages();
        EXPECT_EQ(Compile.Error_count, errors + 1) << c.what;
    }
}

// A failure of the writer names the line of the first DECLARE of those that
// asked for it, else the program's first statement, else stands on a line
// of its own; a file of the INC folder or the library file is never a line
// of the program.
TEST(Library_failures, NameTheDeclareThatAskedOrTheFirstStatement) {
    const auto saved = Settings;
    Settings.Declare_places = {{"XTAL", {7, "prog.bas"}}, {"HSERIAL_BAUD", {9, "part.inc"}}};
    Settings.First_statement = {2, "prog.bas"};
    Lists.Message_list.clear();
    Compile.Error_count = 0;
    Library_option_failure({"HSERIAL_BAUD", "XTAL"}, "HSERIAL_BAUD 1 cannot be reached with XTAL 7");
    Library_option_failure({"SERIAL_BAUD", "XTAL"}, "SERIAL_BAUD 1 cannot be timed");
    Library_option_failure({"BUTTON_DELAY"}, "BUTTON_DELAY 300 is outside 0 to 255 milliseconds");
    Library_failure("The library needs the register PP1H");
    Library_file_failure("Cannot find FL14SC.INC file. Make sure it's in the INC folder");
    Settings.First_statement = {};
    Library_failure("The library needs the register PP2H");
    EXPECT_EQ(Lists.Message_list.lines(),
              (std::vector<std::string>{
                  "Error at Line [9]\tIn file [part.inc]\t\t*** HSERIAL_BAUD 1 cannot be reached with XTAL 7! ***",
                  "Error at Line [7]\tIn file [prog.bas]\t\t*** SERIAL_BAUD 1 cannot be timed! ***",
                  "Error at Line [2]\tIn file [prog.bas]\t\t*** BUTTON_DELAY 300 is outside 0 to 255 milliseconds! ***",
                  "Error at Line [2]\tIn file [prog.bas]\t\t*** The library needs the register PP1H! ***",
                  "Cannot find FL14SC.INC file. Make sure it's in the INC folder",
                  "\tThe library needs the register PP2H."}));
    EXPECT_EQ(Compile.Error_count, 6);
    Settings = saved;
    Lists.Message_list.clear();
    Compile.Error_count = 0;
}

TEST(Library_float, TheFloatIncludeEstimateCountsSharedPiecesOnce) {
    if (!Require_chip_tools()) return;
    struct Case {
        std::vector<std::string> flags;
        uint16_t size;
        Lines equates;
    };
    const Case cases[] = {
        {{"Float_div_required"}, 78 + 61, {"FPD@32_REQ = 1"}},
        {{"Float_div_required", "Float_add_required"}, 78 + 130 + 61, {"FPA@32_REQ = 1", "FPD@32_REQ = 1"}},
        {{"Float_sub_required"}, 2 + 130 + 61, {"FPS@32_REQ = 1", "FPA@32_REQ = 1"}},
        {{"FLO@0832U"}, 8 + 15 + 61 + 12, {"FLO@0832U_REQ = 1", "FLO@3232S_REQ = 1"}},
        {{"Compare32_ge_required", "Compare32_gt_required"}, 6 + 6 + 43, {"TAGEB@32_REQ = 1", "TAGTB@32_REQ = 1"}},
    };
    for (const auto& c : cases) {
        Written_library library("16F877A");
        ASSERT_TRUE(library.compiled);
        library.Write(c.flags);
        EXPECT_EQ(Library.Float_library_size, c.size) << c.flags.front();
        for (const auto& equate : c.equates)
            EXPECT_NE(std::find(library.lines.begin(), library.lines.end(), equate), library.lines.end())
                << equate;
    }
}

// With a float include in the INC folder, it is included after the routines
// and counted with its estimate when it fits below 2048 words.
TEST(Library_float, TheFloatIncludeGoesIntoPageZeroWhenItFits) {
    if (!Require_chip_tools()) return;
    Written_library library("16F877A");
    ASSERT_TRUE(library.compiled) << library.program.Report();
    Temp_folder base;
    for (const char* name : {"REG_LD14.INC", "P16F877A.lpb"})
        base.write("INC/" + std::string(name), Read_file(Bin_folder() + "/INC/" + name));
    const std::string include = base.write("INC/FL14SC.INC", "\tnop\r\n");
    const char* old = std::getenv("QUARLO_BASE");
    const std::string old_base = old ? old : "";
    ::setenv("QUARLO_BASE", base.path().c_str(), 1);
    const uint32_t result = library.Write({"Float_div_required"});
    ::setenv("QUARLO_BASE", old_base.c_str(), 1);
    EXPECT_EQ(library.Messages(), "");
    EXPECT_EQ(result, 4u + 139u) << "the bootloader vector and the estimate";
    const auto at = std::find(library.lines.begin(), library.lines.end(), "\t#include \"" + include + "\"");
    ASSERT_NE(at, library.lines.end()) << library.text;
    EXPECT_EQ(*(at + 1), "Start@");
    EXPECT_EQ(Device.AVAILABLE_RAM, 8192) << "program memory unchanged";
}

// ---- Failures -------------------------------------------------------------------------

TEST(Library_failures, MissingIncludeFilesEndTheFileWithAnError) {
    // Hand-written device files only: INC has no REG_LD14.INC.
    Compile_fixture fixture;
    Install_expression_services();
    const std::string source = fixture.Write_source("prog.bas", {"DIM A AS BYTE", "A = 1"});
    EXPECT_FALSE(fixture.Compile(source));
    const Lines result = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"));
    EXPECT_EQ(result, (Lines{"ERROR", "Cannot find REG_LD14.INC file. Make sure it's in the INC folder"}));
    const Lines library = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNC"));
    ASSERT_FALSE(library.empty());
    EXPECT_EQ(library.back(), "\tendm") << "the file ends after r@b";
}

TEST(Library_failures, FloatsWithoutTheFloatIncludeAreReported) {
    if (!Require_chip_tools()) return;
    if (File_exists(Bin_folder() + "/INC/FL14SC.INC")) GTEST_SKIP() << "the float include exists";
    Chip_program program;
    EXPECT_FALSE(program.Compile({"DEVICE 16F877A", "DIM F AS FLOAT", "DIM B AS BYTE", "B = F"}));
    EXPECT_NE(program.Report().find("Cannot find FL14SC.INC file. Make sure it's in the INC folder"),
              std::string::npos)
        << program.Report();
}

// A register the part lacks is an error, told once however many lines of
// the file name it (the A/D block names ADCON0 three times), at the line of
// the program's first statement (no DECLARE asked for it).
TEST(Library_failures, ARegisterTheDeviceLacksIsAnErrorNotAnAddress) {
    if (!Require_chip_tools()) return;
    struct Case {
        const char* flag;
        const char* reg;
    };
    for (const Case& c : {Case{"Hbus_used", "SSPCON"}, Case{"Adin_required", "ADCON0"}}) {
        Written_library library("16F84");
        ASSERT_TRUE(library.compiled) << library.program.Report();
        const int errors = Compile.Error_count;
        library.Write({c.flag});
        const std::string message = std::string("Error at Line [1]\tIn file [prog.bas]\t\t*** The library needs the "
                                                "register ") +
                                    c.reg + ", which is not declared for this program! ***";
        const std::string messages = library.Messages();
        const std::size_t first = messages.find(message);
        EXPECT_NE(first, std::string::npos) << c.flag << "\n" << messages;
        EXPECT_EQ(messages.find(message, first + 1), std::string::npos) << c.flag << ": told twice\n" << messages;
        EXPECT_GT(Compile.Error_count, errors) << c.flag;
    }
}

TEST(Library_failures, AUsbDeviceWithoutTheUsbFilesIsAnError) {
    if (!Require_chip_tools()) return;
    if (File_exists(Bin_folder() + "/INC/USB/USB_DEFS.INC")) GTEST_SKIP() << "the USB files exist";
    Written_library library("16F877A");
    ASSERT_TRUE(library.compiled) << library.program.Report();
    test::Device_override device;
    device->ONBOARD_USB = 1;
    Settings.USB_SHOW_ENUM = 1;
    Settings.Usb_files_checked_flag = 1;  // a USB statement was compiled
    const int errors = Compile.Error_count;
    EXPECT_EQ(library.Write({}), 10u);
    // One error names every missing file; nothing of the USB section is written.
    EXPECT_NE(library.Messages().find("Cannot find USB_DEFS.INC file. Make sure it's in the INC/USB folder (also "
                                      "missing: USB_CH9.ASM, HIDCLASS.ASM, the USB descriptor file)"),
              std::string::npos)
        << library.Messages();
    EXPECT_EQ(Compile.Error_count, errors + 1);
    for (const auto& line : library.lines) EXPECT_EQ(line.find("1800h"), std::string::npos) << line;
}

// A 16-bit device gets a library of its own: a stale library file beside
// the program is replaced before the program is assembled.
TEST(Library_failures, ASixteenBitDeviceIsNeverAssembledAgainstAStaleLibrary) {
    Chip_program program;
    program.fixture.sources.write("prog.TNC", "\tLIST p=18F452\r\n");
    EXPECT_TRUE(program.Compile({"DEVICE 18F452", "DIM A AS BYTE", "A = 1"})) << program.Report();
    EXPECT_NE(program.Library().find("Start@"), std::string::npos) << program.Library();
    EXPECT_NE(program.Asm().find("A = 1"), std::string::npos) << "the assembler file is written";
    EXPECT_TRUE(File_exists(Compile_fixture::Output(program.source, ".HEX")));
}

void Declare_library_registers();

TEST(Library_failures, ARoutineThatIsNotBuiltIsNamed) {
    Written_library library("16F877A");
    ASSERT_TRUE(library.compiled) << library.program.Report();
    // The built blocks the unbuilt one sets in turn find their registers.
    Declare_library_registers();
    const Library_block* block = nullptr;
    for (const auto& row : Library_routine_rows())
        for (const auto& b : row.blocks)
            if (b.writer == nullptr && block == nullptr) block = &b;
    if (block == nullptr) GTEST_SKIP() << "every routine block is built";
    const int errors = Compile.Error_count;
    library.Write({std::string(block->flag)});
    EXPECT_NE(library.Messages().find("'" + std::string(block->entry_label) + "' (" + std::string(block->flag) +
                                      ") is not available"),
              std::string::npos)
        << library.Messages();
    EXPECT_EQ(Compile.Error_count, errors + 1);
}

// ---- The flag table -------------------------------------------------------------------

TEST(Requirement_table, EveryNameIsAFieldAndEveryFieldIsUnique) {
    std::vector<std::string_view> names;
    for (const auto& field : Requirement_fields()) names.push_back(field.name);
    std::vector<std::string_view> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a field twice";
    auto known = [&](std::string_view name) { return Find_requirement_field(name) != nullptr; };
    for (const auto& field : Requirement_fields()) {
        std::string_view rest = field.sets_in_turn;
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            EXPECT_TRUE(known(rest.substr(0, blank))) << field.name << " sets " << rest.substr(0, blank);
            if (blank == std::string_view::npos) break;
            rest.remove_prefix(blank + 1);
        }
    }
    int rows = 0;
    for (const auto& row : Library_routine_rows()) {
        EXPECT_EQ(row.number, ++rows);
        for (const auto& block : row.blocks) EXPECT_TRUE(known(block.flag)) << block.flag;
        for (std::string_view rest = row.preset_flag; !rest.empty();) {
            const std::size_t blank = rest.find(' ');
            EXPECT_TRUE(known(rest.substr(0, blank))) << row.number;
            if (blank == std::string_view::npos) break;
            rest.remove_prefix(blank + 1);
        }
        if (!row.preset_flag.empty()) {
            EXPECT_TRUE(known(row.preset_sets)) << row.number;
        }
    }
    EXPECT_EQ(rows, 51);
    EXPECT_EQ(Requirement_fields().front().name, "Basic_interrupts_used");
    EXPECT_EQ(Requirement_fields().back().name, "Outfloat_required");
}

TEST(Requirement_table, PresetRulesSetTheRoutinesThatStandEarlier) {
    struct Case {
        const char* flag;
        std::vector<const char*> set;
    };
    const Case cases[] = {
        {"Dtmf_required", {"Sin_required", "Freqout_required"}},
        {"Freqout_required", {"Sin_required"}},
        {"Mbstrout_required", {"Get_array_required", "Fin_required", "Find_address_required"}},
        {"Sombst_required", {"Get_array_required", "Fin_required", "Find_address_required"}},
        {"Cstr_required", {"Char_send_required"}},
        {"Put_warray_required", {"Fin_required", "Find_address_required"}},
    };
    for (const auto& c : cases) {
        Requirement_flags.reset();
        Set_flag(c.flag);
        Apply_preset_rules();
        for (const char* flag : c.set) EXPECT_TRUE(Flag_is_set(flag)) << c.flag << " sets " << flag;
    }
    Requirement_flags.reset();
    Set_flag("Outdecb_required");
    Set_flags_in_turn("Outdecb_required");
    EXPECT_TRUE(Flag_is_set("Outdec_required")) << "a byte entry falls into its word entry";
    Requirement_flags.reset();
}

// ---- The closure check ----------------------------------------------------------------

// Assembles the library with a program that only ends, runs it from reset
// to the program's first instruction, and compares the counts.
struct Closure_result {
    bool ran = false;
    int64_t start = -1;   // address of Start@
    int64_t taken = -1;   // where the size is taken: the first late block (array routines, read@dat), else Start@
    int64_t end = -1;     // address of the first word after the library
    std::string log;
};

// The start-up code only loads registers: a short budget shows a runaway.
Closure_result Assemble_library(const std::string& library_path) {
    const std::string text = "\t#include \"" + library_path +
                             "\"\r\nlib@end\r\n\tgoto lib@end\r\nISR\r\n\tretfie\r\n\tEND\r\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For("16F877A", "lib@end", 20000));
    Closure_result result;
    result.ran = sim.ok() && sim.reached_label;
    if (auto start = sim.address("START@")) result.start = *start;
    result.taken = result.start;
    for (const char* late : {"PUT@ARRAY", "GET@ARRAY", "PUT@WARRAY", "GET@WARRAY", "READ@DAT"})
        if (auto at = sim.address(late); at && *at < result.taken) result.taken = *at;
    if (auto end = sim.address("LIB@END")) result.end = *end;
    result.log = sim.assembler_errors + sim.log;
    return result;
}

// The working registers of the library routines. A statement that calls a
// routine declares the registers it passes values in; a flag set here
// alone declares nothing, so the closure declares them all.
void Declare_library_registers() {
    std::vector<std::string> names = {"GPR",  "BPF",   "BPFH", "RPFH",  "GEN",  "GENH",
                                      "GEN2", "GEN2H", "GEN3", "GEN3H", "GEN4", "GEN4H",
                                      "TNC@RND", "TNC@RNDH", "CSTR@CT"};
    // The accumulators and work bytes of the float include.
    for (const char* name : {"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_FP_TEMPB0", "_FP_TEMPB1", "_AEXP", "TNC_AARGHHH",
                             "TNC_AARGHH", "TNC_AARGH", "TNC_AARG", "_AARGB4", "_AARGB5", "_BEXP", "TNC_BARGHHH",
                             "TNC_BARGHH", "TNC_BARGH", "TNC_BARG"})
        names.emplace_back(name);
    for (const std::string number : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "Z"})
        for (const char* part : {"", "H", "HH", "HHH"}) names.push_back("PP" + number + part);
    for (std::string_view name : Glcd_work_registers()) names.emplace_back(name);
    for (const auto& name : names) Declare_system_variable(name);
}

// The flags whose blocks exist, and the flags that select a vector form or
// a start-up step.
std::vector<std::string> Closure_flags() {
    std::vector<std::string> flags = {"Basic_interrupts_used", "Hserial_used", "Hbus_used"};
    for (const auto& field : Requirement_fields()) {
        const Library_block* block = Find_library_block(field.name);
        if (block != nullptr && block->writer != nullptr) flags.emplace_back(field.name);
    }
    return flags;
}

// True when every message says that a routine is not part of the compiler
// yet (and there is one).
bool Only_unbuilt_routines(const std::string& messages) {
    if (messages.empty()) return false;
    for (const auto& line : Split(messages))
        if (!line.empty() && line.find("is not available in this compiler yet") == std::string::npos) return false;
    return true;
}

// One set of flags through the writer, gpasm and gpsim (variant picks the
// handler vector, the bootloader and the watchdog). False, with the reason
// added to `unbuilt`, when a routine the set needs is not part of the
// compiler yet.
bool Check_closure_14(const std::vector<std::string>& set, std::size_t variant, std::string& unbuilt) {
    std::string names;
    for (const auto& flag : set) names += flag + " ";
    // Every other variant with an interrupt handler (its context-save
    // registers declared by ON_INTERRUPT), every third without the
    // bootloader, every fourth with the watchdog.
    const bool handler = variant % 2 == 1;
    Written_library library("16F877A", handler ? Lines{"ON_INTERRUPT ISR", "ISR:"} : Lines{});
    EXPECT_TRUE(library.compiled) << library.program.Report();
    EXPECT_EQ(Compile.Hardware_interrupt_flag, handler ? 1 : 0);
    Declare_library_registers();
    Settings.BOOTLOADER = variant % 3 == 0 ? 0 : 1;
    Settings.WATCHDOG = variant % 4 == 0 ? 1 : 0;
    const uint32_t result = library.Write(set);
    const std::string messages = library.Messages();
    if (Only_unbuilt_routines(messages)) {
        unbuilt += names + "needs: " + messages;
        return false;
    }
    EXPECT_EQ(messages, "") << names;
    const Closure_result assembled = Assemble_library(Compile.Library_file_name);
    EXPECT_TRUE(assembled.ran) << names << "\nStart@ " << assembled.start << " end " << assembled.end << " variant " << variant << "\n" << assembled.log;
    EXPECT_EQ(static_cast<int64_t>(result), assembled.taken) << names << "the size taken before the late blocks";
    EXPECT_EQ(static_cast<int64_t>(Library.Library_word_counter), assembled.end)
        << names << "every counted word laid down";
    return true;
}

// A library that pushes Start@ past the first code page: without the
// bootloader form the reset jump must load PCLATH, or it lands in page 0
// (inside a routine) and the start-up never runs. With a short library the
// plain one-word jump stays.
TEST(Library_vectors, AStartPastTheFirstPageIsReachedFromReset) {
    if (!Require_chip_tools()) return;
    // Every built block: far more than one page of routines.
    std::vector<std::string> big;
    for (const auto& flag : Closure_flags())
        if (flag != "Basic_interrupts_used") big.push_back(flag);
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        bool icd;
        Lines expected;
    };
    const Case cases[] = {
        {"a long library", big, false, {"\torg 0", "\tmovlw high Start@", "\tmovwf 10", "\tgoto Start@"}},
        {"a long library with ICD", big, true,
         {"\torg 0", "\tnop", "\tmovlw high Start@", "\tmovwf 10", "\tgoto Start@"}},
        {"a short library", {"Print_required"}, false, {"\torg 0", "\tgoto Start@"}},
    };
    for (const auto& c : cases) {
        Written_library library("16F877A");
        ASSERT_TRUE(library.compiled) << library.program.Report();
        Declare_library_registers();
        Settings.BOOTLOADER = 0;
        Settings.ICD = c.icd ? 1 : 0;
        const uint32_t result = library.Write(c.flags);
        EXPECT_EQ(library.Messages(), "") << c.what;
        EXPECT_EQ(Lines_from(library.lines, "\torg 0", c.expected.size()), c.expected) << c.what;
        const Closure_result assembled = Assemble_library(Compile.Library_file_name);
        EXPECT_TRUE(assembled.ran) << c.what << "\n" << assembled.log;
        EXPECT_EQ(static_cast<int64_t>(result), assembled.taken) << c.what;
        EXPECT_EQ(static_cast<int64_t>(Library.Library_word_counter), assembled.end) << c.what;
        EXPECT_EQ(assembled.start >= 2048, c.flags.size() > 1) << c.what << ": Start@ at " << assembled.start;
    }
}

// Every flag to check: the blocks that are built, and the float equates
// when the float include is there (else `unbuilt` says so).
std::vector<std::string> Closure_check_flags(std::string& unbuilt) {
    std::vector<std::string> flags = Closure_flags();
    if (File_exists(Bin_folder() + "/INC/FL14SC.INC")) {
        for (const char* flag : {"Compare32_eq_required", "Compare32_ge_required", "Compare32_gt_required",
                                 "Float_sub_required", "Float_add_required", "Float_div_required", "Float_mul_required",
                                 "Float_to_int_required", "Byte_to_float_required", "Word_to_float_required",
                                 "Dword_to_float_required"})
            flags.emplace_back(flag);
    } else {
        unbuilt += "the float equates: FL14SC.INC is not part of the compiler yet\n";
    }
    return flags;
}

// True when the flag's library needs a routine that is not built yet (the
// writer alone says so; nothing is assembled).
bool Needs_unbuilt_routine(const std::string& flag) {
    Written_library library("16F877A");
    EXPECT_TRUE(library.compiled) << library.program.Report();
    Declare_library_registers();
    library.Write({flag});
    return Only_unbuilt_routines(library.Messages());
}

// The flags are checked alone in groups, each group a test of its own, so
// that no one test runs for long.
constexpr std::size_t Closure_groups = 8;

class Library_closure_alone : public ::testing::TestWithParam<std::size_t> {};

// Each flag alone: without a handler or bootloader and with the watchdog,
// then with a handler and the bootloader.
TEST_P(Library_closure_alone, EveryBuiltBlockAloneAssemblesAndCountsItsWords) {
    if (!Require_chip_tools()) return;
    std::string unbuilt;
    const std::vector<std::string> flags = Closure_check_flags(unbuilt);
    if (GetParam() == 0) {
        for (const auto& field : Requirement_fields()) {
            const Library_block* block = Find_library_block(field.name);
            if (block != nullptr && block->writer == nullptr)
                unbuilt += std::string(field.name) + ": its routine '" + std::string(block->entry_label) +
                           "' is not part of the compiler yet\n";
        }
    }
    for (std::size_t i = GetParam(); i < flags.size(); i += Closure_groups) {
        bool complete = true;
        for (std::size_t variant = 0; variant < 2 && complete; ++variant)
            complete = Check_closure_14({flags[i]}, variant, unbuilt);
        if (HasFatalFailure()) return;
    }
    Report_unbuilt(unbuilt);
}

INSTANTIATE_TEST_SUITE_P(Groups, Library_closure_alone, ::testing::Range<std::size_t>(0, Closure_groups));

// Random sets of the flags whose routines are all built.
TEST(Library_closure, RandomSetsOfBuiltBlocksAssembleAndCountTheirWords) {
    if (!Require_chip_tools()) return;
    std::string unbuilt;
    std::vector<std::string> closed;
    for (const auto& flag : Closure_check_flags(unbuilt))
        if (!Needs_unbuilt_routine(flag)) closed.push_back(flag);
    std::mt19937 random(20261212);
    for (std::size_t i = 0; i < 8; ++i) {
        std::vector<std::string> set;
        for (const auto& flag : closed)
            if (random() % 2 == 0) set.push_back(flag);
        EXPECT_TRUE(Check_closure_14(set, i, unbuilt)) << "a set of complete flags needs nothing more";
    }
    Report_unbuilt(unbuilt);
}

}  // namespace
}  // namespace quarlo::test
