/*
 * Compiles the item lists of text output on 12-bit cores. Compile_text_items_12 declares the
 * channel's registers and loops, and Text_item_12 chooses the handler from the item's first
 * character or word. Numbers are brought into PP2 and go to a decimal routine; characters go
 * through W or the channel's character register. Routine names, flags and registers all come from
 * a Text_channel_12 record, which lets PRINT and RSOUT share the code. An item that fails ends the
 * list.
 */
#include "statements/io/Text_output_12.h"

#include <string>
#include <utility>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "source/Keyword_table.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Unary_generators.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"
#include "statements/io/Number_output.h"
#include "statements/io/Output_items.h"

namespace quarlo {

// The code below does not test which channel it has, except through lcd_words. The character
// register, PP3H here, must also be in the list of registers, because Plain_item_12 writes to it
// but declares only GPR itself.
const Text_channel_12 Print_channel_12{
    "Print_required", {"GPR", "BPF", "PP0", "PP0H", "PP3", "PP3H"},
    "Print", "print", "printb", "PP3H",
    "pr@dec", "Print_dec_required", "pr@dec2b", "Print_dec2b_required",
    "Delayus_required", true};

// The closing false switches the LCD words off: CSTR is refused, and INVERSE, FONT, XOR and OR are
// not treated as modifiers. Computed characters go to PP1.
const Text_channel_12 Rsout_channel_12{
    "Rsout_required", {"GPR", "PP0", "PP0H", "PP1", "PP1H"},
    "Rsout", "rsout", "rsoutb", "PP1",
    "r@dec", "Rsout_dec_required", "r@dec2b", "Rsout_dec2b_required",
    "Delayms_required", false};

namespace {

// The number routine of a form, with its flag (the byte entry runs into the
// word routine, so the word routine is always written).
void Call_decimal_12(const Text_channel_12& ch, bool byte_form) {
    Request_routine(byte_form ? ch.byte_flag : ch.word_flag);
    Request_routine(ch.word_flag);
    Emit_call(byte_form ? ch.byte_routine : ch.word_routine);
}

// The sign on a BYTE or WORD register in place.
void Sign_in_place(char sign, bool word, const std::string& reg) {
    // A sign of 0 means none and writes no code. Used once a value is already in its register,
    // where the sign could not be applied on the way in.
    if (sign == '-') word ? Negate_WDWD(reg, reg) : Negate_BTBT(reg, reg);
    else if (sign == '~') word ? Complement_WDWD(reg, reg) : Complement_BTBT(reg, reg);
}

// A constant written as an expression, its sign with it (or a sign before
// a named constant) at the cursor: the number it folds to, read as that
// number written, its sign into sign and its magnitude into x. False, with
// nothing read, for anything else.
bool Read_folded_item_12(char& sign, Line_operand& x) {
    x.start = Source.Current_line.cursor;
    // "-5" gives the sign '-' and the constant 5. Keeping them apart lets the caller choose a
    // width from the magnitude and apply the sign while loading.
    const std::optional<std::string> magnitude = Read_folded_magnitude(sign);
    if (magnitude) Classify_line_operand(*magnitude, x);
    return magnitude.has_value();
}

// The DEC item (byte_form: DEC3) or the @ item (at_item) from the value on.
bool Decimal_item_12(const Text_channel_12& ch, bool byte_form, bool at_item) {
    // The forms are tried in a fixed order: function, braced macro, folded constant, computed
    // expression, single operand. Each leaves its value in PP2, or PP2H:PP2 for a word, and then
    // calls the routine of that width.
    Declare_system_variables({"GPR", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP4"});
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (!word.empty() && Keyword_code_of(word) >= 0 && Function_compiler_for(word) != nullptr) {
        Compile_function_term(word, byte_form ? Kind_byte : Kind_word, "PP2", 0);
        Call_decimal_12(ch, byte_form);
        return true;
    }
    // A negative result means there is no macro at the cursor. DEC3 asks for a byte whatever the
    // macro's type; otherwise a word macro stays a word and any other type is taken as a byte, and
    // the kind returned picks the routine.
    const int32_t macro = byte_form ? Compile_braced_macro([](uint8_t) -> int32_t { return Kind_byte; }, "PP2")
                                    : Compile_braced_macro(
                                          [](uint8_t type) -> int32_t { return type == Kind_word ? Kind_word : Kind_byte; }, "PP2");
    if (macro >= 0) {
        Call_decimal_12(ch, macro == Kind_byte);
        return true;
    }
    Peek_char();
    char sign = 0;
    Line_operand x;
    if (!Read_folded_item_12(sign, x)) {
        if (!Read_one_sign(sign)) return false;
        if (Argument_is_computed()) {
            // The sign belongs to the whole value.
            Compile_expression_into(byte_form ? Kind_byte : Kind_word, "PP2", 0);
            Sign_in_place(sign, !byte_form, "PP2");
            Call_decimal_12(ch, byte_form);
            return true;
        }
        if (!Read_item_operand(x)) return false;
    }
    // This flag selects the routine at the end, so it must match the width loaded in each case:
    // the word routine after a byte load would print whatever PP2H happened to hold.
    bool byte_value = true;
    switch (x.kind) {
        case Kind_constant: {
            const uint32_t value = Evaluate_constant(x.name);
            const std::string text = std::to_string(value);
            // The width comes from the magnitude, before the sign is applied: 200 takes the byte
            // routine and 300 the word routine. DEC3 forces a byte, so an unsigned 300 is loaded
            // as 300 & 255 = 44.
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
            // All 16 bits are printed unless DEC3 was written, which takes the low byte alone.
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
            // A label prints as its address, for DEC3 as the low byte of it.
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
            // A DWORD or a float has no decimal routine on these cores; the
            // value is quoted with the sign written before it.
            Report_error(Error_unsupported_type, (sign != 0 ? std::string(1, sign) : std::string()) + x.text);
            return false;
    }
    Call_decimal_12(ch, byte_value);
    return true;
}

bool Dec_item_12(const Text_channel_12& ch) {
    auto& line = Source.Current_line;
    Peek_char();
    bool byte_form = false;
    // The cursor is on the D of DEC, so this is the character right behind the word. DEC3 is
    // accepted, while DEC5 and DEC35 are refused.
    const char digit = line.Upper_at(line.cursor + 3);
    if (Is_number_start(digit)) {
        if (digit != '3' || Is_name_char(line.Upper_at(line.cursor + 4))) {
            Report_error(Error_text, "Only DEC or DEC3 modifier supported with 12-bit devices");
            return false;
        }
        byte_form = true;
    }
    if (Refuse_glued_modifier("DEC", 1)) return false;
    Get_token();
    return Decimal_item_12(ch, byte_form, false);
}

// A character: the register routine for computed values (GPR bit 5
// cleared, so that the character routine does not return into the decimal
// dispatcher), the W routine for one operand.
bool Plain_item_12(const Text_channel_12& ch) {
    // Tries the same forms in the same order as Decimal_item_12, but every value is one byte wide.
    // Functions, macros and expressions are compiled into the register and share the ending below.
    const std::string reg(ch.character_register);
    auto from_register = [&ch] {
        Declare_system_variable("GPR");
        Emit_bcf_banked("GPR", 5);
        Emit_call(ch.register_routine);
        return true;
    };
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (!word.empty() && Keyword_code_of(word) >= 0 && Function_compiler_for(word) != nullptr) {
        Compile_function_term(word, Kind_byte, reg, 0);
        return from_register();
    }
    if (Compile_braced_macro([](uint8_t) -> int32_t { return Kind_byte; }, reg) >= 0) return from_register();
    char sign = 0;
    Line_operand x;
    if (!Read_folded_item_12(sign, x)) {
        if (!Read_one_sign(sign)) return false;
        if (Argument_is_computed()) {
            Compile_expression_into(Kind_byte, reg, 0);
            Sign_in_place(sign, false, reg);
            return from_register();
        }
        if (!Read_item_operand(x)) return false;
    }
    switch (x.kind) {
        case Kind_constant:
        case Kind_byte:
        case Kind_word:
        case Kind_bit:
        case Kind_byte_array:
        // A single operand needs no register, as its signed low byte goes straight to W for the
        // call. A label is refused here, although DEC accepts one.
        case Kind_word_array: Load_signed_low_byte(x, sign); break;
        default:
            Report_error(Error_unsupported_type, (sign != 0 ? std::string(1, sign) : std::string()) + x.text);
            return false;
    }
    Emit_call(ch.w_routine);
    return true;
}

// Words refused on these cores, with the text of the message.
constexpr std::pair<std::string_view, std::string_view> Refused_12[] = {
    {"AT", "AT modifier"},       {"STR", "STR modifier"},     {"SDEC", "SDEC modifier"},
    {"SBIN", "SBIN modifier"},   {"SHEX", "SHEX modifier"},   {"IBIN", "IBIN modifier"},
    {"ISBIN", "ISBIN modifier"}, {"IHEX", "IHEX modifier"},   {"ISHEX", "ISHEX modifier"},
    {"IDEC", "IDEC modifier"},   {"ISDEC", "ISDEC modifier"}, {"HEX", "HEX modifier"},
    {"BIN", "BIN modifier"},     {"REP", "REP modifier"},
};

bool Text_item_12(const Text_channel_12& ch) {
    auto& line = Source.Current_line;
    const char first = Peek_char();
    Peek_token();
    // Both peeks fill Source.Token_buffer, so each result is copied before the next. The token is
    // the whole word and the letters stop at a digit: DEC3 gives the letters DEC, which is how a
    // modifier with a number is recognised.
    const std::string token = Source.Token_buffer;
    Peek_letters();
    const std::string letters = Source.Token_buffer;
    if (token == "CSTR") {
        // A result of 1 lets the list go on; anything else ends it.
        if (ch.lcd_words) return Output_cstr_item(0, "NO_LABEL") == 1;
        Report_error(Error_not_12bit, "CSTR");
        return false;
    }
    if (token == "CLS") {
        Get_token();
        Clear_screen_12(ch);
        return true;
    }
    for (const char* modifier : {"INVERSE", "FONT", "XOR", "OR"}) {
        // On a channel without LCD words these names fall through to the later tests and are read
        // like any other item.
        if (!ch.lcd_words || token != modifier) continue;
        Report_error(Error_text, std::string("Invalid LCD Type for the ") + modifier + " modifier");
        return false;
    }
    if (first == '"') return Output_quoted_text(ch.text_routine);
    for (const auto& [word, text] : Refused_12) {
        // Compared with the letters, not the token, so HEX4 is refused as HEX.
        if (letters != word) continue;
        Report_error(Error_not_12bit, text);
        return false;
    }
    if (letters == "DEC") return Dec_item_12(ch);
    // Both characters mean a decimal number without a width. The cursor passes the character
    // first, so the value is read from behind it.
    if (first == '@' || first == '#') {
        line.cursor += 1;
        return Decimal_item_12(ch, false, true);
    }
    return Plain_item_12(ch);
}

}  // namespace

// Sends the bytes 254 and 1 through the text routine and then waits. The flags are requested here
// so that a caller need not have gone through Compile_text_items_12 first.
void Clear_screen_12(const Text_channel_12& ch) {
    Request_routine(ch.statement_flag);
    Request_routine(ch.cls_delay_flag);
    Load_w_constant("254");
    Emit_call(ch.text_routine);
    Load_w_constant("1");
    Emit_call(ch.text_routine);
    // PP0H and W together make 117 * 256 + 48 = 30000 for the delay routine. PP0H must be loaded
    // first, because a literal reaches a register through W and would overwrite the 48.
    Load_byte_constant("117", "PP0H");
    Load_w_constant("48");
    Emit_call("Dlus@w");
}

void Compile_text_items_12(const Text_channel_12& ch) {
    for (std::string_view name : ch.registers) Declare_system_variable(name);
    Request_routine(ch.statement_flag);
    Scanner.Argument_count = 0;
    for (;;) {
        // A failed item ends the list without reading the separator, so the items behind it are
        // not compiled.
        if (!Text_item_12(ch)) return;
        // ELSE or ENDIF ends the list as ':' does; the last item counts too.
        if (At_statement_end()) {
            // Called for its counting alone, so the result is not needed.
            Next_argument();
            return;
        }
        if (Next_argument() == 0) return;
    }
}

}  // namespace quarlo
