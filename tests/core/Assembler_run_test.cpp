// Reading gpasm's results: the error count, the code size from the listing
// and its 16-bit correction, and the first line of a successful result file.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver/Assembler_run.h"
#include "driver/Compile_driver.h"
#include "source/Compile_state.h"
#include "support/Device_override.h"
#include "support/Test_support.h"
#include "symbols/Device_file.h"

namespace quarlo::test {
namespace {

struct Error_file_case {
    const char* what;
    const char* text;  // nullptr: no error file
    int expected;
};

TEST(Assembler_run, Counts_error_lines_of_the_error_file) {
    const Error_file_case cases[] = {
        {"no error file", nullptr, 1},
        {"an empty error file", "", 0},
        {"warnings only", "Warning[205] X.ASM 7 : Found directive in column 1. (NOLIST)\n", 0},
        {"one error among warnings",
         "Warning[205] X.ASM 7 : Found directive in column 1. (NOLIST)\nError[113]   X.ASM 9 : Symbol not previously defined: \"Y\"\n",
         2},
        {"a lower-case line is no error", "error[113] X.ASM 9 : text\n", 0},
        {"a line of one character", "E\n", 0},
    };
    for (const auto& c : cases) {
        Temp_folder folder;
        Driver.Error_file_name = folder.file("X.ERR");
        if (c.text != nullptr) folder.write("X.ERR", c.text);
        EXPECT_EQ(Count_assembler_errors(), c.expected) << c.what;
    }
}

struct Listing_case {
    const char* what;
    const char* text;  // nullptr: no listing
    int core;
    int32_t expected;
};

// An error on a line of the assembler file that a source line wrote is
// told on that source line; any other line stands as gpasm wrote it.
TEST(Assembler_run, An_error_on_a_line_a_source_line_wrote_names_that_line) {
    Lists.reset();
    // Lines 1 to 3 of /src/X.ASM: the banner; 4 and 5: line 12 of prog.bas;
    // 6: line 2 of DEFS.BAS.
    Lists.Output_places = {{0, 0, ""}, {3, 12, "prog.bas"}, {5, 2, "DEFS.BAS"}};
    const std::string asm_file = "/src/X.ASM";
    const struct {
        const char* what;
        std::string line;
        std::string expected;  // "" when the line stands as it is
    } cases[] = {
        {"an error on a source line's text", "Error[113]   /src/X.ASM 5 : Symbol not previously defined: \"Y\"",
         "Error at Line [12]\tIn file [prog.bas]\t\t*** Symbol not previously defined: \"Y\" (X.ASM line 5)! ***"},
        {"the first line of a stretch", "Error[113]   /src/X.ASM 4 : Symbol not previously defined: \"Y\"",
         "Error at Line [12]\tIn file [prog.bas]\t\t*** Symbol not previously defined: \"Y\" (X.ASM line 4)! ***"},
        {"an included file's line", "Error[1102]   /src/X.ASM 6 : Parser error: syntax error",
         "Error at Line [2]\tIn file [DEFS.BAS]\t\t*** Parser error: syntax error (X.ASM line 6)! ***"},
        {"a line no source line wrote", "Error[113]   /src/X.ASM 3 : Symbol not previously defined: \"Y\"", ""},
        {"an error of the library file", "Error[113]   /src/X.TNC 5 : Symbol not previously defined: \"Y\"", ""},
        {"another file of the same name's start", "Error[113]   /src/X.ASMX 5 : text", ""},
        {"a warning", "Warning[202] /src/X.ASM 5 : Argument out of range.", ""},
        {"an error without a line", "Error[173]   : source file path exceeds 255 characters", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Located_assembler_error(c.line, asm_file), c.expected.empty() ? c.line : c.expected) << c.what;
    Lists.reset();
}

TEST(Assembler_run, Reads_the_code_size_from_the_listing) {
    const std::string long_line = std::string(240, ' ') + "Program Memory Words Used:     55";
    const Listing_case cases[] = {
        {"no listing", nullptr, 14, 0},
        {"gpasm's words line", "Program Memory Words Used:     7\nProgram Memory Words Free:  1017\n", 14, 7},
        {"any letter case", "program memory words used:  12\n", 12, 12},
        {"the last line counts", "Program Memory Words Used:  3\nProgram Memory Words Used:  9\n", 14, 9},
        {"bytes on the 16-bit core", "Program Memory Bytes Used:    10\n", 18, 10},
        {"the words line is not read on the 16-bit core", "Program Memory Words Used:  7\n", 18, 0},
        {"a line past 249 characters is cut there", long_line.c_str(), 14, 0},
        {"the map's ID, configuration and EEPROM data words are no code",
         "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)\n\n"
         "0000 : XXXXXXXXXXXXXXXX XXXX------------ ---------------- ----------------\n"
         "2000 : XXXX---X-------- ---------------- ---------------- ----------------\n"
         "2100 : XXXXXXXX-------- ---------------- ---------------- ----------------\n\n"
         "Program Memory Words Used:    20\n",
         14, 20},
        // gpasm counts at most the device's words; the map shows the code
        // running on to 0x495A: the program needs 18779 words.
        {"a program past the end of program memory needs every word to its last",
         "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)\n\n"
         "0000 : XXXXXXXXXXXXXXXX XXXXXXXXXXXXXXXX XXXXXXXXXXXXXXXX XXXXXXXXXXXXXXXX\n"
         "4940 : XXXXXXXXXXXXXXXX XXXXXXXXXXX----- ---------------- ----------------\n\n"
         "Program Memory Words Used:  8192\n",
         14, 18779},
        {"the same on the 12-bit core",
         "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)\n\n"
         "0000 : XXXXXXXXXXXXXXXX XXXXXXXXXXXXXXXX XXXXXXXXXXXXXXXX XXXXXXXXXXXXXXXX\n"
         "1000 : XXXX------------ ---------------- ---------------- ----------------\n\n"
         "Program Memory Words Used:  4095\n",
         12, 4100},
    };
    for (const auto& c : cases) {
        Temp_folder folder;
        Compile.Listing_file_name = folder.file("X.LST");
        if (c.text != nullptr) folder.write("X.LST", c.text);
        Compile.Code_size = 1234;
        EXPECT_EQ(Read_listing_code_size(c.core), c.text != nullptr ? 1 : 0) << c.what;
        EXPECT_EQ(Compile.Code_size, c.expected) << c.what;
    }
}

// Code_end: one past the highest program address the memory map marks,
// or that the listing's lines lay code at: code that ran on into the ID,
// configuration or EEPROM data words (which the map leaves out), or past 64
// KB on the 16-bit core (whose map shows the low 16 bits of an address),
// counts; the words of the directives that write those data words do not.
TEST(Assembler_run, Reads_the_end_of_the_placed_code) {
    const std::string map = "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)\n\n";
    const std::string low_map = map + "0000 : XX-------------- ---------------- ---------------- ----------------\n";
    struct End_case {
        const char* what;
        std::string text;
        int core;
        int32_t expected;
    };
    const End_case cases[] = {
        {"no map", "Program Memory Words Used:     7\n", 14, 0},
        {"the 12-bit reset word at the top ends the program memory",
         (map + "0000 : XXXXXXXX-------- ---------------- ---------------- ----------------\n"
                "03C0 : ---------------- ---------------- ---------------- ---------------X\n"),
         12, 0x400},
        {"a table moved to 0x400 past the 16F505's end",
         (map + "03C0 : ---------------- ---------------- ---------------- ---------------X\n"
                "0400 : XXXXXXXXXXXXXXXX XXXXXXXXXXX----- ---------------- ----------------\n"),
         12, 0x41B},
        {"the ID words an __idlocs line placed after the 12-bit program memory",
         ("0400   0001 0002 0003 00012         __idlocs 0x1234\n       0004\n" + map +
          "03C0 : ---------------- ---------------- ---------------- ---------------X\n"
          "0400 : XXXX------------ ---------------- ---------------- ----------------\n"
          "0FC0 : ---------------- ---------------- ---------------- ---------------X\n"),
         12, 0x400},
        {"14-bit ID, configuration and EEPROM data words",
         (map + "0800 : XXXXXXXX-------- ---------------- ---------------- ----------------\n"
                "2000 : XXXX---X-------- ---------------- ---------------- ----------------\n"
                "2100 : XXXXXXXX-------- ---------------- ---------------- ----------------\n"),
         14, 0x808},
        {"16-bit bytes", (map + "8000 : XX-------------- ---------------- ---------------- ----------------\n"),
         18, 0x8002},
        {"16-bit configuration bytes shown after the program at low addresses",
         (map + "7FC0 : ---------------- ---------------- ---------------- --------------XX\n"
                "0000 : -XXX-XX-XXXXXX-- ---------------- ---------------- ----------------\n"),
         18, 0x8000},
        {"14-bit code on the first ID word",
         "1FFF   160A               M         bsf 10,4\n2000   2FFE               M         goto FIN\n" + map +
             "1FC0 : ---------------- ---------------- ---------------- ---------------X\n"
             "2000 : X--------------- ---------------- ---------------- ----------------\n",
         14, 0x2001},
        {"14-bit configuration word and EEPROM data are no code",
         "0000   2805           00017         goto Start@\n0001   0000           00018         nop\n"
         "2007   3F7A           00040         __CONFIG HS_OSC&WDT_OFF\n"
         "2100                  00041         Org 8448\n2100   0001           00042         DE 1\n" +
             low_map,
         14, 2},
        {"a DW on the configuration word is no code",
         "2007   3F72           00013         dw 0x3f72\n" + low_map, 14, 2},
        {"a table's continuation line runs past the end",
         "1FFE   3401 3402      00012         dt 1,2,3,4\n       3403 3404\n" + low_map, 14, 0x2002},
        {"12-bit ID words written by a directive in the first column",
         "0400   0001 0002 0003 00048 __idlocs 0x1234\n       0004\n" + low_map, 12, 2},
        {"12-bit code past a 1K part's end", "0400   0A00           00048         goto 0\n" + low_map, 12, 0x401},
        {"a labelled instruction", "0400   0030           00123 c@pin movwf 16\n" + low_map, 12, 0x401},
        {"16-bit code past 64 KB",
         "01FFFC 0000           00010         nop\n01FFFE 0000           00011         nop\n"
         "020000 EF0C F000          M         goto FIN\n" +
             low_map,
         18, 0x20004},
        {"16-bit EEPROM data and configuration bytes are no code",
         "000000 EF02 F000      00070         goto Start@\nF00000 01             00066         DE 1\n"
         "300001 FA             00015         CONFIG OSC = HS\n" +
             low_map,
         18, 4},
    };
    for (const auto& c : cases) {
        Temp_folder folder;
        Compile.Listing_file_name = folder.file("X.LST");
        folder.write("X.LST", c.text);
        Compile.Code_end = 1234;
        Read_listing_code_size(c.core);
        EXPECT_EQ(Compile.Code_end, c.expected) << c.what;
    }
}

// gpasm lists the words it lays in a part's data EEPROM area as bytes, two
// to a word, at byte addresses counted from the area's start (the 16F877A's
// 256 bytes at 0x2100 stand for its words 0x2100 to 0x217F; the 12F519's 64
// at 0x400 for 0x400 to 0x41F), and goes on at the word after them: the
// code ends on the words themselves, Code_end and Own_code_end alike.
TEST(Assembler_run, Words_listed_as_bytes_in_the_data_EEPROM_area_end_on_their_word) {
    const std::string low_map =
        "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)\n\n"
        "0000 : XX-------------- ---------------- ---------------- ----------------\n";
    struct Eeprom_case {
        const char* what;
        int core;
        int32_t eeprom_bytes;
        int32_t eeprom_address;
        std::string text;
        int32_t expected;
    };
    const Eeprom_case cases[] = {
        {"14-bit code run on two words into the area", 14, 256, 0x2100,
         "20FF   0AA0           00710         Incf _B,F\n2100   A0 0A          00712         Incf _B,F\n"
         "2102   A0 0A          00714         Incf _B,F\n",
         0x2102},
        {"14-bit code run on through the area", 14, 256, 0x2100,
         "21FE   A0 0A          00966         Incf _B,F\n2180   0AA0           00968         Incf _B,F\n"
         "2181   0AA0           00970         Incf _B,F\n",
         0x2182},
        {"a labelled 14-bit instruction in the area", 14, 256, 0x2100,
         "2110   A0 0A          00712 TOP     Incf _B,F\n", 0x2109},
        {"12-bit code through the flash data area", 12, 64, 0x400,
         "03FF   02AA           00262         Incf _B,F\n0400   AA 02          00264         Incf _B,F\n"
         "043E   AA 02          00326         Incf _B,F\n0420   02AA           00328         Incf _B,F\n",
         0x421},
        {"12-bit code ending in the flash data area", 12, 64, 0x400,
         "0400   AA 02          00264         Incf _B,F\n0402   AA 02          00266         Incf _B,F\n",
         0x402},
    };
    auto& device = Device_table_for_test();
    const Device_info saved = device;
    for (const auto& c : cases) {
        device.EEPROM_SIZE = c.eeprom_bytes;
        device.Eeprom_data_address = c.eeprom_address;
        Temp_folder folder;
        Compile.Listing_file_name = folder.file("X.LST");
        Compile.Asm_file_name = folder.file("X.ASM");
        folder.write("X.LST", c.text + low_map);
        Compile.Code_end = 1234;
        Compile.Own_code_end = 1234;
        Read_listing_code_size(c.core);
        EXPECT_EQ(Compile.Code_end, c.expected) << c.what;
        EXPECT_EQ(Compile.Own_code_end, c.expected) << c.what;
    }
    device = saved;
}

// Own_code_end: the highest end of the words the listing lays after the
// assembler file's first LIST line (the library file is included before
// it): not the last line's (an ORG back down follows the highest word), not
// the library's 12-bit reset vector on the last word, not the GOSUB return
// stubs the program's GOSUBs lay at the top (two from 1015 on a part of
// 1024 words), not the configuration word. Without that LIST line every
// line counts.
TEST(Assembler_run, Reads_the_end_of_the_programs_own_code) {
    const std::string listing =
        "                      00001 LIST\n"
        "03FF                  00405         org     1023\n"
        "03FF   0C24           00406         movlw 36\n"
        "0000   0A0C           00407         goto Start@\n"
        "                      00006 LIST\n"
        "03F7   02E8               M         decfsz 8,f\n"
        "03E0   0C05           00034         Movlw 5\n"
        "0FFF   0FEA           00035         __CONFIG 0xFEA\n"
        "0100   0000           00040         nop\n"
        "SYMBOL TABLE\n  LABEL                             VALUE\n\n"
        "G@C                               00000002\n";
    const int32_t saved_end = Device.AVAILABLE_RAM;
    Device_table_for_test().AVAILABLE_RAM = 1024;
    for (const bool marked : {true, false}) {
        Temp_folder folder;
        Compile.Listing_file_name = folder.file("X.LST");
        Compile.Asm_file_name = folder.file("X.ASM");
        folder.write("X.LST", listing);
        folder.write("X.ASM", std::string(";banner\r\nNOLIST\r\n\r\n\t#include \"X.TNC\" \r\n\r\n") +
                                  (marked ? "LIST\r\n" : "") + "\tnop\r\n");
        Compile.Own_code_end = 1234;
        Read_listing_code_size(12);
        EXPECT_EQ(Compile.Own_code_end, marked ? 0x3E1 : 0x400) << (marked ? "after LIST" : "no LIST line");
    }
    Device_table_for_test().AVAILABLE_RAM = saved_end;
}

// The symbol table: names in upper case with their values; the page heads
// and column heads are no symbols.
TEST(Assembler_run, Reads_the_symbol_table) {
    Temp_folder folder;
    Compile.Listing_file_name = folder.file("X.LST");
    folder.write("X.LST",
                 "0010                  00033 jp@lb2\n"
                 "SYMBOL TABLE\n  LABEL                             VALUE\n\n"
                 "L1                                0000084F\n"
                 "gpasm-1.4.0 #1107 (Jan  1 2021)        X.ASM   12-14-2026  06:42:05        PAGE  9\n"
                 "jp@lb2                            00000010\n\n"
                 "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)\n"
                 "0000 : XXXXXXXX-------- ---------------- ---------------- ----------------\n");
    const std::map<std::string, uint32_t> expected = {{"L1", 0x84F}, {"JP@LB2", 0x10}};
    EXPECT_EQ(Read_listing_symbols(), expected);
    Compile.Listing_file_name = folder.file("NONE.LST");
    EXPECT_TRUE(Read_listing_symbols().empty());
}

TEST(Assembler_run, The_16_bit_size_leaves_out_eeprom_data_and_never_goes_below_0) {
    struct Case {
        int core;
        int32_t listed;
        int32_t eeprom_bytes;
        int32_t expected;
    } cases[] = {
        {18, 10, 6, 4},   // 2 NOPs and 6 EEPROM bytes: gpasm lists 10 bytes
        {18, 10, 0, 10},
        {18, 4, 6, 0},    // never below 0
        {14, 10, 6, 10},  // gpasm does not count EEPROM data as words
    };
    for (const auto& c : cases) {
        Temp_folder folder;
        Compile.Listing_file_name = folder.file("X.LST");
        folder.write("X.LST", std::string("Program Memory ") + (c.core == 18 ? "Bytes" : "Words") +
                                  " Used:  " + std::to_string(c.listed) + "\n");
        Adjust_code_size(c.core, c.eeprom_bytes);
        EXPECT_EQ(Compile.Code_size, c.expected)
            << "core " << c.core << ", " << c.listed << " listed, " << c.eeprom_bytes << " EEPROM bytes";
    }
}

TEST(Assembler_run, First_line_of_a_successful_result_file) {
    EXPECT_EQ(Success_first_line("16F84", 10, 3), "16F84,10,3,");
    EXPECT_EQ(Success_first_line("16C765_USB", 100, 20), "16C765,100,20,");
    EXPECT_EQ(Success_first_line("16C745_USB", 0, 0), "16C745,0,0,");
    EXPECT_EQ(Success_first_line("18F452", 4, 1), "18F452,4,1,");
}

TEST(Assembler_run, Argument_vector_per_core) {
    std::vector<std::string> expected14 = {"gpasm", "-i", "-k", "-a", "inhx8m", "-w", "2", "-r", "dec", "/a b/x;y.ASM"};
    EXPECT_EQ(Assembler_arguments("/a b/x;y.ASM", 14), expected14);
    EXPECT_EQ(Assembler_arguments("X.ASM", 12)[4], "inhx8m");
    EXPECT_EQ(Assembler_arguments("X.ASM", 18)[4], "inhx32");
}

}  // namespace
}  // namespace quarlo::test
