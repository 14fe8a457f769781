// A SYMBOL of a float value where an I/O statement takes a number, on the
// chip (16F877A and 18F452 at 20 MHz): RSOUT sends a named 2.5 through DEC2
// and a named 65.0 as a character exactly as it sends the literals; HSERIN and
// SERIN wait their named 100.0 ms time-out for a byte that arrives about
// 10 ms after each starts to wait (a time-out read as 0 jumps to its label
// at once and leaves the byte unread).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chip_program_16.h"
#include "Serial_wave.h"

namespace quarlo::test {
namespace {

constexpr int Named_io_xtal = 20;
constexpr int Named_io_portb = 6;

struct Named_io_run {
    const char* device;
    int rsout_port;  // the register RSOUT writes: PORTB, or LATB on the 16-bit core
};

void Expect_named_float_io(const Named_io_run& run) {
    const std::string device = run.device;
    const double fast_bit = Cycles_per_bit(Named_io_xtal, 9600);
    const double slow_bit = Cycles_per_bit(Named_io_xtal, 2400);
    // RSOUT's 11 bytes take about 60000 cycles; HSERIN waits from there, so
    // its byte comes about 14 ms (70000 cycles) after the wait begins, and
    // SERIN's (2400 baud, mode 396) about 10 ms after HSERIN took its byte.
    const uint64_t hserin_byte = 130000;
    const uint64_t serin_byte = hserin_byte + static_cast<uint64_t>(fast_bit * 12) + 50000;
    std::vector<std::string> setup = Serial_stimulus("hx", "portc7", fast_bit, hserin_byte, 1, {{'Q', 0}});
    for (const auto& line : Serial_stimulus("rx", "portb1", slow_bit, serin_byte, 1, {{'Z', 0}}))
        setup.push_back(line);
    Port_write_log log;
    for (const auto& line : log.Commands(run.rsout_port)) setup.push_back(line);
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD 9600", "DECLARE RSOUT_PIN PORTB.0", "DECLARE RSOUT_MODE 0",
        "DECLARE HSERIAL_BAUD 9600", "DECLARE HSERIAL_TXSTA 36", "SYMBOL KF = 2.5", "SYMBOL KA = 65.0",
        "SYMBOL TMO = 100.0", "DIM R1 AS BYTE", "DIM R2 AS BYTE", "DIM F1 AS BYTE", "DIM F2 AS BYTE", "F1 = 0",
        "F2 = 0", "HIGH PORTB.0", "RSOUT DEC2 KF, \"|\", DEC2 2.5, \"|\", KA, \"|\", 65.0",
        "HSERIN TMO, TO1, [R1]", "F1 = 1", "TO1:", "SERIN PORTB.1, 396, TMO, TO2, [R2]", "F2 = 1", "TO2:"};
    std::string failure;
    const Simulation sim = Run_at_crystal(device, Named_io_xtal, lines, setup, 3000000, &failure);
    ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
    SCOPED_TRACE(device);
    const Decoded_line line = Decode_serial(log.Writes(run.rsout_port), 0, fast_bit, 1);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.Text(), "2.50|2.50|A|A");
    EXPECT_EQ(sim.byte("R1"), 'Q') << "HSERIN TMO, TO1, [R1]";
    EXPECT_EQ(sim.byte("F1"), 1) << "HSERIN's named 100.0 ms time-out";
    EXPECT_EQ(sim.byte("R2"), 'Z') << "SERIN PORTB.1, 396, TMO, TO2, [R2]";
    EXPECT_EQ(sim.byte("F2"), 1) << "SERIN's named 100.0 ms time-out";
}

TEST(Named_constant_io, FloatSymbolsAsRsoutItemsAndSerialTimeOutsOnTheChip) {
    if (!Require_chip_tools()) return;
    for (const Named_io_run& run : {Named_io_run{"16F877A", Named_io_portb}, Named_io_run{"18F452", Latb_18}})
        Expect_named_float_io(run);
}

}  // namespace
}  // namespace quarlo::test
