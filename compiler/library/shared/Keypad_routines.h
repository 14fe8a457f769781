// The keypad scan of both library files: a 4 x 4 key matrix on the port of
// the KEYPAD_PORT setting, written by name. Bits 0 to 3 drive the rows (one
// driven low at a time), bits 4 to 7 read the columns; a pressed key reads 0.
//
//   inkey     the key number row x 4 + column (0 to 15), 16 when no key is
//             pressed; the first key found in the order of rows 0 to 3 and,
//             within a row, columns 4 to 7 wins.
//             14-bit core: bank 1 makes bits 4 to 7 of the port inputs (and,
//             on PORTB, switches the weak pull-ups on); the number in W,
//             counted in PP7; out through i@nt.                     24 words
//             12-bit core: tris_num_byte 240 (3 words) for the directions;
//             the number in PP0; out through i@nt.                  19 words
//   scan@row  W = the row pattern: carry set when a key of that row is down
//             (the counter then stands on it), else carry clear after
//             counting the row's four keys.    18 (14-bit) or 16 words, one
//             more with the watchdog on
#pragma once

namespace quarlo {

void Write_keypad_block_14();  // inkey, Scan@row
void Write_keypad_block_12();  // inkey, scan@row

}  // namespace quarlo
