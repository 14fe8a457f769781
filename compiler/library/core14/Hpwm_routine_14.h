// The hardware PWM routine of the 14-bit library, which the 16-bit library
// writes through its line translation too. h@pwm: W = the channel (1, or 2
// on a device with CCP2), GEN = the duty (0 to 255), PP1:PP1H = the
// frequency; Timer 2 and the channel's CCP module set for them, the
// channel's pin an output. A constant frequency is worked out by the
// compiler (Hpwm_timer_for, Routine_timing.h) and enters at h@pwp with the
// prescaler bits in T2CON, P in PP0:PP0H and the channel in PP4H.
#pragma once

namespace quarlo {

void Write_hpwm_block_14();  // h@pwm, h@pwp, hpw@2s, hpw@2l

}  // namespace quarlo
