/*
 * Works out, from the settings, the numbers that timed library routines run on, and reports
 * settings that cannot give them. Apart from the baud warning the arithmetic is in integers, so
 * the direction of a rounding is part of the result. The SOUND2 functions build on one another,
 * from sample rate to loop cycles to samples a unit; the lowest HPWM frequency is found by trying
 * Hpwm_timer_for.
 */
#include "library/common/Routine_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "library/common/Library_emission.h"
#include "library/common/Library_file.h"
#include "symbols/Settings_record.h"

namespace quarlo {

std::string Baud_rate_warning(std::string_view what, double asked, double given) {
    if (asked <= 0) return {};
    const double percent = (given - asked) * 100.0 / asked;
    if (std::fabs(percent) <= 2.5) return {};
    char difference[32];
    std::snprintf(difference, sizeof difference, "%+.1f", percent);
    return std::string(what) + " at " + Number(Settings.XTAL) + " MHz gives " +
           Number(static_cast<int64_t>(std::llround(given))) + " baud (" + difference + "%)";
}

int Cycles_lasting(int64_t nanoseconds) {
    const int64_t xtal = std::max<int64_t>(Settings.XTAL, 1);
    // A cycle is 4000 / XTAL nanoseconds; adding 3999 rounds up, so 1500 ns at 4 MHz takes 2
    // cycles.
    return static_cast<int>(std::max<int64_t>(1, (nanoseconds * xtal + 3999) / 4000));
}

// The output is written on success alone, so a caller must not use it after false.
bool Serial_bit_time(int64_t* microseconds) {
    if (Settings.XTAL <= 0 || Settings.SERIAL_BAUD <= 0) {
        Library_option_failure({"SERIAL_BAUD", "XTAL"}, "XTAL " + Number(Settings.XTAL) + " and SERIAL_BAUD " +
                                                            Number(Settings.SERIAL_BAUD) +
                                                            " cannot time the serial routines");
        return false;
    }
    // Both divisions drop their fractions: 9600 baud at 4 MHz gives 104 - 13 = 91.
    const int64_t time = 1000000 / static_cast<int64_t>(Settings.SERIAL_BAUD) - 52 / static_cast<int64_t>(Settings.XTAL);
    if (time < 1 || time > 65535) {
        Library_option_failure({"SERIAL_BAUD", "XTAL"}, "SERIAL_BAUD " + Number(Settings.SERIAL_BAUD) +
                                                            " cannot be timed with XTAL " + Number(Settings.XTAL) +
                                                            ": the bit time would be " + Number(time) +
                                                            " microseconds");
        return false;
    }
    *microseconds = time;
    return true;
}

bool Button_delay_fits() {
    if (Settings.BUTTON_DELAY >= 0 && Settings.BUTTON_DELAY <= 255) return true;
    Library_option_failure({"BUTTON_DELAY"}, "BUTTON_DELAY " + std::to_string(Settings.BUTTON_DELAY) +
                                                  " is outside 0 to 255 milliseconds: BUTTON cannot debounce with it");
    return false;
}

int32_t Pulsin_loop_maximum() {
    const int32_t maximum = Settings.PULSIN_MAXIMUM;
    return maximum <= 0 ? 0 : std::max(maximum, 2);
}

int32_t Sound2_sample_rate(int32_t xtal) { return xtal > 4 ? 66666 : 33333; }

int32_t Sound2_unit_samples(int32_t xtal) {
    const int64_t per_ms = static_cast<int64_t>(xtal) * 250, loop = Sound2_loop_cycles(xtal);
    return static_cast<int32_t>(std::clamp<int64_t>((per_ms + loop / 2) / loop, 1, 255));
}

int32_t Sound2_loop_cycles(int32_t xtal) {
    const int64_t rate = Sound2_sample_rate(xtal);
    int64_t k = ((static_cast<int64_t>(xtal) * 1000000) >> 2) / rate;
    // A crystal of 0 ends here and gets a nonzero count, which keeps k and, in
    // Sound2_unit_samples, the loop count from being a zero divisor.
    if (k < 1) return Sound2_work_cycles;
    const int64_t a = 5000000 / k, b = 5000000 / (k + 1);
    if (std::llabs(rate - b) < std::llabs(rate - a)) k += 1;
    return static_cast<int32_t>(k);
}

std::optional<Hpwm_timer> Hpwm_timer_for(int64_t frequency) {
    const int64_t rate = static_cast<int64_t>(Settings.XTAL) * 1000000;
    if (frequency <= 0 || rate <= 0) return std::nullopt;
    // The quotient is the period in units of 256 cycles. At 4 MHz, 1000 Hz gives 3906 / 1000 = 3,
    // so the prescaler is 4 and the period 250000 / 1000 = 250.
    const int64_t q = (rate >> 10) / frequency;
    if (q > 255) return std::nullopt;
    const int bits = q == 0 ? 0 : q < 4 ? 1 : 3;
    const int shift = q == 0 ? 0 : q < 4 ? 2 : 4;
    const int64_t period = ((rate >> 2) >> shift) / frequency;
    if (period < 1 || period > 256) return std::nullopt;
    return Hpwm_timer{bits, static_cast<uint32_t>(period)};
}

// The periods grow as the frequency falls, so the frequencies the timer
// makes run without a gap from the lowest to the cycle rate (P = 1).
int64_t Hpwm_highest_frequency() { return static_cast<int64_t>(Settings.XTAL) * 1000000 / 4; }

// Tries frequencies upwards from 1 Hz until the timer can make one: 244 at 4 MHz. The upper bound
// ends the search when none fits; with XTAL 0 the result is 1.
int64_t Hpwm_lowest_frequency() {
    int64_t frequency = 1;
    while (frequency < Hpwm_highest_frequency() && !Hpwm_timer_for(frequency)) ++frequency;
    return frequency;
}

}  // namespace quarlo
