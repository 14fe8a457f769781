/*
 * Turns the source text of the graphic display statements and functions into assembler calls of
 * the display routines. A statement first passes the checks of device, display type and wiring,
 * then loads its first coordinate into GEN and its second into W, requests the routine by its flag
 * and emits the call. The order matters because W has to survive from the last load to the call.
 * Errors are reported where they are found and passed up as false, and the statement stops there.
 * PRINT differs: it hands its list to the shared output loop, which calls back here for the
 * display's own items.
 */
#include "statements/io/Glcd_statements.h"

#include <string>
#include <string_view>

#include "expressions/Expression_prescan.h"
#include "source/Compile_state.h"
#include "library/common/Glcd_display.h"
#include "library/core14/Glcd_routines.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "statements/assign/Str_operand.h"
#include "statements/io/Output_items.h"
#include "statements/io/Pin_commands.h"
#include "symbols/Device_file.h"
#include "symbols/Labels.h"
#include "symbols/Operand_classification.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"

namespace quarlo {

namespace {

std::string Pin_text(const Port_pin& pin) { return pin.port + "." + std::to_string(pin.bit); }

// The wiring of the display: every control pin on a port the device has,
// off the data port, and no two on one pin. False after the error.
bool Wiring_is_sound() {
    const Port_pin& data = Settings.LCD_DTPIN;
    // Only the port of LCD_DTPIN is looked at here, not its bit, because the data lines take the
    // whole port.
    if (Find_variable_entry(data.port) < 0) {
        Report_error(Error_text, "The device has no " + data.port + " for LCD_DTPORT. DECLARE LCD_DTPORT on a port it has");
        return false;
    }
    // The word is the DECLARE name that the messages quote, and the pin refers straight to the
    // Settings record.
    struct Control {
        const char* word;
        const Port_pin& pin;
    };
    const Control controls[] = {{"LCD_RSPIN", Settings.LCD_RSPIN},   {"LCD_ENPIN", Settings.LCD_ENPIN},
                                {"LCD_RWPIN", Settings.LCD_RWPIN},   {"LCD_CS1PIN", Settings.LCD_CS1PIN},
                                {"LCD_CS2PIN", Settings.LCD_CS2PIN}};
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        const Control& c = controls[i];
        const std::string word = c.word;
        if (Find_variable_entry(c.pin.port) < 0) {
            Report_error(Error_text, "The device has no " + c.pin.port + " for " + word + ". DECLARE " + word +
                                         " on a port it has");
            return false;
        }
        // Asked only once the port is known to exist, so a missing port and a missing pin on a
        // real port get different messages.
        if (Port_lacks_pin(c.pin)) {
            Report_error(Error_text, "The device has no " + Pin_text(c.pin) + " for " + word + ". DECLARE " + word +
                                         " on a pin it has");
            return false;
        }
        // The bit plays no part: a control pin anywhere on the data port clashes with the data
        // lines.
        if (c.pin.port == data.port) {
            Report_error(Error_text, word + " " + Pin_text(c.pin) + " is on the graphic LCD's data port " + data.port +
                                         ". DECLARE " + word + " on another port");
            return false;
        }
        // Only earlier entries are compared, so each pair is tested once and the later word gets
        // the error. With LCD_RSPIN and LCD_CS1PIN on the same pin, the clash shows at i = 3, j =
        // 0 and the message asks for another LCD_CS1PIN.
        for (std::size_t j = 0; j < i; ++j) {
            if (controls[j].pin.port != c.pin.port || controls[j].pin.bit != c.pin.bit) continue;
            Report_error(Error_text, word + " " + Pin_text(c.pin) + " is the pin of " + controls[j].word +
                                         ". DECLARE " + word + " on a pin of its own");
            return false;
        }
    }
    return true;
}

// The checks every graphic statement makes first; then the routines' work
// registers are declared. False after the error.
bool Graphic_display_ready(std::string_view word) {
    const std::string w(word);
    if (Device.Device_core == 12) {
        Report_error(Error_not_12bit, w);
        return false;
    }
    if (Settings.LCD_TYPE != 1) {
        Report_error(Error_text, w + " needs LCD_TYPE GRAPHIC");
        return false;
    }
    if (!Wiring_is_sound()) return false;
    // Comes after all the checks, so a refused statement declares no work registers.
    for (std::string_view name : Glcd_work_registers()) Declare_system_variable(name);
    return true;
}

// One coordinate of a statement into GEN or W. A single constant is checked
// against lowest..highest; a label or a negative constant is refused. False
// after an error.
bool Load_coordinate(std::string_view statement, std::string_view what, uint32_t lowest, uint32_t highest,
                     bool into_w) {
    auto& line = Source.Current_line;
    // Only a single operand is checked here. An expression goes straight to the loader, and its
    // value is left to the routine at run time.
    if (Prescan_expression() == 1) {
        Peek_char();
        const uint32_t start = line.cursor;
        Get_token_dot();
        const std::string text = Source.Token_buffer;
        // The token was read only to look at it. The cursor goes back so that the loader below
        // reads the same operand again.
        line.cursor = start;
        if (!text.empty()) {
            // Classify_operand writes to the shared Current_operand, whose kind the surrounding
            // compilation may still need. The record is copied for the tests below and the old
            // kind is put back before any error can return.
            const int32_t saved_kind = Symbols.Current_operand.kind;
            Classify_operand(1, text);
            const Operand_record operand = Symbols.Current_operand;
            Symbols.Current_operand.kind = saved_kind;
            const bool negative = operand.kind == Kind_negated_constant;
            if (operand.kind == Kind_label || operand.kind == Kind_complemented_constant) {
                Report_error(Error_unsupported_type, text);
                return false;
            }
            // Anything but a plain constant takes the lowest value, so a variable passes the range
            // test. A negated constant does too, which is why it needs its own flag in the test.
            // PLOT 64, 0 gives 64 > 63 and is refused, and so is a text row of 0, since rows start
            // at 1.
            const uint32_t value = operand.kind == Kind_constant ? Evaluate_constant(operand.assembler_name) : lowest;
            if (negative || value < lowest || value > highest) {
                Report_error(Error_text, std::string(statement) + " " + std::string(what) + " " + text +
                                             " is out of range (" + std::to_string(lowest) + " to " +
                                             std::to_string(highest) + ")");
                return false;
            }
        }
    }
    return into_w ? Load_argument_w() : Load_argument_byte("GEN");
}

// Two coordinates from 0: the first into GEN, the second into W.
bool Load_place(std::string_view statement, std::string_view first, uint32_t first_highest, std::string_view second,
                uint32_t second_highest) {
    // The second coordinate has to be loaded last: it stays in W, which further emitted code could
    // overwrite. Callers emit the routine's call directly after this.
    if (!Load_coordinate(statement, first, 0, first_highest, false)) return false;
    if (Expect_comma() == 0) return false;
    return Load_coordinate(statement, second, 0, second_highest, true);
}

// A text place, row 1..8 into GEN and column 1..21 into W.
bool Load_text_place(std::string_view statement) {
    // Row and column are passed on as written, counted from 1, with no change to a count from 0.
    if (!Load_coordinate(statement, "row", 1, glcd::Text_rows, false)) return false;
    if (Expect_comma() == 0) return false;
    return Load_coordinate(statement, "column", 1, glcd::Text_columns, true);
}

// The routine's byte is in W when this runs, so it must directly follow the call. The bit number
// is used only for a BIT target.
void Store_w_into(int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte: return Emit_store_w(name);
        case Kind_word: return Store_w_to_word(name);
        case Kind_dword: return Store_w_to_dword(name);
        case Kind_float: return Store_w_to_float(name);
        case Kind_bit: return Store_w_to_bit(name, bit);
        default: return;  // W and array-element targets take W
    }
}

