// CLEAR on the 12-bit core zeroes the program's RAM and leaves the library's
// own bytes, among them the GOSUB stack and its pointer: a CLEAR at the start,
// between GOSUBs and inside a subroutine, and every GOSUB returns behind
// itself. One self-checking program per part, run in gpsim: each stage checks
// its trail before the next CLEAR wipes it and stops in CL_FAIL with the
// stage's number in CL_WHY when it is wrong.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "statements/Chip_program.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// CL_ADD1 and CL_ADD0 append a binary digit to the trail CL_N: a GOSUB that
// returned behind another GOSUB would leave a digit out or add one twice.
// CL_PAD fills RAM up to the part's last bank, so CLEAR must reach every
// bank; the check of it runs right after the CLEAR between the GOSUBs.
Lines Clear_program(const std::string& device, int pad) {
    const std::string last = std::to_string(pad - 1);
    return {"DEVICE " + device,
            "DIM CL_N AS BYTE",
            "DIM CL_WHY AS BYTE",
            "DIM CL_A AS BYTE",
            "DIM CL_I AS BYTE",
            "DIM CL_PAD[" + std::to_string(pad) + "] AS BYTE",
            // The CLEAR first.
            "CLEAR",
            "GOSUB CL_ADD1",
            "GOSUB CL_ADD0",
            "CL_N = CL_N * 2 + 1",
            "IF CL_N <> %101 THEN",
            "  CL_WHY = 1",
            "  GOTO CL_FAIL",
            "ENDIF",
            // A CLEAR between two GOSUBs: what stood before it is 0 after it.
            "CL_A = 9",
            "FOR CL_I = 0 TO " + last,
            "  CL_PAD[CL_I] = CL_I + 1",
            "NEXT",
            "GOSUB CL_ADD1",
            "CLEAR",
            "GOSUB CL_ADD1",
            "GOSUB CL_ADD0",
            "CL_N = CL_N * 2 + 1",
            "IF CL_N <> %101 THEN",
            "  CL_WHY = 2",
            "  GOTO CL_FAIL",
            "ENDIF",
            "IF CL_A <> 0 THEN",
            "  CL_WHY = 3",
            "  GOTO CL_FAIL",
            "ENDIF",
            "FOR CL_I = 0 TO " + last,
            "  IF CL_PAD[CL_I] <> 0 THEN",
            "    CL_WHY = 4",
            "    GOTO CL_FAIL",
            "  ENDIF",
            "NEXT",
            // A CLEAR inside a subroutine that another one called.
            "CL_A = 9",
            "GOSUB CL_OUTER",
            "CL_N = CL_N * 2",
            "CL_FIN:",
            "STOP",
            "CL_FAIL:",
            "GOTO CL_FAIL",
            "CL_ADD1:",
            "CL_N = CL_N * 2 + 1",
            "RETURN",
            "CL_ADD0:",
            "CL_N = CL_N * 2",
            "RETURN",
            "CL_OUTER:",
            "GOSUB CL_WIPE",
            "CL_N = CL_N * 2 + 1",
            "RETURN",
            "CL_WIPE:",
            "CLEAR",
            "CL_N = 1",
            "RETURN"};
}

TEST(Clear_gosub_12, EveryGosubReturnsBehindItselfWhereverClearStands) {
    if (!Require_chip_tools()) return;
    struct Part {
        const char* device;
        int pad;  // bytes of CL_PAD: up to the end of the part's RAM, less room for the library
    };
    // 12F509: two banks; 16F505: four; 16C54: one.
    for (const Part& part : {Part{"12F509", 18}, Part{"16F505", 48}, Part{"16C54", 1}}) {
        SCOPED_TRACE(part.device);
        Chip_program program;
        ASSERT_TRUE(program.Compile(Clear_program(part.device, part.pad))) << program.Report();
        const Simulation sim = program.Run(part.device, "CL_FIN", 400000);
        ASSERT_TRUE(sim.ok()) << sim.log;
        EXPECT_TRUE(sim.reached_label) << "stopped in stage " << sim.byte("CL_WHY") << " with the trail "
                                       << sim.byte("CL_N") << "\n"
                                       << sim.log;
        // CL_WIPE cleared CL_A and set the trail to 1; CL_OUTER and the
        // main line appended 1 and 0.
        EXPECT_EQ(sim.byte("CL_N"), 0b110);
        EXPECT_EQ(sim.byte("CL_A"), 0);
        EXPECT_EQ(sim.byte("CL_WHY"), 0);
    }
}


