#include "statements/io/Lcd_statements.h"
#include "statements/Statement_operands.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "source/Keyword_table.h"
#include "symbols/Operand_classification.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Unary_generators.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/io/Memory_operands.h"
#include "statements/io/Glcd_statements.h"
#include "statements/io/Output_items.h"
#include "statements/io/Pin_commands.h"
#include "statements/io/Text_output_12.h"

namespace quarlo {

namespace {

// PRINT's own items: CLS, and the modifiers of a graphic display, which an
// alphanumeric one refuses.
Item_result Print_item(Output_item_loop& loop) {
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (word == "CLS") {
        loop.Load_mask();
        Get_token();
        Request_routine("Lcd_cls_required");
        Emit_call("Cls");
        return Item_result::done;
    }
    for (const char* modifier : {"INVERSE", "FONT", "XOR", "OR"}) {
        if (word != modifier) continue;
        Report_error(Error_text, std::string("Invalid LCD Type for the ") + modifier + " modifier");
        return Item_result::failed;
    }
    return Item_result::not_mine;
}

// A graphic display (LCD_TYPE 1) on the 14- and 16-bit cores has its own
// statement forms.
bool Graphic_display() { return Settings.LCD_TYPE == 1 && Writer_core() != Core_12bit; }

bool Enough_ports() {
    if (Device.Port_count >= 2) return true;
    Report_error(Error_text, "Not Enough Pins for an LCD on this Device");
    return false;
}


// The 12-bit library drives text displays only: a graphic one is refused
// (true after the error).
bool Graphic_refused_12bit() {
    if (Writer_core() != Core_12bit || Settings.LCD_TYPE != 1) return false;
    Report_error(Error_text, "Graphic LCD not supported with 12-bit CORE devices");
    return true;
}

// The display's pins: register select, enable and the data lines (four from
// the data pin setting's bit, pins 4 to 7 or 0 to 3, or eight), each on the
// part (false after the error), then warned of where left analogue.
bool Lcd_pins_ready() {
    if (!Declared_pin_present(Settings.LCD_RSPIN, "LCD_RSPIN") ||
        !Declared_pin_present(Settings.LCD_ENPIN, "LCD_ENPIN"))
        return false;
    const bool eight = Settings.LCD_INTERFACE == 8;
    const int first = eight || Settings.LCD_DTPIN.bit == 0 ? 0 : 4;
    for (int bit = first; bit < first + (eight ? 8 : 4); ++bit)
        if (!Declared_pin_present({Settings.LCD_DTPIN.port, bit}, "LCD_DTPIN")) return false;
    Warn_if_pin_analogue(Settings.LCD_RSPIN.port, Settings.LCD_RSPIN.bit);
    Warn_if_pin_analogue(Settings.LCD_ENPIN.port, Settings.LCD_ENPIN.bit);
    for (int bit = first; bit < first + (eight ? 8 : 4); ++bit) Warn_if_pin_analogue(Settings.LCD_DTPIN.port, bit);
    return true;
}

// A statement compiled for an alphanumeric display on the 14- and 16-bit
// cores: the first one of the pass is kept, for a DECLARE LCD_TYPE GRAPHIC
// below it.
void Note_alphanumeric_display() {
    auto& place = Settings.Alphanumeric_display_place;
    if (place.line != 0) return;
    place = {Source.Source_line_number + 1, Source.Current_file_name};
    Settings.Alphanumeric_display_word = Source.Statement_word;
}

// PRINT on 12-bit cores: the reduced item set of the 12-bit library.
void Compile_print_12bit() {
    if (Graphic_refused_12bit() || !Lcd_pins_ready()) return;
    Compile_text_items_12(Print_channel_12);
}

}  // namespace

void Compile_print() {
    Emit_line_label();
    if (!Enough_ports()) return;
    if (Writer_core() == Core_12bit) return Compile_print_12bit();
    if (Graphic_display()) return Compile_glcd_print();
    Declare_system_variables({"BPF", "BPFH", "PP0", "PP0H", "PP3", "PP3H", "PP4"});
    if (!Lcd_pins_ready()) return;
    Note_alphanumeric_display();
    Request_routine("Print_required");
    Output_channel channel;
    channel.statement_item = Print_item;
    Compile_output_items(channel);
}

void Compile_cls() {
    Emit_line_label();
    if (Graphic_display()) return Compile_glcd_cls();
    if (Graphic_refused_12bit()) return;
    Declare_system_variables({"BPF", "BPFH", "PP0", "PP0H", "PP3", "PP3H"});
    if (!Lcd_pins_ready()) return;
    Request_routine("Print_required");
    if (Writer_core() == Core_12bit) {
        Clear_screen_12(Print_channel_12);
    } else {
        Note_alphanumeric_display();
        Request_routine("Lcd_cls_required");
        Emit_call("Lcd@Cls");
    }
    Check_end_of_statement();
}

void Compile_cursor() {
    Emit_line_label();
    if (Graphic_display()) return Compile_glcd_cursor();
    Declare_system_variables({"BPF", "BPFH", "PP0", "PP0H", "GEN", "PP5", "PP3", "PP3H"});
    if (Settings.LCD_LINES <= 2) Declare_system_variables({"PP1", "PP1H", "PP2", "PP2H", "PP6H"});
    if (!Lcd_pins_ready()) return;
    Note_alphanumeric_display();
    // The cursor routines send through ch@snd, which reaches the display
    // only when print is written.
    Request_routine("Print_required");
    if (!Argument_is_computed() && Output_cursor_move("LCD@crs")) {
        Emit_clrf("BPFH");
        Check_end_of_statement();
        return;
    }
    if (!Load_place_byte("GEN")) return;
    if (Expect_comma() == 0) return;
    if (!Load_place_w()) return;
    Request_routine("Lcd_cursor_required");
    Emit_call("Lcd@Cur");
    Emit_clrf("BPFH");
    Check_end_of_statement();
}

}  // namespace quarlo
