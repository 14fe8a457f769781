#include "statements/io/Output_items.h"

#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Float_format.h"
#include "writer/Flow_writers.h"
#include "source/Keyword_table.h"
#include "symbols/Labels.h"
#include "statements/flow/Macros.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "symbols/Ram_banks.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Operator_dispatch.h"
#include "operators/Operator_conventions.h"
#include "statements/assign/Array_elements.h"
#include "statements/functions/Function_dispatcher.h"
#include "statements/flow/Jump_statements.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"
#include "statements/io/Number_output.h"
#include "statements/io/Pin_commands.h"
#include "statements/assign/Str_operand.h"

namespace quarlo {

namespace {

Current_line_record& Line() { return Source.Current_line; }

// The digit count written straight after a modifier word (at most
// `digits` characters, read by their leading decimal digits); 255 when none.
// -1 when it is 0 or above the most.
int Read_digit_count(size_t word_length, int digits, int most) {
    auto& line = Line();
    Peek_char();
    const uint32_t after = line.cursor + static_cast<uint32_t>(word_length);
    if (!Is_number_start(line.Upper_at(after))) return 255;
    int value = 0;
    bool any = false;
    for (int i = 0; i < digits; ++i) {
        const char c = line.Upper_at(after + static_cast<uint32_t>(i));
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        any = true;
    }
    if (!any || value == 0 || value > most) return -1;
    return value & 255;
}

// A number modifier: its word (with the digits) is consumed and the
// generator called.
int Number_modifier(std::string_view word, int digits, int most, bool is_signed, std::string_view base,
                    uint8_t timeout, std::string_view label, std::string_view channel_bit) {
    const int count = Read_digit_count(word.size(), digits, most);
    if (count < 0) {
        Report_error(Error_text, "Invalid " + std::string(word) + " modifier");
        return 0;
    }
    if (Refuse_glued_modifier(word, digits)) return 0;
    Get_token();
    return is_signed ? Output_signed_number(base, timeout, label, channel_bit, static_cast<uint8_t>(count))
                     : Output_number(base, timeout, label, channel_bit, static_cast<uint8_t>(count));
}

// The modifiers as data: word, digits of the count, largest count, signed,
// routine base.
struct Modifier_row {
    std::string_view word;
    int digits;
    int most;
    bool is_signed;
    std::string_view base;
};
constexpr Modifier_row Modifiers[] = {
    {"HEX", 1, 8, false, "out@hex"},   {"SHEX", 1, 8, true, "out@shex"}, {"BIN", 2, 32, false, "out@bin"},
    {"SBIN", 2, 32, true, "out@sbin"}, {"DEC", 2, 10, false, "out@dec"}, {"SDEC", 2, 10, true, "out@sdec"},
};

const Modifier_row* Find_modifier(std::string_view word) {
    for (const auto& row : Modifiers)
        if (row.word == word) return &row;
    return nullptr;
}

int Modifier_item(std::string_view word, uint8_t timeout, std::string_view label, std::string_view channel_bit) {
    const Modifier_row& row = *Find_modifier(word);
    return Number_modifier(row.word, row.digits, row.most, row.is_signed, row.base, timeout, label, channel_bit);
}

// The prefix character of an I-form modifier.
char Prefix_of(std::string_view word) {
    if (word == "HEX" || word == "SHEX") return '$';
    if (word == "BIN" || word == "SBIN") return '%';
    return '#';
}

// One operand read for a REP character or count; false after a report.
bool Read_operand(Line_operand& x) { return Read_line_operand(x); }

}  // namespace

// ---- Quoted text and plain values -------------------------------------------

int32_t Compile_braced_macro(int32_t (*kind_of)(uint8_t return_type), const std::string& target) {
    auto& line = Line();
    if (Peek_char() != '{') return -1;
    const uint32_t brace = line.cursor;
    line.cursor += 1;
    Peek_token();
    const std::string name = Source.Token_buffer;
    if (name.empty() || Find_macro(0, name) != 1) {
        line.cursor = brace;
        return -1;
    }
    Get_token();
    const int32_t kind = kind_of(Last_macro_return_type());
    Compile_macro_call(1, name, kind, target, 0);
    if (Peek_char() == '}') line.cursor += 1;
    return kind;
}

std::string Quoted_char_literal(unsigned char c) {
    if (c < 32 || c > 126) return std::to_string(c);
    return Assembler_char_literal(static_cast<char>(c));
}

bool Output_quoted_text(std::string_view send_routine) {
    std::string text;
    if (!Read_quoted_text(text)) return false;
    char before = '"';
    for (const char c : text) {
        // The send routine returns with the character still in W.
        if (c != before || Writer_core() == Core_12bit) Emit_movlw(Quoted_char_literal(static_cast<unsigned char>(c)));
        Emit_call(send_routine);
        before = c;
    }
    return true;
}

int Output_value_item(uint8_t timeout, std::string_view label, std::string_view channel_bit,
                      std::string_view send_routine) {
    Declare_system_variables({"PP2", "PP2H", "BPFH"});
    auto call = [&] {
        Emit_call(send_routine);
        Emit_timeout_jump(timeout, label);
        return 1;
    };
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (!word.empty() && Keyword_code_of(word) >= 0 && Function_compiler_for(word) != nullptr &&
        Compile_function_term(word, Kind_wreg, "WREG", 0))
        return call();
    if (Compile_braced_macro([](uint8_t) -> int32_t { return Kind_byte; }, "PP2") >= 0) {
        Load_byte_constant(std::to_string(Channel_mask_of(channel_bit)), "BPFH");
        // The macro's value is sent, not the mask just loaded.
        Emit_movfw("PP2");
        return call();
    }
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_byte, "PP2", 0);
        Emit_movfw("PP2");
        return call();
    }
    Line_operand x;
    // A bracketed operand is the item itself: (X) sends what X sends.
    if (!Read_item_operand(x)) return 0;
    switch (x.kind) {
        case Kind_constant: Load_w_constant(std::to_string(x.value().bits & 255)); break;
        case Kind_float_constant: Load_w_constant(std::to_string(x.value().bits & 255)); break;
        case Kind_byte:
        case Kind_word:
        case Kind_dword: Emit_movfw(x.name); break;
        case Kind_float: Move_float_to_w(x.name); break;
        case Kind_bit: Move_bit_to_w(x.name, x.bit); break;
        case Kind_byte_array:
        case Kind_word_array: Load_array_operand(x, Kind_wreg, "WREG"); break;
        default: return 1;
    }
    return call();
}

