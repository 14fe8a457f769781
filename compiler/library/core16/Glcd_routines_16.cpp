/*
 * Produces the assembler text of the graphic display routines for the 16-bit core by reusing the
 * 14-bit writers. A table pairs each requirement flag with a writer, and each writer hands a
 * 14-bit line producer to Write_shared_block_16, which appends its lines to the library and then
 * reworks just those lines. Setup and print differ from the rest: their producers first plug in
 * this core's digital-pin step, font reader and font data.
 */
#include "library/core16/Glcd_routines_16.h"

#include <algorithm>
#include <string>
#include <vector>

#include "library/common/Routine_template.h"
#include "library/core14/Glcd_routines.h"
#include "library/common/Library_file.h"
#include "library/core16/Io_routines_16.h"
#include "library/core16/Line_translation_16.h"
#include "library/core16/Setup_section_16.h"
#include "library/common/Library_emission.h"
#include "source/Text_utils.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"

namespace quarlo {

namespace {

// The display's pins (and the font EEPROM's) digital before they become
// outputs; their reads (the data bus, the busy flag, SDA) would read 0
// while analogue.
void Digital_pins_16() { Write_digital_pins_16(Glcd_pin_bits(), "glcd@pc"); }

// glcd@fr: W = the byte of code memory at GLCD_PTRH:GLCD_PTR.
void Table_font_reader_16() {
    // The pointer has two bytes, so the font must lie in the first 64 KB. TBLPTRU is cleared on
    // each call because an upper byte left by another table read would fetch from elsewhere. The
    // plain tblrd* moves neither TBLPTR nor GLCD_PTR, so stepping to the next byte is left to the
    // caller.
    T({"glcd@fr movff {GLCD_PTR},TBLPTRL", "\tmovff {GLCD_PTRH},TBLPTRH"});
    for (const char* line : {"\tclrf TBLPTRU", "\ttblrd*", "\tmovf TABLAT,W", "\treturn"}) I(line);
}

// The font's bytes, two characters (ten bytes) a DB line.
void Font_bytes_16(std::span<const std::string> font) {
    // With three characters the lines hold 0 and 1, then 2 alone; the test of i + 1 keeps an odd
    // last character from reading past the span.
    for (std::size_t i = 0; i < font.size(); i += 2)
        L("\tDB " + font[i] + (i + 1 < font.size() ? "," + font[i + 1] : std::string()));
}

// Write_shared_block_16 takes a plain function without arguments, so the callback is bound here.
void Setup_lines_16() { Write_glcd_setup(Digital_pins_16); }
void Print_lines_16() { Write_glcd_print(Table_font_reader_16, Font_bytes_16); }

// Why these blocks are written natively, not translated from the 14-bit text.
constexpr std::string_view Glcd_why_native =
    "shared: the 14-bit block translated, its bank-1 ports renamed to TRIS and its pin writes made to the latch";

const Native_block_16 Glcd_blocks[] = {
    {.flag = "Lcd_setup_required", .writer = Write_glcd_setup_block_16, .why = Glcd_why_native},
    {.flag = "Lcd_strobe_required", .writer = Write_glcd_strobe_block_16, .why = Glcd_why_native},
    {.flag = "Lcd_readbyte_required", .writer = Write_glcd_readbyte_block_16, .why = Glcd_why_native},
    {.flag = "Lcd_check_page_required", .writer = Write_glcd_check_page_block_16, .why = Glcd_why_native},
    {.flag = "Lcd_putbyte_required", .writer = Write_glcd_putbyte_block_16, .why = Glcd_why_native},
    {.flag = "Lcd_getbyte_required", .writer = Write_glcd_getbyte_block_16, .why = Glcd_why_native},
    {.flag = "Lcd_getpos_required", .writer = Write_glcd_getpos_block_16, .why = Glcd_why_native},
    {.flag = "Lcd_plot_required", .writer = Write_glcd_plot_block_16, .why = Glcd_why_native},
    {.flag = "Lcd_pixel_required", .writer = Write_glcd_pixel_block_16, .why = Glcd_why_native},
    {.flag = "Glcd_cls_required", .writer = Write_glcd_cls_block_16, .why = Glcd_why_native},
    {.flag = "Glcd_cursor_required", .writer = Write_glcd_cursor_block_16, .why = Glcd_why_native},
    {.flag = "Glcd_print_required", .writer = Write_glcd_print_block_16, .why = Glcd_why_native},
};

}  // namespace

std::span<const Native_block_16> Glcd_native_blocks_16() { return Glcd_blocks; }

// The bank-1 renaming runs before Latch_outputs_16: a direction write to a port has already become
// a TRIS write by then and is not mistaken for a pin write and sent to the latch.
void Write_glcd_setup_block_16() { Write_shared_block_16(Setup_lines_16, {Latch_outputs_16}); }
void Write_glcd_strobe_block_16() { Write_shared_block_16(Write_glcd_strobe_block_14, {Latch_outputs_16}); }
// Only writes move to the latch; a btfsc or a movf into W still names the port, so reads see the
// real pin levels.
void Write_glcd_readbyte_block_16() { Write_shared_block_16(Write_glcd_readbyte_block_14, {Latch_outputs_16}); }
void Write_glcd_check_page_block_16() { Write_shared_block_16(Write_glcd_check_page_block_14, {Latch_outputs_16}); }
void Write_glcd_putbyte_block_16() { Write_shared_block_16(Write_glcd_putbyte_block_14, {Latch_outputs_16}); }
void Write_glcd_getbyte_block_16() { Write_shared_block_16(Write_glcd_getbyte_block_14, {Latch_outputs_16}); }
void Write_glcd_getpos_block_16() { Write_shared_block_16(Write_glcd_getpos_block_14, {Latch_outputs_16}); }
void Write_glcd_plot_block_16() { Write_shared_block_16(Write_glcd_plot_block_14, {Latch_outputs_16}); }
void Write_glcd_pixel_block_16() { Write_shared_block_16(Write_glcd_pixel_block_14, {Latch_outputs_16}); }
void Write_glcd_cls_block_16() { Write_shared_block_16(Write_glcd_cls_block_14, {Latch_outputs_16}); }
void Write_glcd_cursor_block_16() { Write_shared_block_16(Write_glcd_cursor_block_14, {Latch_outputs_16}); }
// The font's DB lines pass through Latch_outputs_16 unchanged, as DB is not among the mnemonics it
// rewrites.
void Write_glcd_print_block_16() { Write_shared_block_16(Print_lines_16, {Latch_outputs_16}); }

}  // namespace quarlo