// A function of the display: y or page into GEN, x or column into W, the
// routine, its BYTE result into the target.
void Compile_read_function(std::string_view word, std::string_view first, uint32_t first_highest,
                           std::string_view second, const char* flag, const char* routine, int32_t kind,
                           const std::string& name, int32_t bit) {
    // Loading the coordinates can change the shared operand kind while the caller is still working
    // on its own target. The kind is restored on the error path as well.
    const int32_t saved_kind = Symbols.Current_operand.kind;
    Emit_line_label();
    // A failed check or load skips the call and the store together, so the target is never stored
    // from a W that holds no result.
    if (Graphic_display_ready(word) && Load_place(word, first, first_highest, second, glcd::Last_x)) {
        Request_routine(flag);
        Emit_call(routine);
        Store_w_into(kind, name, bit);
    }
    Symbols.Current_operand.kind = saved_kind;
    Peek_char();
}

// A PRINT switch (INVERSE, OR, XOR): its value's bit 0 into a GLCD_FLAG bit.
bool Compile_flag_modifier(int flag_bit) {
    // Takes the modifier word itself, which Glcd_print_item has only peeked at.
    Get_token();
    if (!Load_argument_w()) return false;
    // The flag is cleared first and set again only for an odd value. Clearing a bit leaves W
    // alone, so the value is still there for the AND. INVERSE 3 gives 3 & 1 = 1, Z is clear and
    // the set runs; INVERSE 2 gives 0, Z is set and the set is skipped. The skip passes over one
    // instruction, so nothing may come between it and the set.
    Emit_bcf("GLCD_FLAG", flag_bit);
    Emit_andlw("1");
    Emit_btfss("STATUS", 2);
    Emit_bsf("GLCD_FLAG", flag_bit);
    return true;
}

