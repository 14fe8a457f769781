// FREQOUT, DTMFOUT, SOUND and SOUND2 on a 16-bit core part, compiled
// against the 16-bit library and run in gpsim on the 18F452 at 4 MHz: the
// spectral lines and times of the tones, the steps, notes, noise and
// silence of SOUND and the two pins of SOUND2 (two programs); and each
// statement alone against the library it needs. The other crystals and the
// K-series part are the matrix's.
#include "Sound_statements_16_cases.h"
#include "source/File_paths.h"

namespace quarlo::test {
namespace {

TEST(Sound_statements_16, FreqoutAndDtmfoutSpectralLinesAndTimes) {
    if (!Require_chip_tools()) return;
    tone16::Expect_tones_16("18F452", 4);
}

TEST(Sound_statements_16, SoundAndSound2PinToggles) {
    if (!Require_chip_tools()) return;
    tone16::Expect_sounds_16("18F452", 4);
}

// Each statement alone is assembled against the 16-bit library, which holds
// the entries it calls and none that it does not: FREQOUT with one
// frequency adds fr@out1, DTMFOUT brings FREQOUT's routine and the
// millisecond delay.
TEST(Sound_statements_16, EachStatementAloneWritesTheRoutinesItCalls) {
    const struct {
        const char* statement;
        std::vector<std::string> present, absent;
    } cases[] = {
        {"FREQOUT PORTB.0, 100, 1000", {"fr@out1", "fr@out", "fr@outc", "fr@sin"}, {"dtmf@o", "noise", "snd@2"}},
        {"FREQOUT PORTB.0, 100, 1000, 1200", {"fr@outc"}, {"fr@out1"}},
        {"DTMFOUT PORTB.0, [1, 2]", {"dtmf@o", "dtmf@l", "dtmf@r", "fr@out", "dly@w"}, {"fr@out1", "noise"}},
        {"SOUND PORTB.0, [100, 10]", {"noise"}, {"fr@out", "snd@2"}},
        {"SOUND2 PORTB.0, PORTB.1, [100\\200\\10]", {"snd@2"}, {"noise", "fr@out"}},
    };
    for (const auto& c : cases) {
        Chip_program program;
        ASSERT_TRUE(program.Compile({"DEVICE 18F452", c.statement, "FIN:", "END"})) << c.statement << "\n"
                                                                                      << program.Report();
        EXPECT_TRUE(File_exists(Compile_fixture::Output(program.source, ".HEX"))) << c.statement;
        const std::string library = "\n" + program.Library();
        auto has = [&library](const std::string& label) {
            return library.find("\n" + label + " ") != std::string::npos ||
                   library.find("\n" + label + "\r") != std::string::npos;
        };
        for (const auto& label : c.present) EXPECT_TRUE(has(label)) << c.statement << ": " << label;
        for (const auto& label : c.absent) EXPECT_FALSE(has(label)) << c.statement << ": " << label;
    }
}

}  // namespace
}  // namespace quarlo::test
