// The LCD routines of the 12-bit library file, for an HD44780-type display
// on a 4-bit or 8-bit bus (LCD_DTPIN, LCD_RSPIN, LCD_ENPIN, LCD_INTERFACE,
// LCD_LINES):
//
//   print    W = character (254 = command prefix); clears GPR bit 5 first
//            when the decimal output is written
//   printd   W = digit character of pr@dec (GPR bit 5 set): sent, then back
//            to pr@g
//   printb   PP3H = character
//   lcd@cm   W = command byte
//
// The pins are made outputs through the TRIS shadows on every call; the
// first call after a reset initialises the display. The waits are fixed:
// 50 us after a character, 2000 us after a command.
#pragma once

namespace quarlo {

void Write_print_block_12();  // the LCD equates, print, printd, printb

}  // namespace quarlo