// ---- CSTR, STR and REP ------------------------------------------------------

int Output_cstr_item(uint8_t timeout, std::string_view label) {
    if (Device.FLASH_CAPABLE == 0) {
        Report_error(Error_text, "Device not compatible with displaying CDATA strings");
        return 0;
    }
    Declare_system_variables({"CSTR@CT", "GEN4", "GEN4H"});
    Request_routine(Cstr_required);
    Get_token();  // CSTR
    Peek_char();
    Get_token();
    const std::string name = Source.Token_buffer;
    if (name.empty()) {
        Report_error_code(Error_value_missing);
        return 0;
    }
    if (Find_label(1, name) == 0) return 0;
    Emit_movlw("high " + name);
    Emit_store_w("GEN4H");
    Emit_movlw("low " + name);
    Emit_call("c@strout");
    Emit_timeout_jump(timeout, label);
    return 1;
}

namespace {

// STR of a 14-bit BYTE array that begins above address 255 and runs from
// bank 2 into bank 3: the string routines take only the low byte of the
// array's address, so the characters are sent from an inline loop that reads
// each element where it lies. As the routines do, it stops after the count
// or at a 0 element, and a cleared carry after a character ends the item.
bool Str_needs_inline_send(const std::string& array) {
    return Writer_core() == Core_14bit && Ram_bank_of(Variable_address(array)) >= 2 && !Array_in_one_bank(array);
}

void Send_string_inline(const Output_channel& channel, const Str_operand& str, const std::string& index) {
    const std::string done = Next_unique_label();
    Emit_clrf(index);
    const std::string loop = Place_unique_label();
    Load_byte_element_WR_BT(str.array, index);
    Emit_iorlw("0");
    Emit_bit_jump(1, "STATUS", 2, done);
    Emit_call(channel.send_routine);
    Emit_timeout_jump(channel.timeout, channel.timeout_label);
    Emit_incf_f(index);
    Emit_movfw(index);
    Emit_sublw(std::to_string(str.length & 255));
    Emit_bit_jump(0, "STATUS", 2, loop);
    Emit_label(done);
}

}  // namespace