// FONT label: the CDATA table at the label is the font; FONT 0 the declared one.
bool Compile_font_modifier() {
    Get_token();  // FONT
    Peek_char();
    Get_token();
    const std::string name = Source.Token_buffer;
    if (name.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    // The text of the token is compared, not a value: a named constant equal to 0 is looked up as
    // a label. This test comes before the device check, so FONT 0 is accepted on devices that
    // cannot have a font table in code memory.
    if (name == "0") {
        Emit_bcf("GLCD_FLAG", glcd::Flag_font_table);
        return true;
    }
    if (Device.FLASH_CAPABLE == 0) {
        Report_error(Error_text, "Device not compatible with a FONT table in code memory");
        return false;
    }
    if (Find_label(1, name) == 0) return false;
    Emit_movlw("low " + name);
    Emit_store_w("GLCD_FONT");
    Emit_movlw("high " + name);
    Emit_store_w("GLCD_FONTH");
    // Set after both bytes of the table's address are stored, so the flag never selects a
    // half-written address.
    Emit_bsf("GLCD_FLAG", glcd::Flag_font_table);
    return true;
}

// PRINT's own items on a graphic display.
Item_result Glcd_print_item(Output_item_loop&) {
    // The word is only peeked at, so one that is not handled here stays unread for the shared
    // output loop.
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (word == "CLS") {
        Get_token();
        Request_routine("Glcd_cls_required");
        Emit_call("GLcd@Cls");
        return Item_result::done;
    }
    if (word == "AT") {
        Get_token();
        if (!Load_text_place("PRINT AT")) return Item_result::failed;
        Request_routine("Glcd_cursor_required");
        Emit_call("glcd_cur");
        return Item_result::done;
    }
    if (word == "FONT") return Compile_font_modifier() ? Item_result::done : Item_result::failed;
    // Minus one stands for no modifier, because 0 could be a real bit number. The test below is
    // therefore for a negative value.
    int flag_bit = -1;
    if (word == "INVERSE") flag_bit = glcd::Flag_inverse;
    else if (word == "OR") flag_bit = glcd::Flag_or;
    else if (word == "XOR") flag_bit = glcd::Flag_xor;
    if (flag_bit < 0) return Item_result::not_mine;
    return Compile_flag_modifier(flag_bit) ? Item_result::done : Item_result::failed;
}

// The font EEPROM's bus (INTERNAL_FONT OFF) off the display's data port.
bool Font_bus_is_sound() {
    // With the internal font no font bus is checked, so SDA_PIN and SCL_PIN may then be declared
    // on any port.
    if (Settings.INTERNAL_FONT != 0) return true;
    const std::string& data = Settings.LCD_DTPIN.port;
    for (const auto& [word, pin] : {std::pair<const char*, const Port_pin&>{"SDA_PIN", Settings.SDA_PIN},
                                    std::pair<const char*, const Port_pin&>{"SCL_PIN", Settings.SCL_PIN}}) {
        if (pin.port != data) continue;
        Report_error(Error_text, std::string(word) + " " + Pin_text(pin) + " is on the graphic LCD's data port " + data +
                                     ". DECLARE " + word + " on another port, or INTERNAL_FONT ON");
        return false;
    }
    return true;
}

}  // namespace

