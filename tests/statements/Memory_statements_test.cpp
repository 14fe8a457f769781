// Program memory, data EEPROM and the A/D converter on the chip: EWRITE then
// EREAD round trips with the simulated EEPROM's contents, CWRITE then CREAD
// round trips in program memory, ADIN of voltages on analogue pins; and the
// statements' messages and refusals.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

// The data EEPROM bytes from gpsim's "dump e" output: "0000:  78 56 ..." lines.
std::vector<int> Dumped_eeprom_bytes(const std::string& dump) {
    std::vector<int> bytes;
    static const std::regex line(R"(^([0-9a-f]{4}):\s+((?:[0-9a-f]{2}\s+){16}))", std::regex::icase);
    std::size_t start = 0;
    while (start < dump.size()) {
        std::size_t end = dump.find('\n', start);
        if (end == std::string::npos) end = dump.size();
        const std::string text = dump.substr(start, end - start);
        start = end + 1;
        std::smatch m;
        if (!std::regex_search(text, m, line)) continue;
        const std::size_t address = std::stoul(m[1].str(), nullptr, 16);
        if (address != bytes.size()) continue;  // the RAM dump comes first and is skipped
        for (std::size_t i = 0; i < 16; ++i) bytes.push_back(std::stoi(m[2].str().substr(i * 3, 2), nullptr, 16));
    }
    return bytes;
}

Simulation Run_with(const Chip_program& program, const std::string& device, std::vector<std::string> setup,
                    std::vector<std::string> extra, uint64_t cycles = 400000) {
    Simulation_options options = Simulation_options::For(device, "DONE", cycles);
    options.setup_commands = std::move(setup);
    options.extra_commands = std::move(extra);
    return Simulate_file(Compile_fixture::Output(program.source, ".cod"), options);
}

struct Eeprom_value {
    const char* what;
    const char* variable;  // read back with EREAD
    int size;
    int address;           // where it lies in the EEPROM, lowest byte first
    uint32_t value;
};

struct Eeprom_case {
    const char* device;
    std::vector<std::string> program;
    std::vector<Eeprom_value> values;
};

// The address past the end of the EEPROM: the part's size minus one masks
// it, so on a part of 128 bytes (16F628A: EEADR in bank 1; 12F675) a WORD
// written at 127 puts its high byte on address 0 and reads back whole, a
// write at run-time address 129 lands on 1, and reads at run-time addresses
// 128 and 255 read addresses 0 and 127. On the 16F877A (256 bytes) the same
// program reaches 128, 129 and 255 themselves (gpsim's EEPROM starts at 0).
Eeprom_case Wrap_case(const char* device) {
    const bool small = std::string(device) != "16F877A";
    return {device,
            {std::string("DEVICE ") + device, "DIM W1 AS WORD", "DIM RW AS WORD", "DIM A AS BYTE", "DIM R0 AS BYTE",
             "DIM R1 AS BYTE", "DIM R2 AS BYTE", "W1 = $1234", "EWRITE 127, [W1]", "A = 129", "EWRITE A, [$55]",
             "RW = EREAD 127", "A = 128", "R0 = EREAD A", "A = 255", "R1 = EREAD A", "A = 129", "R2 = EREAD A",
             "DONE:", "GOTO DONE"},
            {{"a WORD at address 127", "RW", 2, 127, 0x1234},
             {"run-time read address 128", "R0", 1, small ? 0 : 128, 0x12},
             {"run-time read address 255", "R1", 1, small ? 127 : 255, small ? 0x34u : 0u},
             {"run-time write and read address 129", "R2", 1, small ? 1 : 129, 0x55}}};
}