int Output_str_item(const Output_channel& channel, int mode) {
    Str_operand str;
    if (!Read_str_operand(str)) return 0;
    if (mode == 1 && Writer_core() == Core_14bit) {
        // The inline loop's counter is taken whichever road the array's
        // place chooses, so that no pass leaves it without a byte of its own.
        const std::string index = New_temp_variable(Kind_byte);
        const bool inline_send = Str_needs_inline_send(str.array);
        if (inline_send) Send_string_inline(channel, str, index);
        Free_temp_variable();
        if (inline_send) return 1;
    }
    Send_string_item(mode, str.array, channel.send_routine, "WREG", Kind_wreg, str.length, channel.keeps_gen3h);
    if (mode == 1) Emit_timeout_jump(channel.timeout, channel.timeout_label);
    return 1;
}

void Send_string_item(int mode, const std::string& array, std::string_view send_routine, const std::string& target,
                      int32_t target_kind, int length, bool keeps_gen3h) {
    if (mode == 1) {
        // sb@strout counts in GEN4 and reads through PP2H:PP2; on the 12-
        // and 14-bit cores every string routine brings get@array (GEN3H,
        // PP3, PP3H, PP6, PP6H) into the library, on the 16-bit core none
        // does.
        Declare_system_variables({"GEN4", "PP2", "PP2H"});
        if (!Core_16()) Declare_system_variables({"GEN3H", "PP3", "PP3H", "PP6", "PP6H"});
        const int32_t address = Variable_address(array);
        Load_w_constant(std::to_string(length & 255));
        Emit_movwf("GEN4");
        if (Array_in_one_bank(array)) {
            Request_routine("Sbstrout_required");
            Load_byte_constant(std::to_string((address >> 8) & 255), "PP2H");
            Load_w_constant(std::to_string(address & 255));
            Emit_call("sb@strout");
        } else if (keeps_gen3h) {
            Declare_system_variables({"GEN4H", "PP4H"});
            Request_routine("Sombst_required");
            Load_w_constant(std::to_string(address & 255));
            Emit_call("somb@st");
        } else {
            Declare_system_variable("GEN4H");
            Request_routine("Mbstrout_required");
            Load_w_constant(std::to_string(address & 255));
            Emit_call("mb@strout");
        }
        return;
    }
    const std::string index = New_temp_variable(Kind_byte);
    Emit_clrf(index);
    const std::string loop = Place_unique_label();
    Load_byte_element_WR_BT(array, index);
    switch (target_kind) {
        case Kind_byte: Emit_store_w(target); break;
        case Kind_word: Store_w_to_word(target); break;
        case Kind_dword: Store_w_to_dword(target); break;
        case Kind_float: Store_w_to_float(target); break;
        default: break;
    }
    Emit_call(send_routine);
    Emit_incf_f(index);
    Emit_movfw(index);
    Emit_sublw(std::to_string(length & 255));
    if (Core_16()) Emit_bnz(loop);
    else Emit_bit_jump(0, "STATUS", 2, loop);
    Free_temp_variable();
}

