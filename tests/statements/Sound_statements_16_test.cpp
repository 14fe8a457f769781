// FREQOUT, DTMFOUT, SOUND and SOUND2 on a 16-bit core part, compiled
// against the 16-bit library and run in gpsim on the 18F452 at 4 MHz: the
// spectral lines and times of the tones, the steps, notes, noise and
// silence of SOUND and the two pins of SOUND2 (two programs). The other
// crystals and the K-series part are the matrix's.
#include "Sound_statements_16_cases.h"

namespace quarlo::test {
namespace {

TEST(Sound_statements_16, FreqoutAndDtmfoutSpectralLinesAndTimes) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    tone16::Expect_tones_16("18F452", 4);
}

TEST(Sound_statements_16, SoundAndSound2PinToggles) {
    if (!Have_chip_tools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    tone16::Expect_sounds_16("18F452", 4);
}

}  // namespace
}  // namespace quarlo::test
