// Routines of the 16-bit library that the line translation once carried
// wrong, run whole on the chip (quarlo_cc, gpasm, gpsim):
//   - BIN2BCD and BCD2BIN after indexed access to a high bank: the BCD loop
//     loads all of FSR0, so the digits are right and an array in the top
//     banks (bank 15 on the 18F26K22) keeps its bytes;
//   - DIV32 after a multiplication with every divisor form: the high and low
//     words change places and the division starts past its clearing lines;
//   - HSERIN's time-out lasts the milliseconds it names;
//   - a program carries only the routines its code and theirs call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// Fillers that put HIGHA (120 bytes of $55) at the top of the part's RAM.
Lines High_array_fillers(const std::string& device) {
    const int pads = device == "18F26K22" ? 14 : 5;
    Lines lines;
    for (int i = 0; i < pads; ++i) lines.push_back("DIM PAD" + std::to_string(i) + "[250] AS BYTE");
    if (device == "18F26K22") lines.push_back("DIM PADL[216] AS BYTE");
    return lines;
}

TEST(Library_faults_16, BcdLoopsLeaveAHighBankArrayAlone) {
    if (!Require_chip_tools()) return;
    for (const std::string device : {"18F452", "18F26K22"}) {
        Lines lines = {"DIM D1 AS DWORD", "DIM SD AS DWORD", "DIM BCDA[5] AS BYTE", "DIM I AS BYTE"};
        const Lines fillers = High_array_fillers(device);
        lines.insert(lines.end(), fillers.begin(), fillers.end());
        lines.insert(lines.end(), {"DIM HIGHA[120] AS BYTE", "FOR I = 0 TO 119 : HIGHA[I] = $55 : NEXT",
                                   "D1 = 123456789", "BIN2BCD D1, BCDA", "BCD2BIN BCDA, SD"});
        std::string failure;
        const Simulation sim = Run_at_crystal(device, 16, lines, {}, 2000000, &failure);
        ASSERT_TRUE(sim.ok()) << device << failure;
        const auto high = sim.address("HIGHA");
        ASSERT_TRUE(high.has_value()) << device;
        EXPECT_GT(*high + 120, device == "18F26K22" ? 0xE00 : 0x500) << device << ": the array is not high";
        int changed = 0;
        for (int i = 0; i < 120; ++i) changed += sim.at(static_cast<int>(*high) + i) != 0x55 ? 1 : 0;
        EXPECT_EQ(changed, 0) << device;
        const int digits[5] = {0x01, 0x23, 0x45, 0x67, 0x89};
        const auto bcd = sim.address("BCDA");
        ASSERT_TRUE(bcd.has_value()) << device;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(sim.at(static_cast<int>(*bcd) + i), digits[i]) << device << " byte " << i;
        EXPECT_EQ(sim.value("SD", 4), 123456789) << device;
    }
}