// Both statements share one routine flag and one operand form; only the entry point called
// differs.
void Compile_plot(bool set) {
    const char* word = set ? "PLOT" : "UNPLOT";
    Emit_line_label();
    if (!Graphic_display_ready(word)) return;
    if (!Load_place(word, "y", glcd::Last_y, "x", glcd::Last_x)) return;
    Request_routine("Lcd_plot_required");
    Emit_call(set ? "glcd@plt" : "glcd@unp");
    Check_end_of_statement();
}

void Compile_lcdwrite() {
    Emit_line_label();
    if (!Graphic_display_ready("LCDWRITE")) return;
    if (!Load_place("LCDWRITE", "page", glcd::Last_page, "column", glcd::Last_x)) return;
    Request_routine("Lcd_check_page_required");
    Request_routine("Lcd_putbyte_required");
    // The start address is handed over before any item is compiled, since loading the items reuses
    // W. After this each glcd@put call needs only its byte.
    Emit_call("glcd@lwa");
    if (Expect_comma() == 0 || Expect_open_bracket() == 0) return;
    Scanner.Argument_count = 0;
    // One item a pass. The list ends well only at the closing bracket; a statement that ends
    // before it goes to Expect_close_bracket for the error.
    for (;;) {
        Peek_token();
        if (Source.Token_buffer == "STR") {
            Str_operand str;
            if (!Read_str_operand(str)) return;
            // An STR item sends the array's bytes through the same glcd@put routine, each passed
            // in W, so strings and single values can be mixed in one list.
            Send_string_item(0, str.array, "glcd@put", "WREG", Kind_wreg, str.length);
        } else {
            if (!Load_argument_w()) return;
            Emit_call("glcd@put");
        }
        const char c = Peek_char();
        if (c == ']') {
            // The bracket was only peeked at, so the cursor has to step over it before the end of
            // the statement is checked.
            Source.Current_line.cursor += 1;
            Check_end_of_statement();
            return;
        }
        if (Is_statement_end(c) || Source.Current_line.At_end()) {
            Expect_close_bracket(c);
            return;
        }
        if (Next_list_item() == 0) return;
    }
}

// PIXEL and LCDREAD share one path and differ in the first coordinate's limit, 63 for a pixel row
// and 7 for a page, and in the routine called.
void Pixel_function(int32_t kind, const std::string& name, int32_t bit) {
    Compile_read_function("PIXEL", "y", glcd::Last_y, "x", "Lcd_pixel_required", "glcd@pix", kind, name, bit);
}

void Lcdread_function(int32_t kind, const std::string& name, int32_t bit) {
    Compile_read_function("LCDREAD", "page", glcd::Last_page, "column", "Lcd_getbyte_required", "glcd@lrd", kind, name, bit);
}

void Compile_glcd_print() {
    if (!Graphic_display_ready("PRINT") || !Font_bus_is_sound()) return;
    Request_routine("Glcd_print_required");
    // Needed by PRINT alone here, so it is declared apart from the work registers that all graphic
    // statements share.
    Declare_system_variable("BPFH");
    Output_channel channel;
    channel.send_routine = "glcd@chr";
    channel.cursor_routine = "";
    // The hook through which the output loop offers items to this display. It answers done, failed
    // or not_mine, the last leaving the item to the loop.
    channel.statement_item = Glcd_print_item;
    Compile_output_items(channel);
}

// Emits the same call as the CLS item inside PRINT, but as a statement of its own it also checks
// that nothing follows.
void Compile_glcd_cls() {
    if (!Graphic_display_ready("CLS")) return;
    Request_routine("Glcd_cls_required");
    Emit_call("GLcd@Cls");
    Check_end_of_statement();
}

void Compile_glcd_cursor() {
    // Uses the same place loader and routine as PRINT AT, so both accept the same rows and
    // columns.
    if (!Graphic_display_ready("CURSOR") || !Load_text_place("CURSOR")) return;
    Request_routine("Glcd_cursor_required");
    Emit_call("glcd_cur");
    Check_end_of_statement();
}

}  // namespace quarlo
