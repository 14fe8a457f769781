// POKE and PEEK at a constant address reach the whole data memory of the
// part, bank bits included, and nothing past it: the last address (a
// register or RAM, or a mirror of RAM) is taken and on the chip writes and
// reads the byte it names; the first address past it would keep only the
// bits an instruction holds (POKE 512 on the 16F877A wrote INDF) and is
// refused with CLEAR's message, written and named alike; so is an address
// inside it where the part has nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Chip_program.h"

namespace quarlo::test {
namespace {

struct Poke_part {
    std::string device;
    int last;          // the last address of the part's data memory
    int last_reaches;  // the byte it names (a mirror: the RAM it reaches); -1: a register
    int ram;           // the last general-purpose byte of a RAM bank below
    int first_past;    // refused
};

const std::vector<Poke_part> Poke_parts = {
    {"16F877A", 511, 0x7F, 0x1EF, 512},  // 0x1FF mirrors the common RAM at 0x7F
    {"16F628A", 511, 0x7F, 0x14F, 512},  // the same; bank 3 holds no RAM of its own
    {"16F505", 127, 0x7F, 0x5F, 128},    // bank 3's own RAM
    // TOSU, the last special-function register: the return address's upper
    // bits while a GOSUB runs (5 bits; 0 in a program below 64 KB).
    {"18F452", 4095, -1, 0x5FF, 4096},
};

std::string Poke_error_line(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [prog.bas]\t\t*** " + text + "! ***";
}

TEST(Poke_peek_addresses, TheFirstAddressPastThePartIsRefusedWrittenAndNamed) {
    for (const auto& part : Poke_parts) {
        const std::string past = std::to_string(part.first_past);
        char hex[16];
        std::snprintf(hex, sizeof hex, "$%X", part.first_past);
        Chip_program program;
        EXPECT_FALSE(program.Compile({"DEVICE " + part.device,   // 1
                                      "DIM B AS BYTE",            // 2
                                      "SYMBOL KP = " + past,      // 3
                                      "POKE " + past + ", B",     // 4
                                      "POKE KP, 7",               // 5
                                      std::string("POKE ") + hex + ", B",  // 6
                                      "B = PEEK " + past,         // 7
                                      "B = PEEK KP",              // 8
                                      "CLEAR " + past,            // 9
                                      "POKE 4294967295, B",       // 10
                                      "B = PEEK -1"}));           // 11
        const std::string no_ram = ": the " + part.device + " has no RAM at address ";
        const std::vector<std::string> expected = {
            Poke_error_line(4, "POKE " + past + no_ram + past),
            Poke_error_line(5, "POKE KP" + no_ram + past),
            Poke_error_line(6, std::string("POKE ") + hex + no_ram + past),
            Poke_error_line(7, "PEEK " + past + no_ram + past),
            Poke_error_line(8, "PEEK KP" + no_ram + past),
            Poke_error_line(9, "CLEAR " + past + no_ram + past),
            Poke_error_line(10, "POKE 4294967295" + no_ram + "4294967295"),
            Poke_error_line(11, "PEEK -1" + no_ram + "-1"),
        };
        EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << part.device << program.Report();
    }
}

// Inside the data memory, an address where the part has neither RAM nor a
// register keeps nothing a write puts there: SET, CLEAR, POKE and PEEK of
// it are refused with the same message, written and named, in a macro body
// too (on the body's line); the RAM byte below the hole and the register or
// mirror above it are taken.
TEST(Poke_peek_addresses, AnAddressWhereThePartHasNothingIsRefused) {
    const struct {
        const char* device;
        int hole;
        int below;  // RAM or a register, taken
        int above;
    } cases[] = {
        {"18F452", 0x600, 0x5FF, 0xF80},   // RAM ends at 0x5FF, the registers start at 0xF80
        {"16F628A", 0x150, 0x14F, 0x170},  // bank 2's RAM ends at 0x14F; 0x170 mirrors 0x70
        {"10F200", 0x0A, 0x06, 0x10},      // GPIO, then nothing up to the RAM at 0x10
    };
    for (const auto& c : cases) {
        const std::string hole = std::to_string(c.hole);
        Chip_program program;
        EXPECT_FALSE(program.Compile({"DEVICE " + std::string(c.device),       // 1
                                      "DIM B AS BYTE",                          // 2
                                      "SYMBOL KH = " + hole,                    // 3
                                      "PK MACRO",                               // 4
                                      "POKE " + hole + ", 1",                   // 5
                                      "ENDM",                                   // 6
                                      "POKE " + hole + ", B",                   // 7
                                      "POKE KH, 7",                             // 8
                                      "B = PEEK " + hole,                       // 9
                                      "SET " + hole,                            // 10
                                      "CLEAR KH",                               // 11
                                      "POKE " + std::to_string(c.below) + ", B",  // 12
                                      "B = PEEK " + std::to_string(c.above),    // 13
                                      "PK",                                     // 14
                                      "END"}));
        const std::string no_ram = ": the " + std::string(c.device) + " has no RAM at address " + hole;
        const std::vector<std::string> expected = {
            Poke_error_line(5, "POKE " + hole + no_ram),  Poke_error_line(7, "POKE " + hole + no_ram),
            Poke_error_line(8, "POKE KH" + no_ram),       Poke_error_line(9, "PEEK " + hole + no_ram),
            Poke_error_line(10, "SET " + hole + no_ram),  Poke_error_line(11, "CLEAR KH" + no_ram),
        };
        EXPECT_EQ(program.Result_lines_starting("Error at"), expected) << c.device << program.Report();
    }
}

// The last address and a bank's last RAM byte, each written by a number
// and read by a SYMBOL of it, and the other way round: the byte each names
// holds what was written, and PEEK reads it back. They are written in a
// subroutine, where TOSU holds a return address (put back before RETURN).
TEST(Poke_peek_addresses_on_chip, TheLastAddressesWriteAndReadWhatTheyName) {
    if (!Require_chip_tools()) return;
    for (const auto& part : Poke_parts) {
        const std::string last = std::to_string(part.last);
        const std::string ram = std::to_string(part.ram);
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE " + part.device, "DIM R1 AS BYTE", "DIM R2 AS BYTE", "DIM V AS BYTE",
                                     "SYMBOL KL = " + last, "SYMBOL KR = " + ram, "GOSUB WRITES", "FIN:", "END",
                                     "WRITES:", "POKE " + last + ", 21", "V = 165", "POKE KR, V", "R1 = PEEK KL",
                                     "R2 = PEEK " + ram, part.last_reaches < 0 ? "POKE KL, 0" : "", "RETURN"}))
            << part.device << program.Report();
        const Simulation sim = program.Run(part.device, "FIN");
        ASSERT_TRUE(sim.ok() && sim.reached_label) << part.device << "\n" << sim.log;
        if (part.last_reaches >= 0) {
            EXPECT_EQ(sim.at(part.last_reaches), 21) << part.device << ": POKE " << last;
        }
        EXPECT_EQ(sim.at(part.ram), 165) << part.device << ": POKE KR (" << ram << ")";
        EXPECT_EQ(sim.value("R1", 1), 21) << part.device << ": PEEK KL (" << last << ")";
        EXPECT_EQ(sim.value("R2", 1), 165) << part.device << ": PEEK " << ram;
    }
}

}  // namespace
}  // namespace quarlo::test