const Eeprom_case Eeprom_cases[] = {
    {"16F877A",
     {"DEVICE 16F877A", "DIM B1 AS BYTE", "DIM W1 AS WORD", "DIM D1 AS DWORD", "DIM B2 AS BYTE", "DIM W2 AS WORD",
      "DIM RB AS BYTE", "DIM RW AS WORD", "DIM RDW AS DWORD", "DIM RL AS BYTE", "DIM RC AS WORD", "DIM RK AS DWORD",
      "DIM RT AS WORD", "DIM RX AS WORD", "DIM RE AS BYTE",
      "B1 = 201", "W1 = $BEEF", "D1 = $12345678", "B2 = 99", "W2 = $CAFE",
      "EWRITE 0, [B1]",                        // the first byte
      "EWRITE 10, [W1, D1]",                   // two items: the address steps between them
      "EWRITE 254, [B2]",
      "EWRITE 100, [300, \"Ok\", 70000]",      // constants and text, lowest byte first
      "EWRITE B1 - 1, [W2 + 1]",               // an expression as address and as item
      "RB = EREAD 0", "RW = EREAD 10", "RDW = EREAD 12", "RL = EREAD 254", "RC = EREAD 100",
      "RT = EREAD 102", "RK = EREAD 104", "RX = EREAD 200", "RE = EREAD RB - 1",
      "DONE:", "GOTO DONE"},
     {{"a BYTE at the first address", "RB", 1, 0, 201},
      {"a WORD", "RW", 2, 10, 0xBEEF},
      {"a DWORD after it", "RDW", 4, 12, 0x12345678},
      {"a BYTE near the end", "RL", 1, 254, 99},
      {"a constant of two bytes", "RC", 2, 100, 300},
      {"two characters", "RT", 2, 102, 'O' | ('k' << 8)},
      {"a constant of four bytes", "RK", 4, 104, 70000},
      {"an expression at a computed address", "RX", 2, 200, 0xCAFF},
      {"a computed read address", "RE", 1, 200, 0xFF}}},
    // EEADR in bank 1: the routines' other register layout.
    {"16F628A",
     {"DEVICE 16F628A", "DIM W1 AS WORD", "DIM D1 AS DWORD", "DIM RW AS WORD", "DIM RDW AS DWORD", "DIM RB AS BYTE",
      "W1 = 4660", "D1 = 3000000000",
      "EWRITE 0, [W1]", "EWRITE 123, [D1]", "EWRITE 127, [7]",
      "RW = EREAD 0", "RDW = EREAD 123", "RB = EREAD 127", "DONE:", "GOTO DONE"},
     {{"a WORD at the first address", "RW", 2, 0, 4660},
      {"a DWORD up to the last address but one", "RDW", 4, 123, 3000000000u},
      {"a BYTE at the last address", "RB", 1, 127, 7}}},
    // EEADR in bank 2 on a part whose EECON1 has no EEPGD bit.
    {"16F687",
     {"DEVICE 16F687", "DIM W1 AS WORD", "DIM RW AS WORD", "DIM RB AS BYTE", "W1 = $A5C3", "EWRITE 40, [W1, 9]",
      "RW = EREAD 40", "RB = EREAD 42", "DONE:", "GOTO DONE"},
     {{"a WORD", "RW", 2, 40, 0xA5C3}, {"a BYTE after it", "RB", 1, 42, 9}}},
    Wrap_case("16F628A"),
    Wrap_case("12F675"),
    Wrap_case("16F877A"),
};

TEST(Eeprom_on_chip, WritesLieInTheEepromAndReadBack) {
    if (!Require_chip_tools()) return;
    for (const auto& c : Eeprom_cases) {
        SCOPED_TRACE(c.device);
        Chip_program program;
        ASSERT_TRUE(program.Compile(c.program)) << program.Report();
        const Simulation sim = Run_with(program, c.device, {}, {"dump e"}, 1000000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        const std::vector<int> eeprom = Dumped_eeprom_bytes(sim.extra_output);
        ASSERT_GE(eeprom.size(), 128u) << sim.extra_output;
        for (const auto& v : c.values) {
            EXPECT_EQ(sim.value(v.variable, v.size), static_cast<int64_t>(v.value)) << v.what;
            // A value across the end goes on at address 0.
            for (int i = 0; i < v.size; ++i)
                EXPECT_EQ(eeprom[static_cast<std::size_t>(v.address + i) % eeprom.size()],
                          static_cast<int>((v.value >> (8 * i)) & 255))
                    << v.what << ", byte " << i;
        }
    }
}

// A WORD written across the end of the EEPROM wraps to its first byte, and
// EREAD wraps with it, so the value reads back whole.
TEST(Eeprom_on_chip, AValueAcrossTheLastAddressWrapsTheSameWayBothWays) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM RW AS WORD", "EWRITE 255, [$A55A]", "RW = EREAD 255",
                                 "DONE:", "GOTO DONE"}))
        << program.Report();
    const Simulation sim = Run_with(program, "16F877A", {}, {"dump e"});
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    const std::vector<int> eeprom = Dumped_eeprom_bytes(sim.extra_output);
    ASSERT_EQ(eeprom.size(), 256u);
    EXPECT_EQ(eeprom[255], 0x5A);
    EXPECT_EQ(eeprom[0], 0xA5);
    EXPECT_EQ(sim.value("RW", 2), 0xA55A);
}

