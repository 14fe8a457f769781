// The graphic display routines of the 14-bit library file: a 128 x 64
// display with two KS0108-type controllers (64 columns each, 8 pages of 8
// rows, a data byte one column of a page with bit 0 at the top; its
// commands and geometry: library/common/Glcd_display.h).
//
// Wiring (settings): the 8-bit data bus is the whole port of LCD_DTPIN;
// LCD_RSPIN (high: data), LCD_ENPIN, LCD_RWPIN (high: read), LCD_CS1PIN
// (left half), LCD_CS2PIN (right half); GLCD_CS_INVERT makes the chip
// selects active low. GLCD_STROBE_DELAY is the enable high time and
// GLCD_READ_DELAY the time from raising enable to reading the bus, in
// microseconds; 0 gives the shortest that meets 450 ns and 320 ns at XTAL.
//
// Every routine works in the GLCD_ registers below, and nothing else but W,
// STATUS and (for the fonts in code memory) EEADR, EEADRH, EECON1, EEDAT:
// they run inside the number and string routines (through ch@snd) and keep
// every register those hold.
//
//   GLCD_FLAG   the display set up, INVERSE, OR, XOR and the font table
//               (its bits: library/common/Glcd_display.h)
//   GLCD_XPOS, GLCD_YPOS   the text cursor: pixel column 0..120, page 0..7
//   GLCD_PAGE, GLCD_COL    the byte the byte routines reach (a column from
//                          128 up is off the screen: nothing is written,
//                          reads give 0)
//
// Entries and their contracts (block flag in brackets):
//   glcd@set  [Lcd_setup_required]  sets the pins up and switches both
//             halves on, the first time it is called after a reset
//   glcd@ins, glcd@dat  [Lcd_strobe_required]  W = an instruction / data
//             byte for the half selected: waits while it is busy (a bounded
//             wait, so a missing display never hangs), then writes
//   glcd@adr, glcd@lwa  [Lcd_check_page_required]  glcd@adr selects the half
//             of GLCD_COL and sets its page and column; glcd@lwa: GEN = page,
//             W = column into GLCD_PAGE, GLCD_COL (a page above 7 leaves the
//             column off the screen)
//   glcd@put  [Lcd_putbyte_required]  W written at GLCD_PAGE, GLCD_COL;
//             GLCD_COL counts up
//   glcd@get, glcd@lrd  [Lcd_getbyte_required]  W = the byte at GLCD_PAGE,
//             GLCD_COL; glcd@lrd: GEN = page, W = column first (LCDREAD)
//   glcd@rdb  [Lcd_readbyte_required]  W = one read of the bus with RS as set
//   glcd@yx   [Lcd_getpos_required]  GEN = y, W = x: GLCD_PAGE, GLCD_COL and
//             the row's bit in GLCD_MASK (a place off the screen leaves the
//             column off the screen)
//   glcd@plt, glcd@unp  [Lcd_plot_required]  GEN = y, W = x: sets / clears
//   glcd@pix  [Lcd_pixel_required]  GEN = y, W = x: W = 1 when set, else 0
//   GLcd@Cls  [Glcd_cls_required]  both halves cleared, the cursor home
//   glcd_cur  [Glcd_cursor_required]  GEN = row 1..8, W = column 1..21 (a
//             value outside these gives row or column 1)
//   glcd@chr  [Glcd_print_required]  W = a character 32..127 drawn in the
//             6 x 8 cell at the cursor (INVERSE, OR, XOR as GLCD_FLAG says),
//             the cursor moves on, wrapping after column 21 and row 8; other
//             codes draw nothing. ch@snd reaches it on the PRINT channel.
// The declared font: INTERNAL_FONT ON puts the library's font (INC's
// GLCD_FONT.TXT) in code memory at glcd@fnt; otherwise it is read from a
// serial EEPROM on SDA_PIN and SCL_PIN at slave address FONT_ADDR, character
// c at (c - 32) x 5 (two address bytes).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/Settings_record.h"

namespace quarlo {

void Write_glcd_setup_block_14();       // glcd@set
void Write_glcd_strobe_block_14();      // glcd@ins, glcd@dat
void Write_glcd_readbyte_block_14();    // glcd@rdb
void Write_glcd_check_page_block_14();  // glcd@adr, glcd@lwa
void Write_glcd_putbyte_block_14();     // glcd@put
void Write_glcd_getbyte_block_14();     // glcd@get, glcd@lrd
void Write_glcd_getpos_block_14();      // glcd@yx
void Write_glcd_plot_block_14();        // glcd@plt, glcd@unp
void Write_glcd_pixel_block_14();       // glcd@pix
void Write_glcd_cls_block_14();         // GLcd@Cls
void Write_glcd_cursor_block_14();      // glcd_cur
void Write_glcd_print_block_14();       // glcd@chr and the font

// The work registers of the routines above; every graphic statement
// declares them all.
std::span<const std::string_view> Glcd_work_registers();

// The pins of the display and, with the font in a serial EEPROM, of its
// I2C bus.
std::vector<const Port_pin*> Glcd_pins();
// The same pins one bit each: the data port's eight bits, then the others.
std::vector<Port_pin> Glcd_pin_bits();

// The shared text of glcd@set and glcd@chr, with the parts that differ
// between the cores given by the core's writer: the lines that make the
// pins digital (before they become outputs); the code-memory font reader
// glcd@fr (W = the font byte at GLCD_PTRH:GLCD_PTR, only W and STATUS
// changed besides that core's table-read registers) and the writer of the
// font table's bytes after the label glcd@fnt (96 characters of five bytes,
// each given as the text "b0,b1,b2,b3,b4").
void Write_glcd_setup(void (*digital_pins)());
void Write_glcd_print(void (*code_font_reader)(), void (*font_table)(std::span<const std::string>));

// The start-up lines: the text cursor home and the display not yet set up.
void Write_glcd_startup_14();

}  // namespace quarlo
