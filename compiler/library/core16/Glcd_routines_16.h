// The graphic display routines of the 16-bit core (the entries, registers
// and wiring of library/core14/Glcd_routines.h, kept as they are).
//
// Each block is the 14-bit block's text with
//   - its direction-register accesses (the port in bank 1) renamed to the
//     TRIS registers (Rename_bank_1_ports_16),
//   - every write of a control pin or of the data bus made to the port's
//     output latch (LATx): no read-modify-write copies the level of a pin
//     that reads otherwise back onto it,
// then translated as the shared blocks are. The translation is one PIC18
// instruction for each 14-bit one on every timed path (the enable strobe,
// the read delay, the I2C half bits: single-cycle instructions, the delay
// loops' Decfsz and one-word Bra taking the cycles Decfsz and Goto take),
// so the enable high time and the read delay are the same number of cycles
// as on the 14-bit core: the shortest that meets 450 ns and 320 ns at XTAL
// (up to 40 MHz) or the declared GLCD_STROBE_DELAY and GLCD_READ_DELAY.
//
// Written for this core:
//   - the pins made digital before they become outputs: on a part with
//     ANSELx registers (K-series) the display's bits of them cleared (the
//     data port's whole register), through BSR where ANSELx lies below the
//     access bank's SFRs; else, when a pin is an A/D input, ADCON1's port
//     configuration as the start-up writes it (Write_digital_pins_16): the
//     all-digital value, or on the parts whose PCFG3..0 count channels
//     (18F4550) PCFG raised to the display's lowest channel, never lowered;
//   - the code-memory font (INTERNAL_FONT ON, and a FONT label's CDATA
//     table): glcd@fr reads the byte at GLCD_PTRH:GLCD_PTR with TBLRD (a
//     byte address: CDATA tables are bytes on this core), W and the table
//     registers changed; the library's font follows glcd@fnt as DB lines of
//     two characters, so no byte of padding falls between characters.
#pragma once

#include <span>

#include "library/core16/Native_blocks_16.h"

namespace quarlo {

std::span<const Native_block_16> Glcd_native_blocks_16();

void Write_glcd_setup_block_16();       // glcd@set
void Write_glcd_strobe_block_16();      // glcd@ins, glcd@dat
void Write_glcd_readbyte_block_16();    // glcd@rdb
void Write_glcd_check_page_block_16();  // glcd@adr, glcd@lwa
void Write_glcd_putbyte_block_16();     // glcd@put
void Write_glcd_getbyte_block_16();     // glcd@get, glcd@lrd
void Write_glcd_getpos_block_16();      // glcd@yx
void Write_glcd_plot_block_16();        // glcd@plt, glcd@unp
void Write_glcd_pixel_block_16();       // glcd@pix
void Write_glcd_cls_block_16();         // GLcd@Cls
void Write_glcd_cursor_block_16();      // glcd_cur
void Write_glcd_print_block_16();       // glcd@chr and the font

}  // namespace quarlo