int Output_rep_item(uint8_t timeout, std::string_view label, std::string_view) {
    Declare_system_variables({"GEN4", "GEN4H"});
    Request_routine("Rep_required");
    auto& line = Line();
    Get_token();  // REP
    Peek_char();
    // The character: an expression (compiled after the count), a quoted
    // character, or one operand.
    enum { constant, expression, variable } form = constant;
    uint32_t expression_at = 0;
    std::string character;
    if (Argument_is_computed()) {
        form = expression;
        expression_at = line.cursor;
        Count_expression_operands();
        Peek_char();
    } else if (Peek_char() == '"') {
        line.cursor += 1;
        character = std::to_string(static_cast<unsigned char>(line.Text_at(line.cursor)));
        line.cursor += 1;
        if (line.Text_at(line.cursor) != '"') {
            Report_error(Error_text, "Missing Quote");
            return 0;
        }
        line.cursor += 1;
    } else {
        Line_operand c;
        if (!Read_operand(c)) return 0;
        if (c.kind == Kind_constant) {
            character = std::to_string(c.value().bits & 255);
        } else {
            form = variable;
            character = c.name;
        }
    }
    if (Peek_char() != '\\') {
        Report_error(Error_text, "Invalid REP modifier");
        return 0;
    }
    line.cursor += 1;
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_byte, "GEN4H", 0);
    } else {
        Line_operand n;
        if (!Read_operand(n)) return 0;
        // The routine counts in one byte: a constant count past it is
        // refused, a wider variable's low byte is the count (warned).
        const auto cut_to_a_byte = [&n](const char* type) {
            Report_warning(Warning_text, std::string("REP count is 8 bits: the ") + type + " " + n.text +
                                             " is cut to its low 8 bits");
        };
        switch (n.kind) {
            case Kind_float_constant: Load_byte_float_constant(n.value().float_text, "GEN4H"); break;
            case Kind_constant:
                if (!Value_in_range("REP count", n.value().written, 0, 255)) return 0;
                Load_byte_constant(std::to_string(n.value().bits & 255), "GEN4H");
                break;
            case Kind_byte_array:
            case Kind_word_array: Report_error(Error_text, "ARRAY variables not supported by REP"); return 0;
            case Kind_byte: Move_byte(n.name, "GEN4H"); break;
            case Kind_word: cut_to_a_byte("WORD"); Move_byte_to_byte(n.name, "GEN4H"); break;
            case Kind_dword: cut_to_a_byte("DWORD"); Move_dword_to_byte(n.name, "GEN4H"); break;
            case Kind_float: cut_to_a_byte("FLOAT"); Move_float_to_byte(n.name, "GEN4H"); break;
            case Kind_bit: Move_bit_to_byte(n.name, n.bit, "GEN4H"); break;
            default: break;
        }
    }
    switch (form) {
        case constant: Load_w_constant(character); break;
        case variable: Emit_movfw(character); break;
        case expression: {
            const uint32_t after = line.cursor;
            line.cursor = expression_at;
            Prescan_expression();
            Compile_expression_into(Kind_wreg, "NONE", 0);
            line.cursor = after;
            break;
        }
    }
    Emit_call("Rep");
    Emit_timeout_jump(timeout, label);
    return 1;
}

// ---- Number modifiers -------------------------------------------------------

int Output_default_dec_item(uint8_t timeout, std::string_view label, std::string_view channel_bit) {
    Declare_system_variables({"BPF", "GEN4", "GEN4H", "PP1", "PP1H", "PP2", "PP2H"});
    return Output_number("out@dec", timeout, label, channel_bit, 255);
}

// ---- Cursor placement and argument loads ------------------------------------

