// Variables declared AT a general-purpose RAM address keep their bytes: the
// RAM arrangement places no later variable, no system variable and no
// temporary on a byte an AT declaration claims, on the 14- and 16-bit cores.
// An AT on a device register names the register (on the 16-bit core
// anywhere in its 4096-byte data space); a WORD AT the last byte of a bank
// that would run onto a register is refused (Library_ram_matrix_test). On
// the 16-bit core an array that runs past a bank end above address 255 is
// warned about naming the bank it runs into, once for each bank end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/Chip_program.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

struct At_case {
    const char* device;
    int system_start;  // the first byte of the system variables
    int user_byte;     // a byte among the places the later DIMs would take
};

TEST(At_placement, AtVariablesKeepTheirBytesAmongLaterVariables) {
    if (!Require_chip_tools()) return;
    for (const At_case& c : {At_case{"16F877A", 0x20, 0x22}, At_case{"18F452", 0x00, 0x22}}) {
        const std::string where = c.device;
        Chip_program program;
        const std::vector<std::string> lines = {
            "DEVICE " + std::string(c.device),
            "DIM SYS0 AS BYTE AT " + std::to_string(c.system_start),
            "DIM SPOT AS BYTE AT " + std::to_string(c.user_byte),
            "DIM WSPOT AS WORD AT " + std::to_string(c.user_byte + 2),
            "DIM PORTV AS BYTE AT PORTB",
            "DIM B1 AS BYTE", "DIM B2 AS BYTE", "DIM B3 AS BYTE", "DIM B4 AS BYTE", "DIM W1 AS WORD",
            "DIM D1 AS DWORD", "DIM AR[6] AS BYTE",
            "SYS0 = 7", "SPOT = 5", "WSPOT = 4660", "TRISB = 0", "PORTV = 9",
            "B1 = 1", "B2 = 2", "B3 = 3", "B4 = 4", "W1 = 1000", "D1 = 70000",
            "AR[0] = 10", "AR[5] = 15", "W1 = W1 * B3", "D1 = D1 / B4", "B1 = B1 + B2 * B3",
            "FINISH:", "GOTO FINISH"};
        ASSERT_TRUE(program.Compile(lines)) << where << program.Report();
        const Simulation sim = program.Run(c.device, "FINISH", 200000);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << where << sim.log;
        EXPECT_EQ(sim.byte("SYS0"), 7) << where << ": AT the first system byte";
        EXPECT_EQ(sim.byte("SPOT"), 5) << where;
        EXPECT_EQ(sim.value("WSPOT", 2), 4660) << where;
        EXPECT_EQ(sim.byte("PORTB"), 9) << where << ": AT a register names it";
        EXPECT_EQ(sim.byte("B1"), 7) << where;
        EXPECT_EQ(sim.byte("B2"), 2) << where;
        EXPECT_EQ(sim.byte("B4"), 4) << where;
        EXPECT_EQ(sim.value("W1", 2), 3000) << where;
        EXPECT_EQ(sim.value("D1", 4), 17500) << where;
        EXPECT_EQ(sim.byte("AR"), 10) << where;
        EXPECT_EQ(sim.byte("AR#5"), 15) << where;
    }
}

TEST(At_placement, WarningsNameWhatRunsPastItsRam) {
    struct Warning_case {
        const char* device;
        const char* declaration;
        const char* warning;  // "" for none
    };
    const Warning_case cases[] = {
        {"16F877A", "DIM WY AS WORD AT $7E", ""},
        {"18F4620", "DIM A4[250] AS BYTE AT 1008",
         "Array ' A4 ' is declared at address 1008. Which is over the 255 RAM address boundary and crosses BANK4 boundary"},
        {"18F4620", "DIM A1[20] AS BYTE AT 500",
         "Array ' A1 ' is declared at address 500. Which is over the 255 RAM address boundary and crosses BANK2 boundary"},
        {"18F4620", "DIM A5[20] AS BYTE AT 600", ""},
    };
    for (const Warning_case& c : cases) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + std::string(c.device), c.declaration, "END"}))
            << c.declaration << program.Report();
        std::vector<std::string> warnings;
        for (const auto& line : program.Result())
            if (line.find("Warning!") != std::string::npos &&
                (line.find(" RAM") != std::string::npos || line.find("BANK") != std::string::npos))
                warnings.push_back(line);
        if (*c.warning == 0) {
            EXPECT_TRUE(warnings.empty()) << c.declaration << program.Report();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.declaration << program.Report();
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
}

}  // namespace
}  // namespace quarlo::test