TEST(Library_faults_16, Div32AfterAMultiplicationInEveryForm) {
    if (!Require_chip_tools()) return;
    // 300 x 400 = 120000.
    const Lines lines = {"DIM A AS WORD",   "DIM B AS WORD",   "DIM X AS WORD",    "DIM C AS WORD",
                         "DIM CB AS BYTE",  "DIM R1 AS WORD",  "DIM R2 AS WORD",   "DIM R3 AS WORD",
                         "DIM R4 AS WORD",  "DIM R5 AS WORD",  "DIM R6 AS WORD",   "A = 300",
                         "B = 400",         "C = 1000",        "CB = 7",           "X = A * B",
                         "R1 = DIV32 7",    "X = A * B",       "R2 = DIV32 1000",  "X = A * B",
                         "R3 = DIV32 C",    "X = A * B",       "R4 = DIV32 1008",  "X = A * B",
                         "R5 = DIV32 CB",   "X = A * B",       "C = 1007",         "R6 = DIV32 C + 1"};
    std::string failure;
    const Simulation sim = Run_at_crystal("18F452", 20, lines, {}, 2000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    EXPECT_EQ(sim.value("R1", 2), 17142);
    EXPECT_EQ(sim.value("R2", 2), 120);
    EXPECT_EQ(sim.value("R3", 2), 120);
    EXPECT_EQ(sim.value("R4", 2), 119);
    EXPECT_EQ(sim.value("R5", 2), 17142);
    EXPECT_EQ(sim.value("R6", 2), 119);
}

// HSERIN with no byte coming times out after the milliseconds it names,
// within 0.5 % (Timer 1 counts the instruction cycles of the statement).
TEST(Library_faults_16, HserinTimeOutIsExact) {
    if (!Require_chip_tools()) return;
    struct Case {
        int xtal;
        int ms;
    };
    // Timer 1 counts to 65535: at most 65 ms at 4 MHz, 6 ms at 40 MHz.
    for (const Case c : {Case{4, 5}, Case{4, 50}, Case{20, 2}, Case{40, 1}, Case{10, 6}}) {
        const Lines lines = {"DECLARE HSERIAL_BAUD 9600", "DIM B AS BYTE", "DIM TL AS BYTE", "DIM TH AS BYTE",
                             "TMR1H = 0 : TMR1L = 0 : T1CON = 1",
                             "HSERIN " + std::to_string(c.ms) + ", TLAB, [B]", "TLAB:", "T1CON = 0",
                             "TL = TMR1L : TH = TMR1H"};
        std::string failure;
        const Simulation sim = Run_at_crystal("18F452", c.xtal, lines, {}, 2000000, &failure);
        ASSERT_TRUE(sim.ok()) << failure;
        const double cycles = sim.byte("TL") + 256.0 * sim.byte("TH");
        const double wanted = 250.0 * c.xtal * c.ms;
        EXPECT_NEAR(cycles, wanted, wanted * 0.005) << c.xtal << " MHz, " << c.ms << " ms";
    }
}

// The program memory a compiled program uses (the result file's second
// field), -1 when the compile failed.
int Code_bytes(const Lines& lines, std::string* library, std::string* report) {
    Chip_program program;
    const bool compiled = program.Compile(lines);
    *library = program.Library();
    *report = program.Report();
    const Lines result = program.Result();
    if (!compiled || result.empty()) return -1;
    const std::string& first = result[0];
    const std::size_t comma = first.find(',');
    return comma == std::string::npos ? -1 : std::atoi(first.c_str() + comma + 1);
}

// Whole programs on the 18F452 carry the routines they call and no more:
// the bundled blink, a blink that waits with DELAYMS, serial output and
// string output (each assembles: the compile runs gpasm).
TEST(Library_faults_16, ProgramsCarryOnlyTheRoutinesTheyCall) {
    if (!Require_chip_tools()) return;
    Lines blink;
    std::istringstream example(Read_file(Source_folder() + "/examples/blink.bas"));
    for (std::string line; std::getline(example, line);)
        blink.push_back(line.starts_with("DEVICE") ? "DEVICE 18F452" : line);
    struct Case {
        const char* what;
        Lines lines;
        int at_most;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"examples/blink.bas", blink, 128, {"dl@us", "i@nt"}},
        {"blink with DELAYMS",
         {"DEVICE 18F452", "DECLARE XTAL 4", "LOOP_AGAIN:", "HIGH PORTB.0", "DELAYMS 250", "LOW PORTB.0",
          "DELAYMS 250", "GOTO LOOP_AGAIN"},
         128,
         {"dl@us"}},
        {"serial output",
         {"DEVICE 18F452", "DECLARE XTAL 4", "DECLARE HSERIAL_BAUD 9600", "DECLARE RSOUT_PIN PORTB.1",
          "DIM B AS BYTE", "B = 65", "HSEROUT [\"Hello\", B, 13]", "RSOUT \"Hi\", B, 13", "PAUSE 10",
          "SOUND PORTB.2, [60, 10]"},
         -1,
         {"dl@us", "rn@dm"}},
        {"string output",
         {"DEVICE 18F452", "DECLARE XTAL 20", "DECLARE HSERIAL_BAUD 9600", "DIM S[8] AS BYTE", "S[0] = \"A\"",
          "S[1] = \"B\"", "HSEROUT [STR S\\2]", "RSOUT STR S\\2", "HSEROUT [CSTR TEXT]", "END",
          "TEXT: CDATA \"Hi\", 0"},
         -1,
         {"get@array", "find@address", "fa@ext", "c@read", "dl@us"}},
    };
    for (const Case& c : cases) {
        std::string library, report;
        const int bytes = Code_bytes(c.lines, &library, &report);
        ASSERT_GT(bytes, 0) << c.what << report;
        if (c.at_most > 0) {
            EXPECT_LE(bytes, c.at_most) << c.what;
        }
        for (const auto& label : c.absent)
            EXPECT_EQ(library.find("\n" + label), std::string::npos) << c.what << " carries " << label;
    }
}

}  // namespace
}  // namespace quarlo::test
