// The graphic display statements and functions (LCD_TYPE GRAPHIC: a
// 128 x 64 display with two KS0108-type controllers; the routines and the
// wiring are described in library/core14/Glcd_routines.h):
//
//   PLOT y, x          sets the pixel at row y (0..63 from the top), column
//   UNPLOT y, x        x (0..127 from the left), or clears it
//   LCDWRITE page, column, [item, ...]
//                      bytes (values, expressions, STR array\n) written to
//                      consecutive columns of page 0..7 from column 0..127,
//                      from the left half on into the right; nothing past 127
//   PIXEL y, x         function: 1 when the pixel is set, else 0
//   LCDREAD page, column   function: the display byte there
//   CLS                clears the display, the text cursor to row 1, column 1
//   CURSOR row, column the text cursor: rows 1..8, columns 1..21
//   PRINT item, ...    every item of the alphanumeric PRINT, drawn in 6 x 8
//                      cells, and the display's own items:
//                      AT row, column   the text cursor
//                      CLS              clear the display
//                      INVERSE 0|1      light characters on dark
//                      OR 0|1           a character adds its pixels
//                      XOR 0|1          a character toggles the pixels
//                      FONT label       the CDATA table at label is the font
//                                       from here on (five bytes a character
//                                       from 32); FONT 0 the declared font
//                      The modifiers hold until they are changed.
//
// A constant coordinate or text place out of range is an error on its line;
// a value out of range at run time draws nothing (and reads 0), a text place
// out of range is row or column 1.
#pragma once

#include <cstdint>
#include <string>

namespace quarlo {

void Compile_plot(bool set);  // PLOT (true) and UNPLOT (false)
void Compile_lcdwrite();
void Pixel_function(int32_t kind, const std::string& name, int32_t bit);
void Lcdread_function(int32_t kind, const std::string& name, int32_t bit);

// The graphic forms of PRINT, CLS and CURSOR (called by the LCD statements
// when LCD_TYPE is GRAPHIC).
void Compile_glcd_print();
void Compile_glcd_cls();
void Compile_glcd_cursor();

}  // namespace quarlo
