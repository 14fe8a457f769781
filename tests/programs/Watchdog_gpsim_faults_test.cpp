// gpsim's faults around the watchdog and the configuration words, each
// shown by a hand-written assembler program: on the part the program stops
// at "fin" with W = 0x5A; gpsim's model gives `model_gives` instead (-1: it
// never reaches "fin"). Beside each fault the same program runs as the part
// runs it, on another part or with the fault's cause taken out of the
// configuration, so the program itself is shown sound. When a row's model
// gets it right, strike the row: the tests that steer round the fault
// (the 12-bit SLEEP n and NAP timed once, CONFIG2H written as a number)
// may then go the plain way.
//
//   - The 12-bit 12F508, 12F509, 12F510 and 16F505 models run on after
//     SLEEP when the watchdog expires, where the part resets (TO and PD
//     clear) and starts again from the reset vector: the library's wake-up
//     path is never taken there, and a SLEEP n of several periods measures
//     one. The 10F200's model resets.
//   - The 18F452's model ignores the watchdog when CONFIG2H's unused bits
//     (7..4) are set, as the header's names leave them (_WDT_ON_2H &
//     _WDTPS_1_2H is 0xF1); with them clear (0x01) it resets.
//   - The 18F452's model honours CONFIG4L's bit 6, XINST on the parts that
//     have the extended instruction set, which the 18F452 lacks: with it
//     set, an access-bank address below 0x60 is taken from FSR2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Simulator.h"
#include "support/Test_support.h"

namespace quarlo::test {
namespace {

struct Watchdog_gpsim_fault {
    std::string fault;
    std::vector<std::string> parts;   // the models that run the program wrong
    std::string (*text)(const std::string& config);  // the lines after the #include, up to "fin"
    std::string config;               // the configuration the fault shows under
    int model_gives;
    // The program run as the part runs it: on this part, with this configuration.
    std::string sound_part;
    std::string sound_config;
};

// The watchdog at 1:1 (18 ms) put to sleep; a reset with TO clear loads
// 0x5A, a run on after the sleep 0.
std::string Sleep_until_the_watchdog_12(const std::string& config) {
    return "\t__CONFIG " + config +
           "\n\torg 0\n\tbtfss STATUS, NOT_TO\n\tgoto woke\n\tmovlw 0xF8\n\toption\n\tclrwdt\n\tsleep\n\tmovlw 0\n"
           "\tgoto fin\nwoke\tmovlw 0x5A\n";
}

// A loop that never clears the watchdog; the reset it gives (RCON's TO
// clear) loads 0x5A.
std::string Loop_until_the_watchdog_18(const std::string& config) {
    return "\t__CONFIG _CONFIG2H, " + config +
           "\n\torg 0\n\tbtfss RCON, 3\n\tgoto woke\nloop\tgoto loop\nwoke\tmovlw 0x5A\n";
}

// 0x5A written to access-bank address 0x10 with FSR2 at 0x100, then 0x010
// read back by its full address (MOVFF).
std::string Access_bank_write_18(const std::string& config) {
    return "\t__CONFIG _CONFIG2H, 0x00\n\t__CONFIG _CONFIG4L, " + config +
           "\n\torg 0\n\tlfsr 2, 0x100\n\tmovlw 0x5A\n\tmovwf 0x10, ACCESS\n\tmovlw 0\n\tmovff 0x010, WREG\n";
}

const std::vector<Watchdog_gpsim_fault>& Watchdog_gpsim_faults() {
    static const std::vector<Watchdog_gpsim_fault> faults = {
        {"the model runs on after SLEEP when the watchdog expires, where the part resets",
         {"12F508", "12F509", "12F510", "16F505"}, Sleep_until_the_watchdog_12, "_WDT_ON", 0, "10F200", "_WDT_ON"},
        {"the model ignores the watchdog while CONFIG2H's unused bits are set", {"18F452"},
         Loop_until_the_watchdog_18, "_WDT_ON_2H & _WDTPS_1_2H", -1, "18F452", "0x01"},
        {"the model takes CONFIG4L's bit 6 as XINST, which the part lacks", {"18F452"}, Access_bank_write_18, "0xC5", 0,
         "18F452", "0x85"},
    };
    return faults;
}

// W at "fin", or -1 when the program never gets there.
int Watchdog_fault_fin_w(const std::string& part, const std::string& text) {
    const std::string program = "\tlist p=" + To_lower(part) + "\n\t#include \"P" + part + ".lpb\"\n" + text +
                                "fin\tgoto fin\n\tend\n";
    auto options = Simulation_options::For(part, "fin", 1000000);
    // gpsim stops at a reset: once more to go on after it, to a second
    // cycle limit (the first one passed stops no run).
    options.setup_commands = {"frequency 4000000", "run", "break c 2000000"};
    const Simulation sim = Simulate_assembler(program, options);
    EXPECT_TRUE(sim.assembled) << part << "\n" << program << sim.assembler_errors;
    return sim.reached_label ? sim.w : -1;
}

TEST(Watchdog_gpsim_faults, EachFaultIsStillThereAndTheProgramIsSound) {
    if (!Require_chip_tools()) return;
    for (const Watchdog_gpsim_fault& fault : Watchdog_gpsim_faults()) {
        for (const std::string& part : fault.parts)
            EXPECT_EQ(Watchdog_fault_fin_w(part, fault.text(fault.config)), fault.model_gives)
                << part << ": gpsim's model now gets it right (" << fault.fault << "): strike the row";
        EXPECT_EQ(Watchdog_fault_fin_w(fault.sound_part, fault.text(fault.sound_config)), 0x5A)
            << fault.sound_part << " with " << fault.sound_config << ": the program is not what the part runs ("
            << fault.fault << ")";
    }
}

}  // namespace
}  // namespace quarlo::test
