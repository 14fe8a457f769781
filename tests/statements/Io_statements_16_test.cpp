// The peripheral statements on a 16-bit core part, compiled by quarlo_cc
// against the 16-bit library and run in gpsim on the 18F452: RSOUT and
// HSEROUT frames (the writes to LATB and TXREG), RSIN and HSERIN items from
// stimuli on RB1 and RC7 with a time-out, PRINT through the LCD model, ADIN
// against stimulus voltages, HPWM, PULSOUT, PULSIN and RCIN, BUSOUT/BUSIN
// and HBUSOUT/HBUSIN with gpsim's I2C EEPROM. Each program runs many
// statements; the crystals and the K-series part are the matrix's.
#include <algorithm>

#include "Io_statements_16_cases.h"
#include "source/File_paths.h"

namespace quarlo::test {
namespace {

TEST(Io_statements_16, RsoutAndHseroutFrames) {
    if (!Require_chip_tools()) return;
    Expect_serial_output_16("18F452", 20);
}

TEST(Io_statements_16, RsinAndHserinItemsAndTimeOut) {
    if (!Require_chip_tools()) return;
    Expect_serial_input_16("18F452", 20);
}

TEST(Io_statements_16, PrintThroughTheLcdModel) {
    if (!Require_chip_tools()) return;
    Expect_print_16("18F452", 4);
}

// The HD44780's strobe at the fast crystals, measured from the pin log by
// the display model: E high 450 ns, the E cycle 1000 ns, the data set 195
// ns before E falls.
TEST(Io_statements_16, PrintMeetsTheStrobeTimingAtFastCrystals) {
    if (!Require_chip_tools()) return;
    Expect_print_16("18F26K22", 64);
    Expect_print_16("18F452", 40);
}

TEST(Io_statements_16, AdinStatementAndFunction) {
    if (!Require_chip_tools()) return;
    Expect_adin_statement_16("18F452", 20);
}

TEST(Io_statements_16, HpwmSetsTimer2AndBothCcpModules) {
    if (!Require_chip_tools()) return;
    Expect_hpwm_16("18F452");
}

TEST(Io_statements_16, PulsoutWidthsAndPulsinCounts) {
    if (!Require_chip_tools()) return;
    Expect_pulses_16("18F452");
}

TEST(Io_statements_16, I2cBusesWriteAndReadAnEeprom) {
    if (!Require_chip_tools()) return;
    Expect_i2c_16("18F452", 20, true);
    Expect_i2c_16("18F452", 20, false);
}

// The peripheral statements whose routines reach their pin through a
// pointer to the port compile and assemble on the 16-bit core, alone (the
// library holds what each needs); their timing is checked in their own
// tests.
TEST(Io_statements_16, PointerPinStatementsCompileAndAssembleAlone) {
    const char* statements[] = {
        "SHOUT PORTB.0, PORTB.1, 0, [B]",     "SHIN PORTB.4, PORTB.1, MSBPRE, [B]",
        "SEROUT PORTB.0, 84, [\"A\"]",        "SERIN PORTB.1, 84, [B]",
        "SOUND PORTB.0, [100, 10]",           "SOUND2 PORTB.0, PORTB.1, [100\\200\\10]",
        "FREQOUT PORTB.0, 100, 1000",         "DTMFOUT PORTB.0, [1, 2]",
        "OWRITE PORTB.0, 1, [B]",             "OREAD PORTB.0, 1, [B]",
        "XOUT PORTB.2, PORTB.1, [1\\2]",      "XIN PORTB.2, PORTB.1, 50, FIN, [B]",
    };
    for (const char* statement : statements) {
        Chip_program program;
        EXPECT_TRUE(program.Compile({"DEVICE 18F452", "DIM B AS BYTE", statement, "FIN:", "END"}))
            << statement << "\n" << program.Report();
        EXPECT_TRUE(File_exists(Compile_fixture::Output(program.source, ".HEX"))) << statement;
    }
}

}  // namespace
}  // namespace quarlo::test
