// A bit copied from a variable into a register every bank reaches (a port
// of the 12-bit core, INTCON of the 14-bit core) reads the variable in its
// own bank, whatever bank the statement before left selected: each row sets
// the source bit, then writes a guard byte in another bank whose bit 0 is
// the opposite, then copies the source bit into the register and reads the
// register back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

struct Bit_copy_part {
    const char* device;
    const char* source_at;  // the source byte, in a bank of its own
    const char* guard_at;   // the guard byte, in another bank
    const char* setup;      // makes the target bit writable and readable
    const char* target;     // the register bit the source is copied into
    const char* register_name;
    int bit;
};

constexpr Bit_copy_part Bit_copy_parts[] = {
    {"16F505", "$10", "$50", "TRISB = 0", "PORTB.2", "PORTB", 2},
    {"12F509", "$10", "$30", "TRISIO = 0", "GPIO.1", "GPIO", 1},
    {"16F877A", "$20", "$A0", "INTCON = 0", "INTCON.1", "INTCON", 1},
};

TEST(Bit_copy_banks, ABitCopiedIntoARegisterOfEveryBankReadsItsSourceInTheSourcesBank) {
    if (!Require_chip_tools()) return;
    for (const Bit_copy_part& part : Bit_copy_parts) {
        SCOPED_TRACE(part.device);
        const std::vector<std::string> lines = {
            std::string("DEVICE ") + part.device,
            std::string("DIM SRC AS BYTE AT ") + part.source_at,
            std::string("DIM GRD AS BYTE AT ") + part.guard_at,
            "DIM R1 AS BYTE",
            "DIM R0 AS BYTE",
            part.setup,
            "SRC = 1 : GRD = 0",
            std::string(part.target) + " = SRC.0",
            std::string("R1 = ") + part.register_name,
            "SRC = 0 : GRD = 1",
            std::string(part.target) + " = SRC.0",
            std::string("R0 = ") + part.register_name,
            "DONE_HERE:",
            "END",
        };
        std::string output;
        const Simulation sim =
            Simulate_basic(Program_text(lines), Simulation_options::For(part.device, "DONE_HERE", 20000), &output);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << output << sim.log;
        EXPECT_EQ((sim.byte("R1") >> part.bit) & 1, 1) << part.target << " = SRC.0 with SRC.0 = 1, GRD.0 = 0";
        EXPECT_EQ((sim.byte("R0") >> part.bit) & 1, 0) << part.target << " = SRC.0 with SRC.0 = 0, GRD.0 = 1";
    }
}

}  // namespace
}  // namespace quarlo::test
