// The LCD statements:
//
//   PRINT item, ...      (LCDOUT) quoted text, values, number modifiers,
//                        CSTR, STR, REP, and the LCD items
//                        AT row, column   the cursor to a place (rows 1 to 4)
//                        CLS              clear the display
//   CLS                  clear the display
//   CURSOR row, column   the cursor to a place
//
// The display is an HD44780-type alphanumeric module on the pins the
// LCD_DTPIN, LCD_RSPIN, LCD_ENPIN, LCD_INTERFACE and LCD_LINES settings
// name; the library's print routine drives it. With LCD_TYPE GRAPHIC the
// three statements drive a graphic display instead (Glcd_statements.h).
#pragma once

namespace quarlo {

void Compile_print();
void Compile_cls();
void Compile_cursor();

}  // namespace quarlo
