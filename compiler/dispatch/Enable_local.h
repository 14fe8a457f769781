// #ENABLE and #LOCAL.
//
//   #ENABLE word, word, ...   asks for runtime library routines by name, so
//                             that the library file holds them even when no
//                             statement calls them; each word sets the
//                             requirement flag named after it (DELAYMS sets
//                             "Delayms_required"); unknown words are ignored
//   #LOCAL text               "\tLocal " + text, for macro-local symbols
//
// and the debug records of ENABLE DEBUG / DISABLE DEBUG.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quarlo {

// The 96 words of #ENABLE, in table order.
inline constexpr std::size_t Enable_word_count = 96;
extern const std::array<std::string_view, Enable_word_count> Enable_words;

// The requirement flag a word sets: the word with its first letter in upper
// case and the rest in lower case, then "_required" (LONG_MULTIPLY_REQ and
// LCD_PIXEL_REQ drop their "_REQ"). Empty for a word that is no #ENABLE word.
std::string Enable_flag_name(std::string_view word);

void Compile_enable();
void Compile_local();

// ENABLE DEBUG (on) and DISABLE DEBUG: a debug record before each later
// statement jumps to the ON DEBUG routine. Without such a routine in the
// program no record is written (a warning says so), and the statements'
// own code is written as always.
void Switch_debug_records(bool on);

}  // namespace quarlo
