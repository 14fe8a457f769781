/*
 * Compiles PRINT, CLS and CURSOR into register loads and calls of library routines. PRINT splits
 * by core: 12-bit cores run the item loop of Compile_print_12bit, while the others hand the list
 * to Compile_output_items with Print_item as the hook for PRINT's own words. On the 12-bit path a
 * decimal value is put in PP2 and a character in PP3H or W before the call. System variables are
 * declared and library routines requested ahead of the calls that need them. Token_buffer is
 * shared scanner state, so words are copied out of it before the next read.
 */
#include "statements/Lcd_statements.h"

#include <string>

#include "core/Compile_state.h"
#include "core/Constant_loaders.h"
#include "core/Device_file.h"
#include "core/Flow_writers.h"
#include "core/Messages.h"
#include "core/Mnemonics.h"
#include "core/Requirement_flags.h"
#include "core/Scanner.h"
#include "core/Settings_record.h"
#include "core/System_variables.h"
#include "core/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "core/Keyword_table.h"
#include "core/Macros.h"
#include "core/Operand_classification.h"
#include "core/Typed_moves.h"
#include "core/Variable_table.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Unary_generators.h"
#include "statements/Function_dispatcher.h"
#include "statements/Memory_operands.h"
#include "statements/Output_items.h"

