#include "library/core16/Glcd_routines_16.h"

#include <algorithm>
#include <string>
#include <vector>

#include "library/common/Routine_template.h"
#include "library/core14/Glcd_routines.h"
#include "library/common/Library_file.h"
#include "library/core16/Io_routines_16.h"
#include "library/core16/Line_translation_16.h"
#include "library/common/Library_emission.h"
#include "source/Text_utils.h"
#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"

namespace quarlo {

namespace {

std::string Port_letter(const std::string& port) { return port.size() == 5 && port.starts_with("PORT") ? port.substr(4) : ""; }

bool Has_ansel_registers() {
    for (char letter = 'A'; letter <= 'K'; ++letter)
        if (Library_has_register(std::string("ANSEL") + letter)) return true;
    return false;
}

// The display's pins (and the font EEPROM's) digital before they become
// outputs; their reads (the data bus, the busy flag, SDA) would read 0
// while analogue.
void Digital_pins_16() {
    const std::vector<const Port_pin*> pins = Glcd_pins();
    if (Has_ansel_registers()) {
        bool banked = false;
        for (const Port_pin* pin : pins) {
            const std::string reg = "ANSEL" + Port_letter(pin->port);
            if (!Library_has_register(reg)) continue;
            const int32_t address = Library_register_address(reg);
            const bool access = address >= 0xF00 + Device.BANKA_END + 1;
            std::string operand = std::to_string(access ? address : address & 255);
            if (!access && !banked) {
                I("\tmovlb " + std::to_string(address >> 8));
                banked = true;
            }
            const bool whole = pin == &Settings.LCD_DTPIN;
            I(whole ? "\tclrf " + operand + (access ? "" : ",1")
                                      : "\tbcf " + operand + "," + std::to_string(pin->bit) + (access ? "" : ",1"));
        }
        if (banked) I("\tmovlb 0");
        return;
    }
    const bool shared = std::any_of(pins.begin(), pins.end(),
                                    [](const Port_pin* pin) { return pin->port == "PORTA" || pin->port == "PORTE"; });
    if (!shared || !Library_has_register("ADCON1")) return;
    I(Library_has_register("ADCON2") ? "\tmovlw 15" : "\tmovlw 7");
    I("\tmovwf ADCON1");
}

// glcd@fr: W = the byte of code memory at GLCD_PTRH:GLCD_PTR.
void Table_font_reader_16() {
    T({"glcd@fr movff {GLCD_PTR},TBLPTRL", "\tmovff {GLCD_PTRH},TBLPTRH"});
    for (const char* line : {"\tclrf TBLPTRU", "\ttblrd*", "\tmovf TABLAT,W", "\treturn"}) I(line);
}

// The font's bytes, two characters (ten bytes) a DB line.
void Font_bytes_16(std::span<const std::string> font) {
    for (std::size_t i = 0; i < font.size(); i += 2)
        L("\tDB " + font[i] + (i + 1 < font.size() ? "," + font[i + 1] : std::string()));
}

void Setup_lines_16() { Write_glcd_setup(Digital_pins_16); }
void Print_lines_16() { Write_glcd_print(Table_font_reader_16, Font_bytes_16); }

// Why these blocks are written natively, not translated from the 14-bit text.
constexpr std::string_view Why_native =
    "shared: the 14-bit block translated, its bank-1 ports renamed to TRIS and its pin writes made to the latch";

const Native_block_16 Glcd_blocks[] = {
    {.flag = "Lcd_setup_required", .writer = Write_glcd_setup_block_16, .why = Why_native},
    {.flag = "Lcd_strobe_required", .writer = Write_glcd_strobe_block_16, .why = Why_native},
    {.flag = "Lcd_readbyte_required", .writer = Write_glcd_readbyte_block_16, .why = Why_native},
    {.flag = "Lcd_check_page_required", .writer = Write_glcd_check_page_block_16, .why = Why_native},
    {.flag = "Lcd_putbyte_required", .writer = Write_glcd_putbyte_block_16, .why = Why_native},
    {.flag = "Lcd_getbyte_required", .writer = Write_glcd_getbyte_block_16, .why = Why_native},
    {.flag = "Lcd_getpos_required", .writer = Write_glcd_getpos_block_16, .why = Why_native},
    {.flag = "Lcd_plot_required", .writer = Write_glcd_plot_block_16, .why = Why_native},
    {.flag = "Lcd_pixel_required", .writer = Write_glcd_pixel_block_16, .why = Why_native},
    {.flag = "Glcd_cls_required", .writer = Write_glcd_cls_block_16, .why = Why_native},
    {.flag = "Glcd_cursor_required", .writer = Write_glcd_cursor_block_16, .why = Why_native},
    {.flag = "Glcd_print_required", .writer = Write_glcd_print_block_16, .why = Why_native},
};

}  // namespace

std::span<const Native_block_16> Glcd_native_blocks_16() { return Glcd_blocks; }

void Write_glcd_setup_block_16() { Write_shared_block_16(Setup_lines_16, {Latch_outputs_16}); }
void Write_glcd_strobe_block_16() { Write_shared_block_16(Write_glcd_strobe_block_14, {Latch_outputs_16}); }
void Write_glcd_readbyte_block_16() { Write_shared_block_16(Write_glcd_readbyte_block_14, {Latch_outputs_16}); }
void Write_glcd_check_page_block_16() { Write_shared_block_16(Write_glcd_check_page_block_14, {Latch_outputs_16}); }
void Write_glcd_putbyte_block_16() { Write_shared_block_16(Write_glcd_putbyte_block_14, {Latch_outputs_16}); }
void Write_glcd_getbyte_block_16() { Write_shared_block_16(Write_glcd_getbyte_block_14, {Latch_outputs_16}); }
void Write_glcd_getpos_block_16() { Write_shared_block_16(Write_glcd_getpos_block_14, {Latch_outputs_16}); }
void Write_glcd_plot_block_16() { Write_shared_block_16(Write_glcd_plot_block_14, {Latch_outputs_16}); }
void Write_glcd_pixel_block_16() { Write_shared_block_16(Write_glcd_pixel_block_14, {Latch_outputs_16}); }
void Write_glcd_cls_block_16() { Write_shared_block_16(Write_glcd_cls_block_14, {Latch_outputs_16}); }
void Write_glcd_cursor_block_16() { Write_shared_block_16(Write_glcd_cursor_block_14, {Latch_outputs_16}); }
void Write_glcd_print_block_16() { Write_shared_block_16(Print_lines_16, {Latch_outputs_16}); }

}  // namespace quarlo
