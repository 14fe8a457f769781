/*
 * Compiles one number item of an output statement: it reads the value at the cursor, picks an
 * output routine by the value's size, and emits the loads and the call. The value goes to W for
 * the byte routines, to PP2 for the word ones and to PP7 for the dword and float ones, with a
 * digit count in GEN4H, or in W for a float. Reserved words, function words and braced macros are
 * tried first, then folded constants, computed expressions and single operands. The functions that
 * finish an item return 1 when it is done and 0 to refuse it.
 */
#include "statements/io/Number_output.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Float_format.h"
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
#include "expressions/Expression_state.h"
#include "expressions/Unary_generators.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"
#include "statements/io/Output_items.h"

namespace quarlo {

// STATUS bit 0 is the carry flag, so this test must directly follow the routine's call, before
// other code changes the flag. A timeout other than 1 emits nothing.
void Emit_timeout_jump(uint8_t timeout, std::string_view label) {
    if (timeout == 1) Emit_bit_jump(0, "STATUS", 0, label);
}

int Channel_mask_of(std::string_view channel_bit) {
    // Only the first character counts: "" gives bit 7 and so the mask 128, "3" gives 8. The "& 7"
    // below keeps the mask within one byte, so "8" wraps to bit 0 and gives 1.
    const int bit = channel_bit.empty() ? 7 : channel_bit[0] - '0';
    return 1 << (bit & 7);
}

namespace {

enum class Size_class { none, byte, word, dword, real };

// One number item in hand: the routine base, its sign form and the
// statement's timeout and channel.
struct Number_item {
    // Must start with "out@": Radix_name cuts those four characters, and the flag names are built
    // from the rest, while the routine names add a suffix to the whole base. From "out@sdec" come
    // the flags Outsdec_required, Outsdecb_required and Outsdec32_required, and the routines
    // out@sdecb, out@sdecc and out@sdec32.
    std::string base;        // out@dec ... out@sbin
    bool is_signed = false;  // SDEC, SHEX, SBIN
    uint8_t timeout = 0;
    std::string label;
    std::string channel_bit;
    // 255 stands for free width, so it cannot be passed as a real digit count.
    uint8_t count = 255;

    // "dec", "sdec" ...: the part of the base after "out@".
    std::string Radix_name() const { return base.substr(4); }
    // The last letter settles the radix for signed and unsigned forms alike: out@dec and out@sdec
    // end in "c", out@hex and out@shex in "x", and another ending counts as binary.
    char Radix() const { return base.back() == 'c' ? 'd' : base.back() == 'x' ? 'h' : 'b'; }
    bool Free_width() const { return count == 255; }

    std::string Word_flag() const { return "Out" + Radix_name() + "_required"; }
    std::string Byte_flag() const { return "Out" + Radix_name() + "b_required"; }
    std::string Dword_flag() const { return "Out" + Radix_name() + "32_required"; }