// CREAD leaves its high address byte in EEADRH; EWRITE and EREAD after it
// still reach the data EEPROM's own address (the write ends, the bytes read
// back), on both parts whose EEPROM registers lie in bank 2.
TEST(Eeprom_on_chip, WritesAndReadsAfterCreadReachTheEeprom) {
    if (!Require_chip_tools()) return;
    for (const std::string device : {"16F877A", "16F88"}) {
        SCOPED_TRACE(device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + device, "DIM CV AS WORD", "DIM EB AS BYTE", "DIM EW AS WORD",
                                     "CV = CREAD $1000", "EWRITE 5, [77]", "EB = EREAD 5", "CV = CREAD $0FFF",
                                     "EWRITE 20, [$1234]", "EW = EREAD 20", "DONE:", "GOTO DONE"}))
            << program.Report();
        const Simulation sim = Run_with(program, device, {}, {});
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        EXPECT_EQ(sim.value("EB", 1), 77);
        EXPECT_EQ(sim.value("EW", 2), 0x1234);
    }
}

// An interrupt between the two EECON2 writes and WR loses the write: the
// 14-bit EWRITE and CWRITE routines keep GIE in the carry, clear it for the
// unlock sequence and set it again when it was set. In the text: GIE cleared
// before the 85/170 writes, given back after WR (for CWRITE after the two
// cycles the program-memory write takes). On the chip: the writes land
// with GIE on and with it off, and each leaves GIE as it found it.
TEST(Eeprom_on_chip, TheUnlockSequenceRunsWithInterruptsOffAndGivesGieBack) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({"DEVICE 16F877A", "DIM G1 AS BYTE", "DIM G2 AS BYTE", "DIM G3 AS BYTE",
                                 "DIM G4 AS BYTE", "DIM EB AS BYTE", "DIM EC AS BYTE", "DIM CV AS WORD",
                                 "DIM CW AS WORD", "INTCON.7 = 1", "EWRITE 5, [77]", "G1 = INTCON & 128",
                                 "CWRITE $1000, [1234]", "G2 = INTCON & 128", "INTCON.7 = 0", "EWRITE 6, [78]",
                                 "G3 = INTCON & 128", "CWRITE $1001, [4321]", "G4 = INTCON & 128", "EB = EREAD 5",
                                 "EC = EREAD 6", "CV = CREAD $1000", "CW = CREAD $1001", "DONE:", "GOTO DONE"}))
        << program.Report();
    const std::string library = program.Library();
    const std::string unlock = "\tbcf 3,0\r\n\tbtfsc 11,7\r\n\tbsf 3,0\r\n\tbcf 11,7\r\n\tmovlw 85\r\n\tmovwf 397\r\n"
                               "\tmovlw 170\r\n\tmovwf 397\r\n\tbsf 396,WR\r\n";
    const std::string give_back = "\tbtfsc 3,0\r\n\tbsf 11,7\r\n";
    const std::size_t ee_wr = library.find("\nee_wr@w\r\n"), c_write = library.find("\nc@write\r\n");
    ASSERT_TRUE(ee_wr != std::string::npos && c_write != std::string::npos) << library;
    const std::string ee_block = library.substr(ee_wr, library.find("goto i@nt", ee_wr) - ee_wr);
    const std::string c_block = library.substr(c_write, library.find("goto i@nt", c_write) - c_write);
    EXPECT_NE(ee_block.find(unlock + give_back), std::string::npos) << ee_block;
    EXPECT_NE(c_block.find(unlock + "\tnop\r\n\tnop\r\n" + give_back), std::string::npos) << c_block;

    const Simulation sim = Run_with(program, "16F877A", {}, {});
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.byte("G1"), 128) << "EWRITE gives GIE back set";
    EXPECT_EQ(sim.byte("G2"), 128) << "CWRITE gives GIE back set";
    EXPECT_EQ(sim.byte("G3"), 0) << "EWRITE leaves GIE clear";
    EXPECT_EQ(sim.byte("G4"), 0) << "CWRITE leaves GIE clear";
    EXPECT_EQ(sim.byte("EB"), 77);
    EXPECT_EQ(sim.byte("EC"), 78);
    EXPECT_EQ(sim.value("CV", 2), 1234);
    EXPECT_EQ(sim.value("CW", 2), 4321);
}

