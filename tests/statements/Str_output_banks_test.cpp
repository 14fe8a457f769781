// STR output of a BYTE array that runs from RAM bank 2 into bank 3 on the
// 14-bit core: the characters come from the array where it lies, never from
// the bank 0 or bank 1 bytes at the same low address. Those bytes hold a
// marker ('Z'), so a send from the wrong bank shows as "ZZZZ". Arrays in one
// bank above 255 and across the bank 1 end are sent too, as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Serial_wave.h"

namespace quarlo::test {
namespace {

constexpr int Portb_register = 6;
constexpr int Txreg = 0x19;

struct Str_bank_case {
    const char* device;
    int address;  // where the array begins
};

// "ABCD" in AR at the case's address; the bank 0 and bank 1 bytes that the
// low address byte names (and the next ones) hold 'Z'. The array's last
// element is 0 after RSOUT's pass, so the string routines' stop at a 0
// element is seen too.
std::vector<std::string> Str_program(const Str_bank_case& c) {
    const int low = c.address & 255;
    std::vector<std::string> lines = {"DECLARE SERIAL_BAUD 9600", "DECLARE RSOUT_PIN PORTB.0", "DECLARE RSOUT_MODE 0",
                                      "DECLARE HSERIAL_BAUD 9600",
                                      "DIM AR[5] AS BYTE AT " + std::to_string(c.address)};
    // The markers: only where an array above 255 could be misread, on
    // general-purpose bytes of banks 0 and 1.
    std::vector<int> marker_at;
    if (c.address >= 256)
        for (int at : {low, low + 1, 0xA0, 0xA1})
            if ((at >= 0x20 && at <= 0x6F) || (at >= 0xA0 && at <= 0xEF)) marker_at.push_back(at);
    for (size_t i = 0; i < marker_at.size(); ++i)
        lines.push_back("DIM MK" + std::to_string(i) + " AS BYTE AT " + std::to_string(marker_at[i]));
    for (size_t i = 0; i < marker_at.size(); ++i) lines.push_back("MK" + std::to_string(i) + " = \"Z\"");
    lines.insert(lines.end(), {"PORTB = 3", "AR[0] = \"A\"", "AR[1] = \"B\"", "AR[2] = \"C\"", "AR[3] = \"D\"",
                               "AR[4] = \"E\"", "RSOUT STR AR", "SEROUT PORTB.1, 84, [STR AR\\4]", "AR[4] = 0",
                               "HSEROUT [STR AR, \"!\"]"});
    return lines;
}

TEST(Str_output_banks, ArraysAboveAddress255AreSentFromWhereTheyLie) {
    if (!Require_chip_tools()) return;
    const Str_bank_case cases[] = {{"16F877A", 0x16E}, {"16F88", 0x16E}, {"16F877A", 0x190}, {"16F877A", 0xEC}};
    for (const Str_bank_case& c : cases) {
        const std::string where = std::string(c.device) + " with AR at " + std::to_string(c.address);
        Port_write_log log;
        std::string failure;
        const Simulation sim = Run_serial_program(c.device, 4, Str_program(c),
                                                  log.Commands(std::vector<int>{Portb_register, Txreg}), 400000, &failure);
        ASSERT_TRUE(sim.ok()) << where << "\n" << failure;
        const double bit = Cycles_per_bit(4, 9600);
        const Decoded_line rsout = Decode_serial(log.Writes(Portb_register), 0, bit, 1);
        EXPECT_EQ(rsout.error, "") << where;
        EXPECT_EQ(rsout.Text(), "ABCDE") << where << ": RSOUT STR AR";
        const Decoded_line serout = Decode_serial(log.Writes(Portb_register), 1, bit, 1);
        EXPECT_EQ(serout.error, "") << where;
        EXPECT_EQ(serout.Text(), "ABCD") << where << ": SEROUT STR AR\\4";
        std::string sent;
        for (const Port_write& write : log.Writes(Txreg)) sent += static_cast<char>(write.value);
        EXPECT_EQ(sent, "ABCD!") << where << ": HSEROUT STR AR stops at the 0 element";
    }
}

}  // namespace
}  // namespace quarlo::test
