// The 12-bit bit-array and array-address routines on the chip (12F509, two
// RAM banks): a@bit finds a bit's byte and mask, c2@fb writes the carry into
// it, find@address and find@addressw map an offset across the bank gap.
#include <gtest/gtest.h>

#include "Library_12_support.h"

namespace quarlo::test {
namespace {

std::string Load(const std::string& reg, int value) {
    return "\tmovlw " + std::to_string(value & 255) + "\n\tmovwf " + reg + "\n";
}
// FSR's value (bank bits included) into a register of bank 0; the
// unimplemented bits 6 and 7 read as 1 and are masked off.
std::string Keep_fsr(const std::string& reg) {
    return "\tmovf FSR,w\n\tandlw 63\n\tbcf FSR,5\n\tmovwf " + reg + "\n";
}

TEST(Array_routines_12, BitArrayAndAddressRoutinesOnTheChip) {
    if (!Require_chip_tools()) return;
    Library_12 library("12F509", {"DIM PP4 AS BYTE SYSTEM", "DIM R1 AS BYTE SYSTEM", "DIM R2 AS BYTE SYSTEM",
                                  "DIM R3 AS BYTE SYSTEM", "DIM R4 AS BYTE SYSTEM", "DIM R5 AS BYTE SYSTEM",
                                  "DIM R6 AS BYTE SYSTEM", "DIM BITS[2] AS BYTE"});
    ASSERT_TRUE(library.compiled) << library.program.Report();
    library.Write({"Abit_required", "C2fb_required", "Find_address_required", "Find_addressw_required"});
    ASSERT_EQ(Compile.Error_count, 0) << library.Messages();
    const int bits = library.Address("BITS#0");
    ASSERT_GT(bits, 0);
    ASSERT_LT(bits + 1, 32) << "the bit array lies in bank 0";
    std::string body;
    // Bit 13: byte 1, mask 32; set, so Z is clear.
    body += Load(std::to_string(bits + 1), 0x20);
    body += Load("PP0", bits) + "\tmovlw 13\n\tcall a@bit\n";
    body += "\tmovlw 0\n\tbtfss STATUS,2\n\tmovlw 1\n\tmovwf R3\n";
    body += "\tmovf PP4,w\n\tmovwf R1\n\tmovf PP0,w\n\tmovwf R2\n";
    // c2@fb: the carry clear clears bit 13, then bit 15 (byte 1, bit 7) set.
    body += "\tbcf STATUS,0\n\tcall c2@fb\n";
    body += Load("PP0", bits) + "\tmovlw 15\n\tcall a@bit\n\tbsf STATUS,0\n\tcall c2@fb\n";
    // find@address: linear 31 stays 31; linear 32 is the first byte of
    // bank 1 (48); find@addressw doubles the offset (5 words from 24: 34 -> 50).
    body += Load("PP4", 5) + "\tmovlw 26\n\tcall find@address\n" + Keep_fsr("R4");
    body += Load("PP4", 6) + "\tmovlw 26\n\tcall find@address\n" + Keep_fsr("R5");
    body += Load("PP4", 5) + "\tbcf STATUS,0\n\tmovlw 24\n\tcall find@addressw\n" + Keep_fsr("R6");
    const Simulation sim = library.Run(body);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.assembler_errors << sim.log;
    EXPECT_EQ(sim.at(library.Address("R1")), 32) << "a@bit: the mask";
    EXPECT_EQ(sim.at(library.Address("R2")), bits + 1) << "a@bit: the byte";
    EXPECT_EQ(sim.at(library.Address("R3")), 1) << "a@bit: Z clear for a set bit";
    EXPECT_EQ(sim.at(bits + 1), 0x80) << "c2@fb cleared bit 13 and set bit 15";
    EXPECT_EQ(sim.at(library.Address("R4")), 31);
    EXPECT_EQ(sim.at(library.Address("R5")), 48);
    EXPECT_EQ(sim.at(library.Address("R6")), 50);
}

}  // namespace
}  // namespace quarlo::test
