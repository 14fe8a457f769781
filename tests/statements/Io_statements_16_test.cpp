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
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Expect_serial_output_16("18F452", 20);
}

TEST(Io_statements_16, RsinAndHserinItemsAndTimeOut) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Expect_serial_input_16("18F452", 20);
}

TEST(Io_statements_16, PrintThroughTheLcdModel) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Expect_print_16("18F452", 4);
}

TEST(Io_statements_16, AdinStatementAndFunction) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Expect_adin_statement_16("18F452", 20);
}

TEST(Io_statements_16, HpwmSetsTimer2AndBothCcpModules) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Expect_hpwm_16("18F452");
}

TEST(Io_statements_16, PulsoutWidthsAndPulsinCounts) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Expect_pulses_16("18F452");
}

TEST(Io_statements_16, I2cBusesWriteAndReadAnEeprom) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    Expect_i2c_16("18F452", 20, true);
    Expect_i2c_16("18F452", 20, false);
}

// The statements whose routines have no 16-bit form yet stop the compile
// with one message naming the routine, and nothing is assembled.
TEST(Io_statements_16, StatementsWithoutA16BitRoutineAreRefused) {
    struct Refusal {
        const char* statement;
        const char* message;
    };
    const Refusal cases[] = {
        {"SOUND PORTB.0, [100, 10]", "\tThe runtime library routine 'noise' (Sound_required) of SOUND"},
        {"FREQOUT PORTB.0, 100, 1000", "\tThe runtime library routine 'fr@out' (Freqout_required) of FREQOUT"},
    };
    for (const Refusal& c : cases) {
        Chip_program program;
        EXPECT_FALSE(program.Compile({"DEVICE 18F452", "DIM B AS BYTE", c.statement, "FIN:", "END"})) << c.statement;
        const std::string expected =
            std::string(c.message) + " is not available for 16-bit core devices in this compiler yet.";
        const auto lines = program.Result();
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << c.statement << "\n" << program.Report();
        EXPECT_FALSE(File_exists(Compile_fixture::Output(program.source, ".HEX"))) << c.statement;
    }
}

}  // namespace
}  // namespace quarlo::test
