// RSOUT, SEROUT, HRSOUT and HSEROUT on the chip: the software serial lines
// decoded from gpsim's log of the port writes (every level change on a bit
// boundary, the bit time within 2% of the baud rate), the USART's bytes from
// the log of the TXREG writes with the baud register the library computed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Serial_wave.h"

namespace quarlo::test {
namespace {

constexpr int Portb = 6;

struct Line_case {
    int xtal;
    int baud;
    int mode;  // 0 true (idle high), 1 inverted (idle low)
};

// RSOUT text, values and numbers on RB0.
void Expect_rsout(const std::string& device, const Line_case& c) {
    Port_write_log log;
    std::string failure;
    const std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD " + std::to_string(c.baud), "DECLARE RSOUT_PIN PORTB.0",
        "DECLARE RSOUT_MODE " + std::to_string(c.mode), "DIM BB AS BYTE", "DIM WW AS WORD", "PORTB = " +
        std::to_string(c.mode == 0 ? 1 : 0), "BB = 85", "WW = 1234", "RSOUT \"Hi\", BB, 0, 255, \"\\\"",
        "RSOUT DEC WW, \",\", HEX BB, \",\", BIN3 5"};
    const Simulation sim = Run_serial_program(device, c.xtal, lines, log.Commands(Portb), 2000000, &failure);
    const std::string where = device + " at " + std::to_string(c.xtal) + " MHz, " + std::to_string(c.baud) +
                              " baud, mode " + std::to_string(c.mode);
    ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
    const Decoded_line line = Decode_serial(log.Writes(), 0, Cycles_per_bit(c.xtal, c.baud), c.mode == 0 ? 1 : 0);
    EXPECT_EQ(line.error, "") << where;
    const std::vector<int> expected = {'H', 'i', 85, 0, 255, '\\', '1', '2', '3', '4', ',', '5', '5', ',', '1', '0', '1'};
    EXPECT_EQ(line.bytes, expected) << where << ": " << line.Text();
}

TEST(Serial_output, RsoutBitTimesAndBytesAtTwoCrystalsAndSeveralBauds) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    for (const Line_case& c : {Line_case{4, 9600, 1}, Line_case{4, 2400, 0}, Line_case{4, 19200, 0},
                               Line_case{20, 9600, 0}, Line_case{20, 19200, 1}, Line_case{20, 57600, 0}})
        Expect_rsout("16F877A", c);
}

}  // namespace
}  // namespace quarlo::test