    int Call(const std::string& routine) const {
        Emit_call(routine);
        Emit_timeout_jump(timeout, label);
        return 1;
    }
    // GEN4H := the count, cleared for free width (word and dword forms).
    void Load_word_count() const {
        if (Free_width()) Emit_clrf("GEN4H");
        else Load_byte_constant(std::to_string(count), "GEN4H");
    }
    // The byte form: its flags, the count when one is loaded, its routine.
    std::string Byte_routine() const {
        Request_routine(Word_flag());
        Request_routine(Byte_flag());
        // Free width leaves GEN4H alone and picks the "b" routine; a count of 3 puts 3 into GEN4H
        // and picks the "c" routine.
        if (Free_width()) return base + "b";
        Load_byte_constant(std::to_string(count), "GEN4H");
        return base + "c";
    }
};

void Declare_dword_registers(const Number_item& item) {
    Declare_system_variables({"PP7", "PP7H", "PP7HH", "PP7HHH"});
    if (item.Radix() == 'd')
        Declare_system_variables({"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2HH", "PP2HHH", "PPZ", "PPZH", "PPZHH",
                "PPZHHH"});
}

Size_class Class_of(const Line_operand& operand) {
    switch (operand.kind) {
        case Kind_byte:
        case Kind_bit:
        case Kind_byte_array: return Size_class::byte;
        case Kind_word:
        case Kind_word_array:
        case Kind_label: return Size_class::word;
        case Kind_dword: return Size_class::dword;
        case Kind_float:
        case Kind_float_constant: return Size_class::real;
        case Kind_constant: {
            // The bits are compared as unsigned: 200 is a byte, 300 a word and 70000 a dword. Bits
            // that stand for a negative number therefore land in the dword class.
            const uint32_t value = operand.value().bits;
            return value <= 255 ? Size_class::byte : value <= 65535 ? Size_class::word : Size_class::dword;
        }
        default: return Size_class::none;
    }
}

// Applies the remembered sign to W.
void Sign_w(char sign) {
    if (sign == '-') Negate_WRWR();
    else if (sign == '~') Complement_WRWR();
}

// Applies the remembered sign to the WORD PP2 in place.
void Sign_pp2(char sign) {
    if (sign == '-') Negate_WDWD("PP2", "PP2");
    else if (sign == '~') Complement_WDWD("PP2", "PP2");
}

}  // namespace

void Load_signed_low_byte(const Line_operand& x, char sign) {
    // A WORD shares the BYTE case because its plain name addresses its low byte. Array elements
    // and labels are brought into W first and signed there; the other kinds use a writer that
    // signs while loading.
    switch (x.kind) {
        case Kind_byte:
        case Kind_word:
            if (sign == '-') Negate_BTWR(x.name);
            else if (sign == '~') Complement_BTWR(x.name);
            else Emit_movfw(x.name);
            return;
        case Kind_bit:
            if (sign == '-') Negate_BIWR(x.name, x.bit);
            else if (sign == '~') Complement_BIWR(x.name, x.bit);
            else Move_bit_to_w(x.name, x.bit);
            return;
        case Kind_byte_array:
        case Kind_word_array:
            Load_array_operand(x, Kind_wreg, "WREG");
            return Sign_w(sign);
        case Kind_label:
            Emit_movlw(x.name);
            return Sign_w(sign);
        default: {
            const std::string value = std::to_string(x.value().bits);
            if (sign == '-') Negate_NMWR(value);
            else if (sign == '~') Complement_NMWR(value);
            else Load_w_constant(std::to_string(x.value().bits & 255));
            // Masked to one byte, so 300 loads 44; the signed forms above are given the whole
            // number as text.
            return;
        }
    }
}

namespace {

// A word-size operand into PP2:PP2H, signed.
void Load_word_value(const Line_operand& x, char sign) {
    switch (x.kind) {
        case Kind_word:
            if (sign == '-') Negate_WDWD(x.name, "PP2");
            else if (sign == '~') Complement_WDWD(x.name, "PP2");
            else Move_word_to_word(x.name, "PP2");
            return;
        case Kind_word_array:
            // The array hook takes no sign, so the element is stored in PP2 first and then signed
            // in place.
            Load_array_operand(x, Kind_word, "PP2");
            return Sign_pp2(sign);
        case Kind_label:
            Load_address_to_word(x.name, "PP2");
            return Sign_pp2(sign);
        default: {
            const std::string value = std::to_string(x.value().bits);
            if (sign == '-') Negate_NMWD(value, "PP2");
            else if (sign == '~') Complement_NMWD(value, "PP2");
            else Load_word_constant(value, "PP2");
            return;
        }
    }
}

int Refuse(std::string_view text) {
    Report_error(Error_text, text);
    return 0;
}

// The float form: the value is already in PP7..PP7HHH; W := the remainder
// digits, then out@float.
int Finish_float(const Number_item& item) {
    // Three digits are the default for free width. A count of 0 is accepted and loads 0, while 9
    // is refused before the call is emitted.
    int digits = 3;
    if (!item.Free_width()) {
        if (item.count > 8) return Refuse("Cannot display more than 8 remainder digits");
        digits = item.count;
    }
    // The digit count goes into W right before the call, after the value's own moves, since those
    // may use W.
    Load_w_constant(std::to_string(digits));
    return item.Call("out@float");
}

// Refuses a float for the hexadecimal and binary items; true when refused.
bool Float_refused(const Number_item& item, bool expression) {
    if (item.Radix() == 'd') return false;
    const std::string radix = item.Radix() == 'h' ? "HEX" : "BINARY";
    Refuse("Cannot display a " + radix + " floating point " + (expression ? "equation" : "value"));
    return true;
}

void Declare_float_registers() {
    Declare_system_variables({"PP6", "PP7", "PP7H", "PP7HH", "PP7HHH", "PP0", "PP0H", "PP0HH", "PP0HHH", "PP2HH",
            "PP2HHH", "PPZ",
                 "PPZH", "PPZHH", "PPZHHH", "TNC_AARGHHH", "TNC_AARGHH", "TNC_AARG", "TNC_AARGH", "TNC_BARGHH",
                 "TNC_BARGH", "TNC_BARG", "_AEXP", "_BEXP"});
    Request_routine("Outfloat_required");
}

// An expression item; a leading sign is part of the expression text and is
// applied once, by the expression compiler, to its first term.
int Expression_item(const Number_item& item) {
    const auto& answers = Expressions.Prescan;
    // Float is asked before DWORD, so an expression that holds both is compiled and shown as a
    // float.
    if (answers.Expression_has_float) {
        if (Float_refused(item, true)) return 0;
        Declare_float_registers();
        Compile_expression_into(Kind_float, "PP7", 0);
        return Finish_float(item);
    }
    if (answers.Expression_has_dword) {
        Request_routine(item.Dword_flag());
        if (item.Radix() == 'd') Request_routine("Long_divide_required");
        Declare_dword_registers(item);
        // GEN4H is loaded ahead of the expression, here and in the word form below, so the
        // expression's code has to leave it unchanged until the call.
        item.Load_word_count();
        Compile_expression_into(Kind_dword, "PP7", 0);
        return item.Call(item.base + "32");
    }
    Request_routine(item.Word_flag());
    item.Load_word_count();
    Compile_expression_into(Kind_word, "PP2", 0);
    return item.Call(item.base);
}

int Float_operand(const Number_item& item, const Line_operand& x, char sign) {
    if (Float_refused(item, false)) return 0;
    if (sign == '~')
        return Refuse(x.kind == Kind_float ? "Cannot complement a floating point variable"
                                           : "Cannot complement a floating point value");
    Declare_float_registers();
    if (x.kind == Kind_float) {
        Move_float_to_float(x.name, "PP7");
        if (sign == '-') Negate_FLFL("PP7", "PP7");
    } else {
        // A named constant's value may carry its own sign: "-" of -2.5 is 2.5.
        std::string value = x.value().float_text;
        // The sign is applied to the text itself: "2.5" becomes "-2.5", and "-2.5" loses its
        // minus, so a doubled "-" does not reach Load_float_constant.
        if (sign == '-') value = value.starts_with('-') ? value.substr(1) : "-" + value;
        Load_float_constant(value, "PP7");
    }
    return Finish_float(item);
}

// Tries the forms of a value in a fixed order, and the order matters: words are looked up before
// an operand is read, and a constant expression is folded before its sign would be split off. The
// cursor must stand on the value, past the modifier and its count.
int Compile_number(Number_item& item) {
    Declare_system_variables({"BPF", "BPFH", "GEN4", "GEN4H", "PP0", "PP2", "PP2H"});
    if (item.Radix() == 'd') Declare_system_variables({"PP0H", "PP1", "PP1H", "PP3"});
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (!word.empty() && Is_reserved_word(word)) {
        Report_error(Error_protected_keyword, word);
        return 0;
    }
    // A function word: into W in the byte form, else into PP2.
    if (!word.empty() && Keyword_code_of(word) >= 0 && Function_compiler_for(word) != nullptr) {
        // The function's result is taken as a WORD in PP2 and shown by the word routine, even
        // where it would fit a byte.
        Request_routine(item.Word_flag());
        item.Load_word_count();
        Compile_function_term(word, Kind_word, "PP2", 0);
        return item.Call(item.base);
    }
    auto& line = Source.Current_line;
    if (Peek_char() == '{') {
        Request_routine(item.Word_flag());
        // The lambda answers Kind_word whatever it is passed, so the result is asked for as a WORD
        // in PP2. A negative return makes no call here and falls through to the operand reading
        // below.
        if (Compile_braced_macro([](uint8_t) -> int32_t { return Kind_word; }, "PP2") >= 0) {
            // The mask and the count are loaded after the macro, so they hold at the call even if
            // its code changed BPFH or GEN4H.
            Load_byte_constant(std::to_string(Channel_mask_of(item.channel_bit)), "BPFH");
            item.Load_word_count();
            return item.Call(item.base);
        }
    }
    Peek_char();
    // Kept so that a sign already read can be handed back to the expression compiler.
    const uint32_t before_sign = line.cursor;
    char sign = 0;
    Line_operand x;
    x.start = before_sign;
    if (const std::optional<std::string> magnitude = Read_folded_magnitude(sign)) {
        // A constant written as an expression, its sign with it, is the
        // number it folds to, read as that number written: its sign, then
        // its magnitude.
        Classify_line_operand(*magnitude, x);
    } else {
        if (!Read_one_sign(sign)) return 0;
        if (Argument_is_computed()) {
            if (sign != 0) {
                // Back onto the sign and prescanned again, so that the answers Expression_item
                // reads cover the whole text. In "-A + B" the minus then belongs to A alone;
                // applying the remembered sign as well would negate twice.
                line.cursor = before_sign;
                Prescan_expression();
            }
            return Expression_item(item);
        }
        if (!Read_item_operand(x)) return 0;
    }
    switch (Class_of(x)) {
        case Size_class::byte: {
            // The count must be in GEN4H before the value is loaded, because writing a constant to
            // a register can go through W, where the value has to stay until the call. With the
            // base out@dec, a count of 3 and the constant 200, this gives 3 in GEN4H, 200 in W and
            // a call of out@decc.
            const std::string routine = item.Byte_routine();
            Load_signed_low_byte(x, sign);
            return item.Call(routine);
        }
        case Size_class::word:
            Request_routine(item.Word_flag());
            item.Load_word_count();
            Load_word_value(x, sign);
            return item.Call(item.base);
        case Size_class::dword: {
            Request_routine(item.Dword_flag());
            if (item.Radix() == 'd') Request_routine("Long_divide_required");
            Declare_dword_registers(item);
            item.Load_word_count();
            if (x.kind == Kind_dword) {
                if (sign == '-') Negate_DWDW(x.name, "PP7");
                else if (sign == '~') Complement_DWDW(x.name, "PP7");
                else Move_dword_to_dword(x.name, "PP7");
            } else {
                // Besides DWORD variables, only constants above 65535 reach this class, for
                // example 70000.
                const std::string value = std::to_string(x.value().bits);
                if (sign == '-') Negate_NMDW(value, "PP7");
                else if (sign == '~') Complement_NMDW(value, "PP7");
                else Load_dword_constant(value, "PP7");
            }
            return item.Call(item.base + "32");
        }
        case Size_class::real: return Float_operand(item, x, sign);
        // A kind without a size class emits no load or call, and the item still counts as done.
        case Size_class::none: return 1;
    }
    return 1;
}

}  // namespace

namespace {

// Text glued to a modifier word and its digit count (at most `digits`):
// "DEC-5", "HEX~2", "HEX12" (a count of one digit). The modifier is followed
// by a blank or its item ("DEC(B)"); the glued text, from the word up to the
// next blank, comma or bracket, is returned ("" for none).
std::string Glued_modifier_text(std::size_t word_length, int digits) {
    const auto& line = Source.Current_line;
    Peek_char();
    // Steps over the word and at most `digits` digits, then judges the character that follows.
    // With digits = 1, "DEC5 X" stops on the blank and gives "", while "HEX12" stops on the 2 and
    // is returned whole.
    auto at = line.cursor + static_cast<uint32_t>(word_length);
    for (int i = 0; i < digits && line.Upper_at(at) >= '0' && line.Upper_at(at) <= '9'; ++i) at += 1;
    const char next = line.Upper_at(at);
    if (Is_blank(next) || next == '(' || next == ',' || next == ']' || Is_statement_end(next)) return "";
    std::string text;
    // Collected from the start of the word, so that the message can quote the modifier together
    // with what is glued to it: "DEC-5,X" gives "DEC-5".
    for (auto i = line.cursor; line.Upper_at(i) != '\0'; ++i) {
        const char c = line.Text_at(i);
        if (Is_blank(c) || c == ',' || c == ']' || (i > at && Is_statement_end(c))) break;
        text += c;
    }
    return text;
}

}  // namespace

bool Refuse_glued_modifier(std::string_view word, int digits) {
    // The modifier is looked at without being consumed, so after a false result the caller can
    // still read it from the cursor.
    const std::string glued = Glued_modifier_text(word.size(), digits);
    if (glued.empty()) return false;
    Report_error(Error_text, "Invalid " + std::string(word) + " modifier: '" + glued +
                                 "'. A modifier is followed by its digit count, a blank or its value");
    return true;
}

int Output_number(std::string_view base, uint8_t timeout, std::string_view label, std::string_view channel_bit,
                  uint8_t count) {
    Number_item item{std::string(base), false, timeout, std::string(label), std::string(channel_bit), count};
    return Compile_number(item);
}

int Output_signed_number(std::string_view base, uint8_t timeout, std::string_view label,
                         std::string_view channel_bit, uint8_t count) {
    // The routine and flags follow from the base's name, such as out@sdec, so the signed form
    // takes the same path through Compile_number as the unsigned one.
    Number_item item{std::string(base), true, timeout, std::string(label), std::string(channel_bit), count};
    return Compile_number(item);
}

}  // namespace quarlo