namespace quarlo {

namespace {

void Declare_all(std::initializer_list<const char*> names) {
    for (const char* name : names) Declare_system_variable(name);
}

// PRINT's own items: CLS, and the modifiers of a graphic display, which an
// alphanumeric one refuses.
Item_result Print_item(Output_item_loop& loop) {
    // Only a peek: when the answer is not_mine, the word is still at the cursor for the shared
    // item reader.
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

// Graphic displays (LCD_TYPE 1) have no library routines in this system.
bool Alphanumeric_display() {
    // A 12-bit core passes whatever LCD_TYPE says. PRINT has branched off to Compile_print_12bit
    // by then, which refuses type 1 with a message of its own.
    if (Settings.LCD_TYPE != 1 || Writer_core() == Core_12bit) return true;
    Report_error(Error_text, "Graphic LCD displays are not supported");
    return false;
}

bool Enough_ports() {
    if (Device.Port_count >= 2) return true;
    Report_error(Error_text, "Not Enough Pins for an LCD on this Device");
    return false;
}


// ---- PRINT on 12-bit cores ---------------------------------------------------
// Quoted text, characters, DEC (a word) and DEC3 (a byte), @ and #, CLS and
// CSTR; the library's print, printb and pr@dec / pr@dec2b.

// The number routine of a form, with its flag.
void Call_decimal_12(bool byte_form) {
    // The byte form needs both flags, its own and that of pr@dec; for a word the two requests name
    // the same flag.
    Request_routine(byte_form ? "Print_dec2b_required" : "Print_dec_required");
    Request_routine("Print_dec_required");
    Emit_call(byte_form ? "pr@dec2b" : "pr@dec");
}

// The sign on a BYTE or WORD register in place.
void Sign_in_place(char sign, bool word, const std::string& reg) {
    // Source and target are the same register; a sign of 0 emits nothing.
    if (sign == '-') word ? Negate_WDWD(reg, reg) : Negate_BTBT(reg, reg);
    else if (sign == '~') word ? Complement_WDWD(reg, reg) : Complement_BTBT(reg, reg);
}

// The DEC item (dec3: DEC3) or the @ item (at_item) from the value on.
bool Decimal_item_12(bool byte_form, bool at_item) {
    // The value is tried as a function, a braced macro, an expression of several operands and last
    // a single operand. Whichever matches leaves its result in PP2, and Call_decimal_12 then picks
    // the routine by the width that was loaded.
    Declare_all({"GPR", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP4"});
    auto& line = Source.Current_line;
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (!word.empty() && Keyword_code_of(word) >= 0 && Function_compiler_for(word) != nullptr) {
        Compile_function_term(word, byte_form ? Kind_byte : Kind_word, "PP2", 0);
        Call_decimal_12(byte_form);
        return true;
    }
    // DEC3 asks the macro for a byte whatever its type; otherwise a word macro stays a word and
    // other types are taken as a byte. A negative result means there was no macro and the scan
    // goes on.
    const int32_t macro = byte_form ? Compile_braced_macro([](uint8_t) -> int32_t { return Kind_byte; }, "PP2")
                                    : Compile_braced_macro(
                                          [](uint8_t type) -> int32_t { return type == Kind_word ? Kind_word : Kind_byte; }, "PP2");
    if (macro >= 0) {
        Call_decimal_12(macro == Kind_byte);
        return true;
    }
    Peek_char();
    const uint32_t before_sign = line.cursor;
    char sign = Skip_unary_sign();
    // Only minus and complement change the value; any other result counts as no sign.
    if (sign != '-' && sign != '~') sign = 0;
    if (Prescan_expression() > 1) {
        // The sign belongs to the whole value.
        Compile_expression_into(byte_form ? Kind_byte : Kind_word, "PP2", 0);
        Sign_in_place(sign, !byte_form, "PP2");
        Call_decimal_12(byte_form);
        return true;
    }
    (void)before_sign;
    Statement_operand x;
    if (!Read_statement_operand(x)) return false;
    bool byte_value = true;
    switch (x.kind) {
        case Kind_constant: {
            const uint32_t value = Evaluate_constant(x.name);
            const std::string text = std::to_string(value);
            // The size is judged on the number without its sign. DEC 200 loads a byte and DEC 300
            // a word, while DEC3 300 keeps only the low byte, 300 & 255 = 44.
            if (value <= 255 || byte_form) {
                if (sign == '-') Negate_NMBT(text, "PP2");
                else if (sign == '~') Complement_NMBT(text, "PP2");
                else Load_byte_constant(std::to_string(value & 255), "PP2");
            } else {
                byte_value = false;
                if (sign == '-') Negate_NMWD(text, "PP2");
                else if (sign == '~') Complement_NMWD(text, "PP2");
                else Load_word_constant(text, "PP2");
            }
            break;
        }
        case Kind_byte_array:
            Load_array_operand(x, Kind_byte, "PP2");
            Sign_in_place(sign, false, "PP2");
            break;
        case Kind_word_array:
            // A word element is cut to a byte only for DEC3, and the sign is then applied at that
            // same width.
            byte_value = byte_form;
            Load_array_operand(x, byte_value ? Kind_byte : Kind_word, "PP2");
            Sign_in_place(sign, !byte_value, "PP2");
            break;
        case Kind_byte:
            if (sign == '-') Negate_BTBT(x.name, "PP2");
            else if (sign == '~') Complement_BTBT(x.name, "PP2");
            else Move_byte(x.name, "PP2");
            break;
        case Kind_word:
            // DEC3 takes just the byte register at the word's own name; DEC and the @ and # items,
            // which come with byte_form false, move the whole word.
            byte_value = byte_form && !at_item;
            if (byte_value) {
                if (sign == '-') Negate_BTBT(x.name, "PP2");
                else if (sign == '~') Complement_BTBT(x.name, "PP2");
                else Move_byte(x.name, "PP2");
            } else {
                if (sign == '-') Negate_WDWD(x.name, "PP2");
                else if (sign == '~') Complement_WDWD(x.name, "PP2");
                else Move_word_to_word(x.name, "PP2");
            }
            break;
        case Kind_label:
            byte_value = byte_form;
            if (byte_value) Load_low_to_byte(x.name, "PP2");
            else Load_address_to_word(x.name, "PP2");
            break;
        case Kind_bit:
            if (sign == '-') Negate_BIBT(x.name, x.bit, "PP2");
            else if (sign == '~') Complement_BIBT(x.name, x.bit, "PP2");
            else Move_bit_to_byte(x.name, x.bit, "PP2");
            break;
        default:
            // A DWORD or a float has no decimal routine on these cores.
            Report_error(Error_unsupported_type, x.text);
            return false;
    }
    // The routine follows the width loaded, not the modifier: plain DEC of a BYTE variable ends in
    // pr@dec2b, as the upper half of PP2 was not set.
    Call_decimal_12(byte_value);
    return true;
}

bool Dec_item_12() {
    auto& line = Source.Current_line;
    Peek_char();
    bool byte_form = false;
    // The cursor is on the D, so offset 3 is the character after DEC. DEC3 passes; DEC5 fails on
    // its digit and DEC32 on the name character after the 3.
    const char digit = line.Upper_at(line.cursor + 3);
    if (Is_number_start(digit)) {
        if (digit != '3' || Is_name_char(line.Upper_at(line.cursor + 4))) {
            Report_error(Error_text, "Only DEC or DEC3 modifier supported with 12-bit devices");
            return false;
        }
        byte_form = true;
    }
    Get_token();
    return Decimal_item_12(byte_form, false);
}

// A character: printb with PP3H for computed values (GPR bit 5 cleared, so
// that print does not return into the decimal dispatcher), print with W for
// one operand.
bool Plain_item_12() {
    auto& line = Source.Current_line;
    auto printb = [] {
        Declare_system_variable("GPR");
        Emit_bcf_banked("GPR", 5);
        Emit_call("printb");
        return true;
    };
    Peek_token();
    const std::string word = Source.Token_buffer;
    // The same order of attempts as in Decimal_item_12, but each computed result is one byte in
    // PP3H and goes out through printb.
    if (!word.empty() && Keyword_code_of(word) >= 0 && Function_compiler_for(word) != nullptr) {
        Compile_function_term(word, Kind_byte, "PP3H", 0);
        return printb();
    }
    if (Compile_braced_macro([](uint8_t) -> int32_t { return Kind_byte; }, "PP3H") >= 0) return printb();
    char sign = Skip_unary_sign();
    if (sign != '-' && sign != '~') sign = 0;
    if (Prescan_expression() > 1) {
        Compile_expression_into(Kind_byte, "PP3H", 0);
        Sign_in_place(sign, false, "PP3H");
        return printb();
    }
    Statement_operand x;
    if (!Read_statement_operand(x)) return false;
    switch (x.kind) {
        case Kind_constant: {
            // A character is one byte, so larger constants wrap: 321 & 255 = 65, which prints as
            // "A".
            const std::string value = std::to_string(Evaluate_constant(x.name) & 255);
            if (sign == '-') Negate_NMWR(value);
            else if (sign == '~') Complement_NMWR(value);
            else Load_w_constant(value);
            break;
        }
        case Kind_byte:
            if (sign == '-') Negate_BTWR(x.name);
            else if (sign == '~') Complement_BTWR(x.name);
            else Move_byte_to_w(x.name);
            break;
        case Kind_word:
            if (sign == '-') Negate_WDWR(x.name);
            else if (sign == '~') Complement_WDWR(x.name);
            else Move_byte_to_w(x.name);
            break;
        case Kind_bit:
            if (sign == '-') Negate_BIWR(x.name, x.bit);
            else if (sign == '~') Complement_BIWR(x.name, x.bit);
            else Move_bit_to_w(x.name, x.bit);
            break;
        case Kind_byte_array:
        case Kind_word_array:
            // An element without a sign can go straight to W. With a sign it is first stored in
            // PP0, because the negate and complement writers used here take a register as their
            // source.
            if (sign == 0) {
                Load_array_operand(x, Kind_wreg, "WREG");
            } else {
                Declare_system_variable("PP0");
                Load_array_operand(x, Kind_byte, "PP0");
                if (sign == '-') Negate_BTWR("PP0");
                else Complement_BTWR("PP0");
            }
            break;
        default: Report_error(Error_unsupported_type, x.text); return false;
    }
    // Reached only with the character in W; unsupported kinds have returned before anything was
    // called.
    Emit_call("print");
    return true;
}

void Cls_12() {
    // Requested here as well, so that the CLS statement and the CLS item of PRINT both bring in
    // the routines this sequence calls.
    Request_routine("Print_required");
    Request_routine("Delayus_required");
    Load_w_constant("254");
    Emit_call("Print");
    Load_w_constant("1");
    Emit_call("Print");
    // PP0H is loaded before W, since these cores write a constant to a register by way of W and
    // would overwrite the value meant for Dlus@w.
    Load_byte_constant("117", "PP0H");
    Load_w_constant("48");
    Emit_call("Dlus@w");
}

// Words refused on these cores, with the text of the message.
constexpr std::pair<std::string_view, std::string_view> Refused_12[] = {
    {"AT", "AT modifier"},       {"STR", "STR modifier"},     {"SDEC", "SDEC modifier"},
    {"SBIN", "SBIN modifier"},   {"SHEX", "SHEX modifier"},   {"IBIN", "IBIN modifier"},
    {"ISBIN", "ISBIN modifier"}, {"IHEX", "IHEX modifier"},   {"ISHEX", "ISHEX modifier"},
    {"IDEC", "IDEC modifier"},   {"ISDEC", "ISDEC modifier"}, {"HEX", "HEX modifier"},
    {"BIN", "BIN modifier"},     {"REP", "REP modifier"},
};

bool Print_item_12() {
    auto& line = Source.Current_line;
    const char first = Peek_char();
    Peek_token();
    const std::string token = Source.Token_buffer;
    // Both readings are needed: the token of DEC3 is the whole word, while its letters are just
    // DEC. Exact words are matched against the token; modifiers that may carry a digit count are
    // matched against the letters, so HEX4 is refused as HEX.
    Peek_letters();
    const std::string letters = Source.Token_buffer;
    if (token == "CSTR") return Output_cstr_item(0, "NO_LABEL") == 1;
    if (token == "CLS") {
        Get_token();
        Cls_12();
        return true;
    }
    for (const char* modifier : {"INVERSE", "FONT", "XOR", "OR"}) {
        if (token != modifier) continue;
        Report_error(Error_text, std::string("Invalid LCD Type for the ") + modifier + " modifier");
        return false;
    }
    if (first == '"') {
        Output_quoted_text("Print");
        // Stepped over only if the text reader stopped on the closing quote, so that the cursor
        // does not skip a separator.
        if (line.Text_at(line.cursor) == '"') line.cursor += 1;
        return true;
    }
    for (const auto& [word, text] : Refused_12) {
        if (letters != word) continue;
        Report_error(Error_not_12bit, text);
        return false;
    }
    if (letters == "DEC") return Dec_item_12();
    if (first == '@' || first == '#') {
        // Both marks are dropped and the value is read in word form; a BYTE behind them still
        // prints through the byte routine.
        line.cursor += 1;
        return Decimal_item_12(false, true);
    }
    return Plain_item_12();
}

void Compile_print_12bit() {
    if (Settings.LCD_TYPE == 1) return Report_error(Error_text, "Graphic LCD not supported with 12-bit CORE devices");
    Declare_all({"GPR", "BPF", "PP0", "PP0H", "PP3", "PP3H"});
    Request_routine("Print_required");
    Scanner.Argument_count = 0;
    for (;;) {
        if (!Print_item_12()) return;
        // Kept before Next_argument moves the cursor, because the test below asks what stood
        // directly after the item.
        const char c = Peek_char();
        if (Next_argument() == 0) return;
        if (Is_statement_end(c) || Source.Current_line.At_end()) return;
    }
}

}  // namespace

void Compile_print() {
    Emit_line_label();
    if (!Enough_ports()) return;
    if (Writer_core() == Core_12bit) return Compile_print_12bit();
    if (!Alphanumeric_display()) return;
    Declare_all({"BPF", "BPFH", "PP0", "PP0H", "PP3", "PP3H", "PP4"});
    Request_routine("Print_required");
    Output_channel channel;
    // Gives PRINT the first word on CLS and the graphic modifiers, while the item forms shared
    // with other statements stay in Compile_output_items.
    channel.statement_item = Print_item;
    Compile_output_items(channel);
}

void Compile_cls() {
    Emit_line_label();
    if (!Alphanumeric_display()) return;
    Declare_all({"BPF", "BPFH", "PP0", "PP0H", "PP3", "PP3H"});
    Request_routine("Print_required");
    // The 12-bit cores get the clear sequence written in line through Print; the others call one
    // library routine for it.
    if (Writer_core() == Core_12bit) {
        Cls_12();
    } else {
        Request_routine("Lcd_cls_required");
        Emit_call("Lcd@Cls");
    }
    Check_end_of_statement();
}

void Compile_cursor() {
    Emit_line_label();
    if (!Alphanumeric_display()) return;
    Declare_all({"BPF", "BPFH", "PP0", "PP0H", "GEN", "PP5", "PP3", "PP3H"});
    if (Settings.LCD_LINES <= 2) Declare_all({"PP1", "PP1H", "PP2", "PP2H", "PP6H"});
    // The cursor routines send through ch@snd, which reaches the display
    // only when print is written.
    Request_routine("Print_required");
    // Several operands can only be the first value of the two-value form. With a single operand
    // the cursor-move words are tried first, and if none is found the operand is loaded into GEN
    // as usual.
    if (Prescan_expression() > 1) {
        Compile_expression_into(Kind_byte, "GEN", 0);
    } else {
        if (Output_cursor_move("LCD@crs")) {
            Emit_clrf("BPFH");
            Check_end_of_statement();
            return;
        }
        if (!Load_argument_byte("GEN")) return;
    }
    if (Expect_comma() == 0) return;
    // The second value comes last because it travels in W, which loading GEN would overwrite.
    if (!Load_argument_w()) return;
    Request_routine("Lcd_cursor_required");
    Emit_call("Lcd@Cur");
    // BPFH is cleared after the call on this path and on the cursor-move path alike, so neither
    // form leaves it set.
    Emit_clrf("BPFH");
    Check_end_of_statement();
}

}  // namespace quarlo
