// Pin and timing helpers shared by the native 16-bit core routine writers.
//
// A pin is named by its port register (PORTB), its direction register
// (TRISB) and its output latch (LATB): all SFRs lie in the access bank, so
// a routine reaches them by name without bank selection. Writing the latch
// rather than the port keeps a read-modify-write from copying the levels of
// the other pins back onto them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "symbols/Settings_record.h"

namespace quarlo {

std::string Tris_text_16(const Port_pin& pin);   // "TRISB,0"
std::string Latch_text_16(const Port_pin& pin);  // "LATB,0"

// The equates <prefix>_PORT, <prefix>_PIN and <prefix>_MODE of a routine's pin.
void Pin_equates_16(const char* prefix, const Port_pin& pin, int32_t mode);

// A wait of exactly `cycles` cycles (W and PP0 destroyed; the labels start
// with `label`): passes of 768 cycles counted in PP0, a count-down of three
// cycles a pass in W, then single nops.
void Burn_cycles_16(int64_t cycles, const std::string& label);

// The cycles of PIC18 lines (template lines too) run straight through, from
// the instruction table: one a word; Bra, Rcall, Goto, Call, Return, Retlw
// and Retfie two (taken); a conditional branch one (not taken); Tblrd and
// Tblwt two; a skip and the instruction after it one more than the words
// of that instruction, whether it skips or not (for a one-word instruction
// both roads alike). "{WDT}" is one; labels, equates and directives none.
// A timed loop counts its own lines with it, so the pad that fills a pass
// to its length follows the text.
int64_t Cycles_16(std::span<const std::string_view> lines);
// The same for the library lines written from `from` on.
int64_t Written_cycles_16(std::size_t from);
// Template lines written in order, each as T(line): a timed block keeps its
// lines in a constexpr array, writes them with this and counts them with
// Cycles_16.
void Write_lines(std::span<const std::string_view> lines);

// The pin of GENL:GEN (port address) and GENH (mask), as the statements load
// it: FSR0 on the port, the direction bit set (input) or cleared (output)
// through the TRIS register, which lies TRISA - PORTA above its port on
// every PIC18.
void Pin_pointer_and_direction_16(bool input);

// The same pin made an output, FSR0 then moved on to its latch (LATA - PORTA
// above the port), where the routine sets, clears and toggles the pin.
void Pin_output_latch_16();

// PP0H:PP0 less one; the carry clear when it passed below 0 (2 cycles on
// every path).
void Count_down_16();

}  // namespace quarlo
