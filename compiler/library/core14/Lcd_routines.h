// The LCD routines of the 14-bit library file, for an HD44780-type
// alphanumeric display on a 4-bit or 8-bit bus (the LCD_DTPIN, LCD_RSPIN,
// LCD_ENPIN, LCD_INTERFACE and LCD_LINES settings):
//
//   print    W = character (254 = command prefix) -> W = the character.
//            The first call after a reset initialises the display. Keeps
//            the character in PP3H and the byte being sent in PP3; BPF bit
//            0 marks a command, bit 1 an initialised display; waits through
//            dl@us / dlus@w (PP0, PP0H).
//   lcd@cls, cls     clear the display (254, 1) and wait 30 ms
//   lcd@cur, cursor  W = column (from 1, 0 taken as 1, past 40 as 40),
//                    GEN = line (1 to 4, 0 taken as 1, past 4 as 4)
//   lcd@crs, curs@   W = the set-address command
// The lcd@ entries select the LCD channel (BPFH = 128) first; the others
// send through ch@snd on the channel the caller selected.
#pragma once

namespace quarlo {

void Write_lcd_cls_block_14();     // lcd@cls, cls
void Write_lcd_cursor_block_14();  // lcd@cur, cursor
void Write_lcd_crs_block_14();     // lcd@crs, curs@
void Write_print_block_14();       // the LCD equates and print

// The equates of the display settings before print (LCD_DTPORT ...
// LCD_LINES, and LCD_TYPE when with_type); they count no words.
void Write_lcd_equates(bool with_type);

}  // namespace quarlo
