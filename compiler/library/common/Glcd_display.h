// The graphic display as the statements, the library routines and the
// tests' display model all see it: a 128 x 64 display with two KS0108-type
// controllers, each driving 64 columns (the first controller the left half)
// in 8 pages of 8 rows; a data byte is one column of a page, bit 0 at the
// top. Text is 21 columns of 6-pixel cells (a 5-column glyph and a blank
// column) in 8 rows, one a page.
//
// Constants only: the gpsim display model includes this header without the
// compiler's libraries.
#pragma once

#include <array>
#include <string_view>

namespace quarlo::glcd {

// The bits of GLCD_FLAG, the routines' state byte.
inline constexpr int Flag_ready = 0;       // the display is set up (glcd@set ran)
inline constexpr int Flag_inverse = 1;     // PRINT INVERSE: glyphs drawn inverted
inline constexpr int Flag_or = 2;          // PRINT OR: glyphs added to the pixels on the screen
inline constexpr int Flag_xor = 3;         // PRINT XOR: glyphs toggle the pixels on the screen
inline constexpr int Flag_font_table = 4;  // the font is the CDATA table at GLCD_FONTH:GLCD_FONT

// Controller instructions (RS low, RW low): the command's fixed bits, or-ed
// with its operand (the operand's bits given beside it).
inline constexpr int Display_on_off = 62;  // 0011111d: d = 1 on, 0 off
inline constexpr int Display_on = Display_on_off | 1;
inline constexpr int Start_line = 192;     // 11llllll: the RAM line shown at the top
inline constexpr int Start_line_bits = 63;
inline constexpr int Set_page = 184;       // 10111ppp: the page (X address)
inline constexpr int Page_bits = 7;
inline constexpr int Set_column = 64;      // 01cccccc: the column (Y address) in the half
inline constexpr int Column_bits = 63;

// A status read (RS low, RW high).
inline constexpr int Status_busy = 128;  // an instruction or data write is still running
inline constexpr int Status_off = 32;    // the display is off

// Geometry.
inline constexpr int Width = 128;                     // pixel columns, x 0..127
inline constexpr int Height = 64;                     // pixel rows, y 0..63
inline constexpr int Last_x = Width - 1;
inline constexpr int Last_y = Height - 1;
inline constexpr int Half_width = Width / 2;          // columns of one controller
inline constexpr int Page_rows = 8;                   // rows of a page: the bits of a data byte
inline constexpr int Pages = Height / Page_rows;      // pages 0..7
inline constexpr int Last_page = Pages - 1;
inline constexpr int Cell_width = 6;                  // a text cell: the glyph and a blank column
inline constexpr int Glyph_columns = 5;               // font bytes of a character
inline constexpr int Text_columns = Width / Cell_width;  // 21
inline constexpr int Text_rows = Pages;               // a text row is a page

// The font: a glyph for each character from 32 (space) to 127.
inline constexpr int First_character = 32;
inline constexpr int Font_characters = 96;

// The work registers of the display routines; every graphic statement
// declares them all, and the library counts them among its own.
inline constexpr std::array<std::string_view, 19> Work_registers = {
    "GLCD_FLAG", "GLCD_XPOS", "GLCD_YPOS", "GLCD_FONT", "GLCD_FONTH", "GLCD_PAGE", "GLCD_COL",
    "GLCD_BYTE", "GLCD_MASK", "GLCD_DATA", "GLCD_TEMP", "GLCD_COUNT", "GLCD_DLY",  "GLCD_CHAR",
    "GLCD_I",    "GLCD_PTR",  "GLCD_PTRH", "GLCD_GLYPH", "GEN",
};

static_assert(Half_width - 1 == Column_bits && Last_page == Page_bits && Last_y == Start_line_bits);
static_assert(Text_columns == 21 && Pages == 8);

}  // namespace quarlo::glcd
