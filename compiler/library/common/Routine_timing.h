// Values of the library routines that more than one core computes alike
// from the settings, and that the statements loading the routines'
// registers compute too: the software serial bit time and the warning for a
// rate off the one asked, BUTTON's debounce limit, the length of a SOUND2
// sample and HPWM's Timer 2 set-up. They name no register of any core.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarlo {

// The warning for a serial rate more than 2.5% off the one asked for:
// "<what> at <XTAL> MHz gives <rate> baud (<sign><percent>%)", the rate
// rounded to whole baud and the difference to one decimal ("HSERIAL_BAUD
// 38400 at 4 MHz gives 35714 baud (-7.0%)"); "" when the rate is near
// enough (or nothing was asked).
std::string Baud_rate_warning(std::string_view what, double asked, double given);

// The bit time in microseconds of RSOUT and RSIN; false with a library
// error when XTAL or SERIAL_BAUD cannot time a bit (0, or a bit time
// outside 1 to 65535).
bool Serial_bit_time(int64_t* microseconds);

// False with a library error when BUTTON_DELAY is outside 0 to 255 ms (the
// debounce is a movlw literal on every core).
bool Button_delay_fits();

// Instruction cycles at XTAL (MHz) that last at least `nanoseconds`; at
// least 1.
int Cycles_lasting(int64_t nanoseconds);

// The count PULSIN's and RCIN's sample loop runs to: PULSIN_MAXIMUM, 0 when
// it is not given. The loop samples the pin once before it counts, so a
// count that starts at 1 - maximum runs maximum - 1 samples; a maximum of 1
// runs the one sample (one unit) a maximum of 2 does.
int32_t Pulsin_loop_maximum();

// The cycles of a SOUND2 sample spent on the two accumulators and the count.
inline constexpr int32_t Sound2_work_cycles = 28;
// SOUND2's samples a second at the crystal (MHz): 66666, or 33333 up to
// 4 MHz.
int32_t Sound2_sample_rate(int32_t xtal);
// The samples of a SOUND2 duration unit at the crystal: the whole samples
// nearest to 1 ms (67 from 8 MHz up, 32 at 4 MHz).
int32_t Sound2_unit_samples(int32_t xtal);
// The instruction cycles of one SOUND2 sample at the crystal (MHz).
int32_t Sound2_loop_cycles(int32_t xtal);

// Timer 2 for an HPWM frequency at XTAL, chosen by h@pwm's own rule: the
// prescaler from the period / 256 (1 below 1, 4 below 4, else 16) and the
// period count P = cycles / prescaler / frequency. A constant frequency is
// worked out so by the compiler and enters at h@pwp with the prescaler bits
// in T2CON, P in PP0:PP0H and the channel in PP4H.
struct Hpwm_timer {
    int prescaler_bits = 0;  // T2CKPS1:T2CKPS0
    uint32_t period = 0;     // P, 1 to 256 (PR2 = P - 1)
};
// None when the timer cannot make the frequency at XTAL.
std::optional<Hpwm_timer> Hpwm_timer_for(int64_t frequency);
// The lowest and the highest frequency Hpwm_timer_for takes at XTAL.
int64_t Hpwm_lowest_frequency();
int64_t Hpwm_highest_frequency();

}  // namespace quarlo