TEST(Code_memory_on_chip, WordsWrittenWithCwriteReadBackWithCread) {
    if (!Require_chip_tools()) return;
    Chip_program program;
    ASSERT_TRUE(program.Compile({
        "DEVICE 16F877A", "DIM B AS BYTE", "DIM W AS WORD", "DIM D AS DWORD", "DIM A AS WORD",
        "DIM R1 AS WORD", "DIM R2 AS WORD", "DIM R3 AS WORD", "DIM R4 AS DWORD", "DIM R5 AS DWORD",
        "DIM R6 AS WORD", "DIM R7 AS BYTE",
        "B = 86", "W = $1ABC", "D = $00120034", "A = $1000",
        // 1000 (a constant word), B (a byte: its word's upper bits cleared),
        // W, D (two words), 70000 (two words: 4464 and 1), a text.
        "CWRITE A, [1000, B, W, D, 70000, \"Hi\"]",
        "CWRITE $1010, [$3FFF, 200]",
        "R1 = CREAD $1000", "R2 = CREAD A + 1", "R3 = CREAD $1002", "R4 = CREAD $1003",
        "R5 = CREAD $1005", "R6 = CREAD $1007", "R7 = CREAD $1011",
        "DONE:", "GOTO DONE"}))
        << program.Report();
    const Simulation sim = Run_with(program, "16F877A", {}, {});
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    EXPECT_EQ(sim.value("R1", 2), 1000);
    EXPECT_EQ(sim.value("R2", 2), 86);
    EXPECT_EQ(sim.value("R3", 2), 0x1ABC);
    EXPECT_EQ(sim.value("R4", 4), 0x00120034);
    EXPECT_EQ(sim.value("R5", 4), (1 << 16) | 4464);
    EXPECT_EQ(sim.value("R6", 2), 'H');
    EXPECT_EQ(sim.value("R7", 1), 200);
}