namespace {

// The load of one argument into a BYTE, W or WORD target: one row of moves
// per target, one column per operand kind.

using Source_move = void (*)(std::string_view source, std::string_view target);

struct Argument_moves {
    int32_t kind = Kind_byte;               // the kind an expression or array element is compiled into
    std::string_view expression_to = {};    // the expression's target name ("" the argument's)
    std::string_view element_to = {};       // the array element's target name ("" the argument's)
    uint32_t mask = 255;                    // a constant is taken modulo mask + 1
    // An expression or a WORD array element is taken by its whole value:
    // computed into a WORD (a DWORD when a DWORD or a FLOAT takes part) and
    // given to the word or dword move, as a variable of that size is.
    bool whole = false;
    void (*constant)(std::string_view value, std::string_view target) = nullptr;
    void (*float_constant)(std::string_view text, std::string_view target) = nullptr;
    Source_move byte = nullptr, word = nullptr, dword = nullptr, floating = nullptr;
    void (*bit)(std::string_view source, int bit, std::string_view target) = nullptr;
};

constexpr Argument_moves Moves_to_byte = {
    .kind = Kind_byte,
    .mask = 255,
    .constant = Load_byte_constant,
    .float_constant = Load_byte_float_constant,
    .byte = Move_byte,
    .word = Move_byte,
    .dword = Move_byte,
    .floating = Move_float_to_byte,
    .bit = Move_bit_to_byte,
};

constexpr Argument_moves Moves_to_w = {
    .kind = Kind_wreg,
    .expression_to = "NONE",
    .element_to = "WREG",
    .mask = 255,
    .constant = [](std::string_view value, std::string_view) { Load_w_constant(value); },
    .float_constant = [](std::string_view text, std::string_view) { Load_w_float_constant(text); },
    .byte = [](std::string_view source, std::string_view) { Move_word_to_w(source); },
    .word = [](std::string_view source, std::string_view) { Move_word_to_w(source); },
    .dword = [](std::string_view source, std::string_view) { Move_word_to_w(source); },
    .floating = [](std::string_view source, std::string_view) { Move_float_to_w(source); },
    .bit = [](std::string_view source, int bit, std::string_view) { Move_bit_to_w(source, bit); },
};

// A cursor row or column by its whole value: a WORD or DWORD past 255 and
// a constant past it give 255, which the cursor routine takes as past the
// last row or column, as it takes 41 (never its low byte: 257 would be 1).
// The value goes through W, then into the target unless W is the target
// (""), so one row of moves serves both.
void Store_place(std::string_view target) {
    if (!target.empty()) Emit_store_w(target);
}
void Load_place_constant(std::string_view value, std::string_view target) {
    const uint32_t place = Evaluate_constant(value);
    Load_w_constant(std::to_string(place > 255u ? 255u : place));
    Store_place(target);
}
void Load_place_word(std::string_view source, std::string_view target) {
    Load_count_to_w(Kind_word_code::WD, std::string(source), 0);
    Store_place(target);
}
void Load_place_dword(std::string_view source, std::string_view target) {
    Load_count_to_w(Kind_word_code::DW, std::string(source), 0);
    Store_place(target);
}

constexpr Argument_moves Whole_place(Argument_moves moves) {
    moves.mask = 0xFFFFFFFFu;
    moves.whole = true;
    moves.constant = Load_place_constant;
    moves.word = Load_place_word;
    moves.dword = Load_place_dword;
    return moves;
}

constexpr Argument_moves Place_to_byte = Whole_place(Moves_to_byte);
constexpr Argument_moves Place_to_w = Whole_place(Moves_to_w);

constexpr Argument_moves Moves_to_word = {
    .kind = Kind_word,
    .mask = 65535,
    .constant = Load_word_constant,
    .float_constant = Load_word_float_constant,
    .byte = Move_byte_to_word,
    .word = Move_word_to_word,
    .dword = Move_dword_to_word,
    .floating = Move_float_to_word,
    .bit = Move_bit_to_word,
};

// A value `compute` puts into a WORD (DWORD when `dword`) of its own, then
// moved to the target by the word (dword) move.
template <class Compute>
void Load_whole_value(const Argument_moves& moves, const std::string& target, bool dword, Compute compute) {
    const int32_t kind = dword ? Kind_dword : Kind_word;
    const std::string value = New_temp_variable(kind);
    compute(kind, value);
    (dword ? moves.dword : moves.word)(value, target);
    Free_temp_variable();
}

// `what` names a 16-bit slot (as "time-out"): a DWORD variable there is
// warned of, cut to its low 16 bits.
bool Load_argument(const Argument_moves& moves, std::string_view name, std::string_view what = "") {
    const std::string t(name);
    if (moves.whole && Argument_is_computed()) {
        const bool dword = Expressions.Prescan.Expression_has_dword || Expressions.Prescan.Expression_has_float;
        Load_whole_value(moves, t, dword, [](int32_t kind, const std::string& value) {
            Compile_expression_into(kind, value, 0);
        });
        return true;
    }
    if (Argument_is_computed()) {
        Compile_expression_into(moves.kind, moves.expression_to.empty() ? name : moves.expression_to, 0);
        return true;
    }
    Line_operand x;
    if (!Read_line_operand(x)) return false;
    switch (x.kind) {
        case Kind_constant: moves.constant(std::to_string(x.value().bits & moves.mask), t); break;
        case Kind_float_constant: moves.float_constant(x.value().float_text, t); break;
        case Kind_word_array:
            if (moves.whole) {
                Load_whole_value(moves, t, false, [&x](int32_t kind, const std::string& value) {
                    Load_array_operand(x, kind, value);
                });
                break;
            }
            [[fallthrough]];
        case Kind_byte_array:
            Load_array_operand(x, moves.kind, moves.element_to.empty() ? t : std::string(moves.element_to));
            break;
        case Kind_byte: moves.byte(x.name, t); break;
        case Kind_word: moves.word(x.name, t); break;
        case Kind_dword:
            if (!what.empty()) Warn_dword_amount(Source.Statement_word + " " + std::string(what), x.text);
            moves.dword(x.name, t);
            break;
        case Kind_float: moves.floating(x.name, t); break;
        case Kind_bit: moves.bit(x.name, x.bit, t); break;
        default: break;
    }
    return true;
}

// Row bases of the set-address command: rows 1 to 4.
constexpr int Row_bases[] = {128, 192, 148, 212};

}  // namespace

