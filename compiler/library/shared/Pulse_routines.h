// The pulse routines of both library files. Each pin-number entry ("n"
// label) is "call c@pin" and runs on into its pin-mask entry, which takes
// FSR = the port and W = the pin's mask.
//
// 14-bit core (the mask kept in GEN; the TRIS register is FSR with bit 7):
//   p@outn / p@out   PP0:PP0H = length: the pin made an output and inverted
//                    for 10 x length cycles, then back; 0 gives no pulse.
//   p@inn / p@in     PP0 bit 0 = 1 for a high pulse: waits out a pulse under
//                    way, waits for the next and times it -> PP0:PP0H in
//                    10-cycle units, Z clear; 0 with Z set after a time-out.
//   rc@inn / rc@in   PP0 bit 0 = the level: how long the pin keeps it from
//                    the call, in 10-cycle units, as for p@in.
//   fl@st            GEN = mask, FSR = port, PP1 = the level pattern: the
//                    pattern flipped, then samples counted (10 cycles each)
//                    while the pin shows it; with PULSIN_MAXIMUM the count
//                    starts at 1 - PULSIN_MAXIMUM and fl@stext adds it back.
// 12-bit core: the same with the mask in GENH, the directions through i@bi
// and o@bi, and "retlw 0" for return.
#pragma once

namespace quarlo {

void Write_pulsout_block_14();       // p@outn
void Write_pulsout_core_block_14();  // p@out
void Write_pulsin_block_14();        // p@inn
void Write_pulsin_core_block_14();   // p@in
void Write_rcin_block_14();          // rc@inn
void Write_rcin_core_block_14();     // rc@in
void Write_flst_block_14();          // fl@st, fl@stext

void Write_pulsout_block_12();       // p@outn
void Write_pulsout_core_block_12();  // p@out
void Write_pulsin_block_12();        // p@inn
void Write_pulsin_core_block_12();   // p@in
void Write_rcin_block_12();          // rc@inn
void Write_rcin_core_block_12();     // rc@in
void Write_flst_block_12();          // fl@st

// PWM: pwm@n (W = pin number) runs on into pwm (FSR = port, W = mask);
// PP1 = duty, PP0:PP0H = cycles of 256 steps of 17 instruction cycles; the
// pin high in the steps where the duty added to an accumulator carries; the
// pin an input again at the end; 0 cycles return at once.
void Write_pwm_pin_block_14();  // pwm@n
void Write_pwm_block_14();      // pwm
void Write_pwm_pin_block_12();  // pwm@n
void Write_pwm_block_12();      // pwm

// POT: potn (W = pin number) runs on into pot (FSR = port, W = mask); PP2 =
// scale. The pin charges its capacitor high for 10 ms, then discharges it
// in pulses of about 2 microseconds; the scale is added up once a pulse
// until the pin reads low -> the high byte of the sum (255 when it
// overflows): in W and PP0H on the 14-bit core, PP0H on the 12-bit core.
void Write_pot_pin_block_14();  // potn
void Write_pot_block_14();      // pot, p@lp
void Write_pot_pin_block_12();  // potn
void Write_pot_block_12();      // pot

// COUNT on the 12-bit core: c@ntn (W = pin number, "call c@pin") runs on
// into c@nt: FSR = port, W = mask, PP1:PP1H = period in ms -> PP1:PP1H =
// the rising edges seen. One loop pass of 20 cycles (a multiple of 20 above
// 20 MHz), Counter_window_passes_per_ms passes a millisecond (the pass count
// from m@py); PP0, PP0H, PP2, PP2H, PP3, PP3H work.
void Write_counter_block_12();       // c@ntn
void Write_counter_core_block_12();  // c@nt

}  // namespace quarlo