// Voltages on AN0..AN2 through gpsim's pull-up modules; Vdd is 5 V.
TEST(Adin_on_chip, ConversionsGiveTheConvertersResult) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> voltages = {
        "module library libgpsim_modules",
        "module load pullup v0", "module load pullup v1", "module load pullup v2",
        "v0.voltage = 2.5", "v1.voltage = 1.25", "v2.voltage = 5.0",
        "node n0", "node n1", "node n2",
        "attach n0 v0.pin porta0", "attach n1 v1.pin porta1", "attach n2 v2.pin porta2",
    };
    struct Result { const char* variable; int size; int64_t value; };
    struct Adin_case {
        const char* what;
        std::vector<std::string> program;
        std::vector<Result> results;
    };
    const Adin_case cases[] = {
        {"10 bits, right justified",
         {"DEVICE 16F877A", "DECLARE ADIN_STIME 0", "DIM W0 AS WORD", "DIM W1 AS WORD", "DIM D2 AS DWORD",
          "DIM B0 AS BYTE", "DIM CH AS BYTE", "ADCON1 = %10000000", "TRISA = 255", "CH = 1",
          "ADIN 0, W0", "W1 = ADIN CH", "D2 = ADIN CH + 1", "B0 = ADIN 0", "DONE:", "GOTO DONE"},
         {{"W0", 2, 511}, {"W1", 2, 256}, {"D2", 4, 1023}, {"B0", 1, 511 & 255}}},
        {"8 bits, left justified",
         {"DEVICE 16F877A", "DECLARE ADIN_STIME 0", "DECLARE ADIN_RES 8", "DIM W0 AS WORD", "DIM W1 AS WORD",
          "ADCON1 = %00000000", "TRISA = 255", "ADIN 0, W0", "W1 = ADIN 1", "DONE:", "GOTO DONE"},
         {{"W0", 2, 127}, {"W1", 2, 64}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chip_program program;
        ASSERT_TRUE(program.Compile(c.program)) << program.Report();
        const Simulation sim = Run_with(program, "16F877A", voltages, {});
        ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
        for (const auto& r : c.results) EXPECT_EQ(sim.value(r.variable, r.size), r.value) << r.variable;
    }
}

// ---- Messages and refusals ------------------------------------------------------------

struct Memory_message_case {
    const char* what;
    std::vector<std::string> program;
    const char* message;  // a line of the result file contains it
};

TEST(Memory_statements, RefuseWhatTheDeviceCannotDo) {
    const Memory_message_case cases[] = {
        {"EREAD without EEPROM", {"DEVICE 16F73", "DIM B AS BYTE", "B = EREAD 0"}, "No Eeprom Memory on this Device"},
        {"EWRITE without EEPROM", {"DEVICE 16F54", "EWRITE 0, [1]"}, "EWRITE not supported with 12-bit core devices"},
        {"EREAD on a 12-bit device without EEPROM", {"DEVICE 16F54", "DIM B AS BYTE", "B = EREAD 0"},
         "No Eeprom Memory on this Device"},
        {"CREAD without self-write", {"DEVICE 16F628A", "DIM W AS WORD", "W = CREAD 0"},
         "Device not compatible with CREAD"},
        {"CWRITE without self-write", {"DEVICE 16F628A", "CWRITE 0, [1]"}, "Device not compatible with CWRITE"},
        {"CERASE off the 16-bit core", {"DEVICE 16F877A", "CERASE 0"}, "CERASE only supported with 18 series devices"},
        {"CWRITE on a 16-bit part whose registers have no EECON1", {"DEVICE 18F2410", "CWRITE 0, [1]"},
         "Device not compatible with CWRITE"},
        {"CERASE on a 16-bit part whose registers have no EECON1", {"DEVICE 18F2410", "CERASE 0"},
         "Device not compatible with CWRITE"},
        {"ADIN without a converter", {"DEVICE 16F628A", "DIM B AS BYTE", "ADIN 0, B"}, "No A/D Converter on this Device"},
        {"a 14-bit word too wide", {"DEVICE 16F877A", "CWRITE 0, [1073741824]"},
         "Value cannot be seperated into two 14-bit words"},
        {"a label as EREAD address", {"DEVICE 16F877A", "DIM B AS BYTE", "HERE:", "B = EREAD HERE"},
         "Label names not supported as EREAD address"},
        {"a label as EWRITE address", {"DEVICE 16F877A", "HERE:", "EWRITE HERE, [1]"},
         "Label names not allowed as EWRITE address"},
        {"no item", {"DEVICE 16F877A", "EWRITE 0, [ ]"}, "Value Expected"},
        {"no closing bracket", {"DEVICE 16F877A", "EWRITE 0, [1, 2"}, "]"},
        {"text after the list", {"DEVICE 16F877A", "EWRITE 0, [1] 2"}, "Unrecognised character"},
        {"ADIN without its variable", {"DEVICE 16F877A", "ADIN 0"}, "Error at Line [2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chip_program program;
        EXPECT_FALSE(program.Compile(c.program));
        const std::string report = program.Report();
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
    }
}

// The lines stand in the text in this order, each a whole line.
void Expect_whole_lines_in_order(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const auto& line : lines) {
        const std::size_t found = text.find(line + "\r\n", at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
        at = found + line.size();
    }
}

// The lines the statements write where the call sites fix them.
TEST(Memory_statements, CallSitesPassWhatTheRoutinesTake) {
    struct Text_case {
        const char* what;
        std::vector<std::string> program;
        std::vector<std::string> lines;  // in this order in the .ASM
    };
    const Text_case cases[] = {
        {"EWRITE steps the address between items, not after the last",
         {"DEVICE 16F84A", "DIM X AS BYTE", "EWRITE 5, [X, 300]"},
         {"\tMovlw 5", "\tMovwf EEADR", "\tMovfw _X", "\tCall Ee_wr", "\tIncf EEADR,F", "\tMovlw 44",
          "\tCall EE_WR", "\tIncf EEADR,F", "\tMovlw 1", "\tCall Ee_wr", "\tEND"}},
        {"EREAD into a WORD reads the next address for the high byte",
         {"DEVICE 16F84A", "DIM WV AS WORD", "WV = EREAD 5"},
         {"\tMovlw 5", "\tCall Ee_rd", "\tMovwf WV", "\tIncf EEADR,W", "\tCall EE_RD", "\tMovwf WVH"}},
        {"a quote and a backslash are written as the assembler reads them",
         {"DEVICE 16F877A", "CWRITE 0, [\"A'\\\"]"},
         {"\tMovlw 'A'", "\tMovlw '\\''", "\tMovlw '\\\\'"}},
        {"a word address on the 16-bit core: each further byte steps the whole word, as EWRITE does",
         {"DEVICE 18F4620", "DIM WV AS WORD", "WV = EREAD 300", "EWRITE 300, [WV]"},
         {"\tMovlw 1", "\tMovwf EEADRH", "\tMovlw 44", "\tMovwf EEADR", "\tF@Call Ee_rd@w", "\tMovwf WV",
          "\tIncf EEADR,F", "\tSkpnz", "\tIncf EEADRH,F", "\tF@Call Ee_rd@w", "\tMovwf WVH",
          "\tF@Call EE_WR@w", "\tIncf EEADR,F", "\tSkpnz", "\tIncf EEADRH,F", "\tF@Call Ee_wr@w"}},
        {"a byte address on a part with EEADRH clears what a word address left in EEADRH",
         {"DEVICE 18F4620", "DIM B AS BYTE", "EWRITE 300, [1]", "B = EREAD 5", "EWRITE B, [2]"},
         {"\tF@Call Ee_wr@w", "\tMovlw 5", "\tClrf EEADRH", "\tF@Call Ee_rd", "\tMovwf _B", "\tMovff _B,EEADR",
          "\tClrf EEADRH", "\tMovlw 2", "\tF@Call Ee_wr"}},
        {"CWRITE on the 16-bit core writes byte by byte; CERASE of a label",
         {"DEVICE 18F4620", "CERASE HERE", "HERE:", "CWRITE 256, [1000]"},
         {"\tMovlw high HERE", "\tMovwf TBLPTRH", "\tMovlw low HERE", "\tF@Call C@erase", "\tMovlw 1",
          "\tMovwf TBLPTRLH", "\tClrf TBLPTRL", "\tMovlw 232", "\tF@Call c@write", "\tMovlw 3",
          "\tF@Call c@write"}},
        {"ADIN of a 10-bit converter into a WORD copies the high byte",
         {"DEVICE 16F877A", "DECLARE ADIN_STIME 0", "DIM W0 AS WORD", "ADIN 0, W0"},
         {"\tClrw", "\tF@Call rd@ad", "\tMovwf W0", "\tMovfw PP7H", "\tMovwf W0H"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chip_program program;
        program.Compile(c.program);
        Expect_whole_lines_in_order(program.Asm(), c.lines);
    }
}

// The parts of less than 256 bytes without a simulator model: ee_rd masks
// the address in W with the size minus one, ee_wr masks EEADR (16F84A: 64
// bytes, EEADR in bank 0; 18F1230: 128 bytes on the 16-bit core); a part of
// 256 bytes has neither.
TEST(Memory_statements, TheEepromRoutinesKeepTheAddressInsideASmallEeprom) {
    struct Mask_case {
        const char* device;
        std::vector<std::string> lines;  // in the library, in this order
        const char* absent;              // a line the library has not
    };
    const Mask_case cases[] = {
        {"16F84A", {"ee_rd", "\tandlw 63", "\tmovwf 9", "ee_wr@w", "\tmovwf 8", "\tmovlw 63", "\tandwf 9,f"}, ""},
        {"18F1230", {"ee_rd andlw 127", "\tmovwf EEADR", "ee_wr@w movwf EEDATA", "\tmovlw 127", "\tandwf EEADR,f"},
         ""},
        {"16F877A", {"ee_rd"}, "\tandlw 255"},
        {"18F452", {"ee_rd movwf EEADR"}, "\tandwf EEADR,f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({std::string("DEVICE ") + c.device, "DIM B AS BYTE", "B = EREAD 5", "EWRITE B, [B]"}))
            << program.Report();
        const std::string text = program.Library();
        Expect_whole_lines_in_order(text, c.lines);
        if (*c.absent != 0) {
            EXPECT_EQ(text.find(std::string(c.absent) + "\r\n"), std::string::npos) << c.absent;
        }
    }
}

// The A/D routine's three register layouts, chosen by the device's registers.
TEST(Memory_statements, TheAdRoutineFollowsTheDevicesRegisters) {
    struct Layout_case {
        const char* device;
        std::vector<std::string> lines;  // in the library, in this order
    };
    const Layout_case cases[] = {
        {"16F877A", {"rd@ad", "\trlf 34,w", "\tandlw 56", "\tiorlw 193", "\tcall dl@us", "\tbsf 31,GO_DONE"}},
        {"12F675", {"rd@ad", "\tandlw 3", "\tandlw 143", "\tiorlw 48", "\tandlw 243"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        Chip_program program;
        program.Compile({std::string("DEVICE ") + c.device, "DIM B AS BYTE", "ADIN 0, B"});
        const std::string text = program.Library();
        std::size_t at = 0;
        for (const auto& line : c.lines) {
            const std::size_t found = text.find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
            at = found + line.size();
        }
    }
}

}  // namespace
}  // namespace quarlo::test