// The bytes CLEAR's code clears, read from its text: "Clrf N" clears N;
// "Movlw N" and a call of cl@r clear N to the end of its 16-byte half.
std::set<int> Cleared_by(const std::string& text) {
    static const std::regex clrf("^\tClrf ([0-9]+)$"), movlw("^\tMovlw ([0-9]+)$"), call("^\t(F@)?Call cl@r$");
    std::set<int> cleared;
    int from = -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, clrf)) {
            cleared.insert(std::stoi(match[1]));
        } else if (std::regex_match(line, match, movlw)) {
            from = std::stoi(match[1]);
        } else if (std::regex_match(line, call) && from >= 0) {
            for (int address = from; address <= (from | 15); ++address) cleared.insert(address);
        } else {
            ADD_FAILURE() << "a line CLEAR should not write: " << line;
        }
    }
    return cleared;
}

// The library's bytes: the system variables the library file equates after
// G@C ("S@STP = 24").
std::set<int> Library_bytes(const std::string& library) {
    static const std::regex equate("^([A-Z0-9@_]+) = ([0-9]+)\r?$");
    std::set<int> bytes;
    std::istringstream lines(library);
    bool in_equates = false;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        const bool is_equate = std::regex_match(line, match, equate);
        if (!in_equates) {
            in_equates = is_equate && match[1] == "G@C";
            continue;
        }
        if (!is_equate) break;
        bytes.insert(std::stoi(match[2]));
    }
    return bytes;
}

// CLEAR clears every byte of general-purpose RAM but the library's: the
// program's bytes below 16 and between the library's (two placed AT) one
// by one, each bank half from the first byte after the library's last.
TEST(Clear_gosub_12_text, ClearReachesEveryByteButTheLibrarys) {
    struct Part {
        const char* device;
        std::vector<std::pair<int, int>> ram;  // general-purpose RAM, first and last byte of each bank
    };
    const Part parts[] = {{"12F509", {{7, 31}, {48, 63}}},
                          {"16F505", {{8, 31}, {48, 63}, {80, 95}, {112, 127}}},
                          {"16C54", {{7, 31}}}};
    for (const Part& part : parts) {
        SCOPED_TRACE(part.device);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(part.device), "DIM CT_A AS BYTE", "DIM CT_X AS BYTE AT 9",
                                     "DIM CT_Y AS BYTE AT 20", "DIM CT_W AS WORD", "CLEAR", "CT_W = CT_W * CT_A",
                                     "GOSUB CT_S", "STOP", "CT_S:", "CT_A = 6", "RETURN"}))
            << program.Report();
        const std::set<int> library = Library_bytes(program.Library());
        ASSERT_TRUE(library.size() >= 8) << program.Library();
        std::set<int> expected;
        for (const auto& [first, last] : part.ram)
            for (int address = first; address <= last; ++address)
                if (!library.contains(address)) expected.insert(address);
        const std::set<int> cleared = Cleared_by(program.Statement_text("CLEAR"));
        EXPECT_EQ(cleared, expected) << program.Statement_text("CLEAR");
        EXPECT_TRUE(cleared.contains(9) && cleared.contains(20)) << "the bytes placed AT";
    }
}

}  // namespace
}  // namespace quarlo::test