bool Load_argument_byte(std::string_view target) { return Load_argument(Moves_to_byte, target); }
bool Load_argument_w() { return Load_argument(Moves_to_w, ""); }
bool Load_place_byte(std::string_view target) { return Load_argument(Place_to_byte, target); }
bool Load_place_w() { return Load_argument(Place_to_w, ""); }
bool Load_argument_word(std::string_view target, std::string_view what) {
    return Load_argument(Moves_to_word, target, what);
}

bool Output_cursor_move(std::string_view routine) {
    auto& line = Line();
    Peek_char();
    const uint32_t start = line.cursor;
    int constants = 0;
    uint32_t row = 0, column = 0;
    // A constant written as an expression is the number it folds to.
    std::string text = Read_low_bits_argument_text();
    if (text.empty()) {
        Report_error_code(Error_value_missing);
        return true;
    }
    Classify_operand(1, text);
    // A row that is no constant (a variable, an array element) is loaded
    // at run time: its comma is not looked for here, where an index would
    // stand before it.
    if (Symbols.Current_operand.kind != Kind_constant) {
        line.cursor = start;
        return false;
    }
    row = Evaluate_constant(Symbols.Current_operand.assembler_name);
    constants += 1;
    const bool row_expression = !Is_separator(Peek_char()) && Peek_char() != 0;
    if (Expect_comma() == 0) return true;
    Peek_char();
    text = Read_low_bits_argument_text();
    if (text.empty()) {
        Report_error_code(Error_value_missing);
        return true;
    }
    Classify_operand(1, text);
    if (Symbols.Current_operand.kind == Kind_constant) {
        column = Evaluate_constant(Symbols.Current_operand.assembler_name);
        constants += 1;
    }
    const char after = Peek_char();
    if (constants < 2 || row_expression || !(after == 0 || after == ',' || after == ']' || Is_statement_end(after))) {
        line.cursor = start;
        return false;
    }
    if (row < 1 || row > 4) {
        Report_error(Error_text, "Cursor row must be from 1 to 4");
        return true;
    }
    static_assert(Lcd_line_columns == 40, "the message quotes the largest column");
    if (column > Lcd_line_columns) {
        Report_error(Error_text, "Cursor column must be 40 or less");
        return true;
    }
    const int position = Row_bases[row - 1] + static_cast<int>(column == 0 ? 1 : column) - 1;
    if (Writer_core() == Core_12bit) {
        Declare_system_variable("PP4");
        const std::string_view send = routine == "pr@cur" ? "Print" : "Rsout";
        Load_w_constant("254");
        Emit_call(send);
        Load_w_constant(std::to_string(position));
        Emit_call(send);
        return true;
    }
    Declare_system_variables({"GEN", "BPF", "BPFH", "PP5"});
    Request_routine("Lcd_crs_required");
    Load_w_constant(std::to_string(position));
    Emit_call(routine);
    return true;
}

