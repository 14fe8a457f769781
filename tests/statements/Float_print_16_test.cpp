// FLOAT values printed on the 16-bit core: RSOUT (frames decoded from the
// pin writes), HRSOUT and HSEROUT (the bytes written to TXREG) and PRINT
// (the HD44780 model), with 1 to 4 fraction digits (DEC alone takes 3),
// negative values, values below 1 and a large integer part; the fraction is
// cut, not rounded (1234.5678 is held as 1234.56774...); one program, compiled by quarlo_cc and
// run in gpsim on the 18F452.
#include <gtest/gtest.h>

#include "Chip_program_16.h"
#include "Lcd_model.h"
#include "Port_write_log.h"
#include "Serial_wave.h"

namespace quarlo::test {
namespace {

// The items printed (each after a comma in the statement) and the text
// every output path must show for them.
const std::vector<std::string> Float_items = {"DEC2 F1", "\",\"", "DEC1 F2", "\",\"", "DEC3 F3", "\",\"",
                                              "DEC4 F4", "\",\"", "DEC F5", "\",\"", "DEC2 F6"};
const std::string Float_text = "3.25,-0.5,0.125,1234.5677,7.000,-100000.00";

std::string Item_list() {
    std::string list;
    for (const auto& item : Float_items) list += (list.empty() ? "" : ", ") + item;
    return list;
}

TEST(Float_print_16, RsoutHrsoutAndPrintShowTheSameDigits) {
    if (!Require_chip_tools()) return;
    const int xtal = 20, baud = 9600;
    Port_write_log log;
    std::vector<std::string> lines = {
        "DECLARE SERIAL_BAUD 9600", "DECLARE RSOUT_PIN PORTC.0", "DECLARE RSOUT_MODE 0", "DECLARE HSERIAL_BAUD 9600",
        "DIM F1 AS FLOAT", "DIM F2 AS FLOAT", "DIM F3 AS FLOAT", "DIM F4 AS FLOAT", "DIM F5 AS FLOAT",
        "DIM F6 AS FLOAT", "LATC = 1", "F1 = 3.25", "F2 = -0.5", "F3 = 0.125", "F4 = 1234.5678", "F5 = 7",
        "F6 = -100000"};
    lines.push_back("RSOUT " + Item_list());
    lines.push_back("HRSOUT " + Item_list());
    lines.push_back("HSEROUT [" + Item_list() + "]");
    lines.push_back("PRINT " + Item_list());
    std::vector<std::string> setup = log.Commands(std::vector<int>{Latb_18, Txreg_18, Latb_18 + 1});
    std::string failure;
    const Simulation sim = Run_at_crystal("18F452", xtal, lines, setup, 8000000, &failure);
    ASSERT_TRUE(sim.ok()) << failure;
    const int latc = Latb_18 + 1;
    const Decoded_line line = Decode_serial(log.Writes(latc), 0, Cycles_per_bit(xtal, baud), 1);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.Text(), Float_text) << "RSOUT";
    std::string sent;
    for (const Port_write& write : log.Writes(Txreg_18)) sent += static_cast<char>(write.value);
    EXPECT_EQ(sent, Float_text + Float_text) << "HRSOUT, then HSEROUT";
    Lcd_model lcd(Lcd_wiring{}, xtal);
    lcd.Decode(log.Writes(Latb_18));  // the LCD lines are driven through LATB
    EXPECT_EQ(lcd.Text(), Float_text) << "PRINT";
    std::string faults;
    for (const auto& fault : lcd.Faults()) faults += "  " + fault + "\n";
    EXPECT_TRUE(lcd.Faults().empty()) << faults;
}

}  // namespace
}  // namespace quarlo::test