int Output_at_item(Output_item_loop& loop) {
    loop.Load_mask();
    Get_token();  // AT
    Declare_system_variable("GEN");
    if (!Argument_is_computed() && Output_cursor_move(loop.channel.cursor_routine)) return 1;
    if (!Load_place_byte("GEN")) return 0;
    if (Expect_comma() == 0) return 0;
    if (!Load_place_w()) return 0;
    Declare_system_variables({"BPF", "BPFH"});
    if (Settings.LCD_LINES <= 2) Declare_system_variables({"PP1", "PP1H", "PP2", "PP2H", "PP5", "PP6H"});
    else Declare_system_variable("PP5");
    Request_routine("Lcd_cursor_required");
    Emit_call("Cursor");
    return 1;
}

// ---- The item loop ----------------------------------------------------------

void Output_item_loop::Load_mask() {
    if (mask_loaded) return;
    Declare_system_variable("BPFH");
    Load_byte_constant(std::to_string(channel.mask), "BPFH");
    mask_loaded = true;
}

namespace {

int Compile_one_item(Output_item_loop& loop) {
    const Output_channel& ch = loop.channel;
    const uint8_t t = ch.timeout;
    const std::string_view label = ch.timeout_label, bit = ch.channel_bit;
    if (ch.statement_item != nullptr) {
        const Item_result own = ch.statement_item(loop);
        if (own == Item_result::done) return 1;
        if (own == Item_result::failed) return 0;
    }
    const char first = Peek_char();
    Peek_token();
    const std::string token = Source.Token_buffer;
    Peek_letters();
    const std::string letters = Source.Token_buffer;
    if (token == "CSTR") {
        loop.Load_mask();
        return Output_cstr_item(t, label);
    }
    if (letters == "AT" && !ch.cursor_routine.empty()) return Output_at_item(loop);
    if (first == '"') return Output_quoted_text(ch.send_routine) ? 1 : 0;
    if (letters == "STR") {
        loop.Load_mask();
        return Output_str_item(ch, 1);
    }
    if (Find_modifier(letters) != nullptr) {
        loop.Load_mask();
        return Modifier_item(letters, t, label, bit);
    }
    if (letters.size() > 1 && letters[0] == 'I' && Find_modifier(std::string_view(letters).substr(1)) != nullptr) {
        loop.Load_mask();
        const std::string word = letters.substr(1);
        Request_routine("Char_send_required");
        Load_w_constant(std::to_string(static_cast<int>(Prefix_of(word))));
        Emit_call("ch@snd");
        Emit_timeout_jump(t, label);
        Line().cursor += 1;  // the I
        return Modifier_item(word, t, label, bit);
    }
    if (letters == "REP") {
        loop.Load_mask();
        return Output_rep_item(t, label, bit);
    }
    if (first == '@' || first == '#') {
        loop.Load_mask();
        Line().cursor += 1;
        return Output_default_dec_item(t, label, bit);
    }
    return Output_value_item(t, label, bit, ch.send_routine);
}

}  // namespace

bool Compile_output_items(const Output_channel& channel) {
    Output_item_loop loop{channel};
    Scanner.Argument_count = 0;
    if (channel.mask_at_start) loop.Load_mask();
    if (channel.bracketed && Expect_open_bracket() == 0) return false;
    for (;;) {
        if (Compile_one_item(loop) == 0) return false;
        const char c = Peek_char();
        if (channel.bracketed) {
            if (c == ']') {
                Line().cursor += 1;
                return Check_end_of_statement() == 0;
            }
            if (Is_statement_end(c) || Line().At_end()) return Expect_close_bracket(c) != 0;
            if (Next_list_item() == 0) return false;
            continue;
        }
        // ELSE or ENDIF ends the list as ':' does; the last item counts too.
        if (At_statement_end()) return Next_argument() != 0;
        if (Next_argument() == 0) return false;
    }
}

}  // namespace quarlo
