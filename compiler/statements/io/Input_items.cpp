#include "statements/io/Input_items.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "writer/Flow_writers.h"
#include "writer/Float_format.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "statements/assign/Array_elements.h"
#include "statements/flow/Jump_statements.h"
#include "statements/io/Output_items.h"
#include "statements/io/Pin_commands.h"
#include "statements/Statement_operands.h"
#include "statements/assign/Str_operand.h"

namespace quarlo {

namespace {


std::string Next_label(const char* family) {
    ++Counters.Label_counter;
    return family + std::to_string(Counters.Label_counter);
}

// Jump to the label while Z is clear (16-bit core: Bnz).
void Jump_while_not_zero(const std::string& label) {
    if (Core_16()) return Emit_bnz(label);
    Emit_bit_jump(0, "STATUS", 2, label);
}

void Load_mask(Input_channel& channel) {
    if (channel.mask_loaded) return;
    Declare_system_variable("RPFH");
    Load_byte_constant(std::to_string(channel.mask), "RPFH");
    channel.mask_loaded = true;
}

// ---- STR ----------------------------------------------------------------------

bool Input_str(const Input_channel& channel) {
    Str_operand str;
    if (!Read_str_operand(str)) return false;
    const std::string& array = str.array;
    const int32_t length = str.length;
    const std::string value_register = "PP1";
    Receive_string_item(array, channel.routine, value_register, channel, length);
    return true;
}

// ---- SKIP -----------------------------------------------------------------------

// The count into GEN4H. False after a report.
bool Load_skip_count(bool twelve_bit) {
    Get_token();  // SKIP
    Declare_system_variable("GEN4H");
    std::string text;
    Operand_record operand;
    const Statement_operand read = Read_argument_operand(&text, &operand);
    if (read == Statement_operand::missing) return false;
    if (read == Statement_operand::expression) {
        Compile_expression_into(Kind_byte, "GEN4H", 0);
        return true;
    }
    const std::string& name = operand.assembler_name;
    switch (operand.kind) {
        case Kind_constant: {
            const uint32_t value = Constant_operand_value(operand).bits;
            if (value > 255) {
                Report_error(Error_text, "SKIP count must be from 0 to 255");
                return false;
            }
            Load_byte_constant(std::to_string(value), "GEN4H");
            return true;
        }
        case Kind_byte:
        case Kind_word:
        case Kind_dword: Move_byte(name, "GEN4H"); return true;
        case Kind_bit: Move_bit_to_byte(name, operand.bit_number, "GEN4H"); return true;
        case Kind_byte_array:
        case Kind_word_array: return Load_array_element_operand(text, operand.kind, Kind_byte, "GEN4H");
        case Kind_float_constant:
            if (twelve_bit) break;
            Load_byte_float_constant(Constant_operand_value(operand).float_text, "GEN4H");
            return true;
        case Kind_float:
            if (twelve_bit) break;
            Move_float_to_byte(name, "GEN4H");
            return true;
        default: break;
    }
    Report_error(Error_unsupported_type, text);
    return false;
}

// ---- WAIT -------------------------------------------------------------------------

// Z set when the received byte equals the expected one: W - expected on the
// 14- and 16-bit cores (the byte in W), PP1 - W on the 12-bit core.
void Compare_literal(const Input_channel& channel, const std::string& literal) {
    if (!channel.twelve_bit) return Emit_sublw(literal);
    Emit_movlw(literal);
    Emit_subwf_w("PP1");
}

void Compare_operand(const Input_channel& channel, const Operand_record& operand) {
    const std::string& name = operand.assembler_name;
    if (operand.kind == Kind_constant) {
        // A byte is compared: a value past one is cut to its low byte, and
        // says so. A negative value is read as the number written in its
        // place (-5 is the byte 251), from a literal or a name alike.
        const uint32_t value = Constant_operand_value(operand).as_number();
        if (value > 255) Report_warning(Warning_text, "Value will be truncated to " + std::to_string(value & 255));
        return Compare_literal(channel, std::to_string(value & 255));
    }
    if (operand.kind == Kind_bit) {
        if (channel.twelve_bit) {
            Move_bit_to_w(name, operand.bit_number);
            return Emit_subwf_w("PP1");
        }
        Emit_btfsc(name, operand.bit_number);
        Emit_sublw("1");
        return Emit_iorlw("0");
    }
    // BYTE, WORD, DWORD, FLOAT: the low byte.
    if (channel.twelve_bit) {
        Emit_movfw(name);
        return Emit_subwf_w("PP1");
    }
    Emit_subwf_w(name);
}

// Where the match goes on when the byte at position i of the text is not
// text[i] (i > 0): the longest start of the text that the bytes before it
// end with, passed over where its next character is text[i] too (the byte
// cannot match it either). -1: no start fits, the next byte is received
// for the text's first character; else the same byte is compared with the
// character at that position.
std::vector<int> Wait_fall_back(const std::string& text) {
    const std::size_t n = text.size();
    std::vector<int> border(n, 0);  // border[i]: the longest start of text[0..i] that also ends it
    for (std::size_t i = 1, k = 0; i < n; ++i) {
        while (k > 0 && text[i] != text[k]) k = static_cast<std::size_t>(border[k - 1]);
        if (text[i] == text[k]) ++k;
        border[i] = static_cast<int>(k);
    }
    std::vector<int> fall_back(n, -1);
    for (std::size_t i = 1; i < n; ++i) {
        std::size_t k = static_cast<std::size_t>(border[i - 1]);
        while (k > 0 && text[k] == text[i]) k = static_cast<std::size_t>(border[k - 1]);
        if (text[k] != text[i]) fall_back[i] = static_cast<int>(k);
    }
    return fall_back;
}

// WAIT("text"): the bytes are matched against the text as they arrive. A
// byte that breaks the match is compared again with the character the
// match falls back to (Wait_fall_back), so "xGGO" holds "GO" and "AAAB"
// holds "AAB". The 14- and 16-bit receive routines leave the byte in W,
// which a compare uses up: a byte that may be compared twice is kept in PP1
// (where the 12-bit routine leaves every byte) and read back at each compare
// a fall-back jumps to.
void Wait_for_text(const Input_channel& channel, const std::string& restart, const std::string& text) {
    const std::vector<int> fall_back = Wait_fall_back(text);
    std::vector<bool> compared_again(text.size(), false);
    for (int k : fall_back)
        if (k >= 0) compared_again[static_cast<std::size_t>(k)] = true;
    if (!channel.twelve_bit) Declare_system_variable("PP1");
    std::vector<std::string> compare_labels(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool keep = !channel.twelve_bit && (fall_back[i] >= 0 || compared_again[i]);
        Receive_step(channel);
        if (keep) Emit_movwf("PP1");
        if (compared_again[i]) {
            compare_labels[i] = Place_unique_label();
            if (keep) Emit_movfw("PP1");
        }
        Compare_literal(channel, Quoted_char_literal(static_cast<unsigned char>(text[i])));
        // A long text puts its first compares past a 16-bit Bnz's reach:
        // the jump of every core, which reaches any label.
        const int k = fall_back[i];
        Emit_bit_jump(0, "STATUS", 2, k < 0 ? restart : compare_labels[static_cast<std::size_t>(k)]);
    }
}

bool Input_wait(const Input_channel& channel) {
    const std::string restart = Place_unique_label();
    Get_token();  // WAIT
    auto& line = Source.Current_line;
    if (Peek_char() != '(') {
        Report_error_code(Error_open_paren);
        return false;
    }
    line.cursor += 1;
    if (Peek_char() == '"') {
        std::string text;
        if (!Read_quoted_text(text)) return false;
        Wait_for_text(channel, restart, text);
    } else {
        std::string text;
        Operand_record operand;
        const Statement_operand read = Read_argument_operand(&text, &operand);
        if (read == Statement_operand::missing) return false;
        if (read == Statement_operand::expression) {
            Report_error(Error_text, "Expressions not supported at this position");
            return false;
        }
        switch (operand.kind) {
            case Kind_byte_array:
            case Kind_word_array: Report_error(Error_text, "Arrays not supported with the WAIT modifier"); return false;
            case Kind_constant:  // a floating-point constant was refused by the reader
            case Kind_byte:
            case Kind_word:
            case Kind_dword:
            case Kind_bit: break;
            case Kind_float:
                if (!channel.twelve_bit) break;
                [[fallthrough]];
            default: Report_error(Error_unsupported_type, text); return false;
        }
        Receive_step(channel);
        Compare_operand(channel, operand);
        Jump_while_not_zero(restart);
    }
    if (Peek_char() != ')') {
        Report_error_code(Error_close_paren);
        return false;
    }
    line.cursor += 1;
    return true;
}

// ---- Numbers ---------------------------------------------------------------------

// The number routines read 16 bits (0 to 65535, a '-' number as its two's
// complement): a DWORD or FLOAT target gets no more, which the item's line
// says. The cursor on the target, which stays unread.
void Warn_if_number_target_wider(const char* word) {
    Peek_token();
    const std::string target = Source.Token_buffer;
    if (target.empty()) return;
    Classify_operand(0, target);
    const int32_t kind = Symbols.Current_operand.kind;
    if (kind != Kind_dword && kind != Kind_float) return;
    Report_warning(Warning_text, std::string(word) + " input reads 16 bits: " + target + " gets 0 to 65535");
}

bool Input_number_item(Input_channel& channel, const char* word, const char* flag, const char* routine,
                       int digits_read, int most, std::initializer_list<const char*> registers) {
    for (const char* name : registers) Declare_system_variable(name);
    Request_routine(flag);
    Request_routine(channel.routine_flag);
    Load_mask(channel);
    // The digit count written straight after the word.
    auto& line = Source.Current_line;
    const uint32_t after = line.cursor + static_cast<uint32_t>(std::string(word).size());
    int count = 0;
    for (int i = 0; i < digits_read; ++i) {
        const char c = line.Upper_at(after + static_cast<uint32_t>(i));
        if (c < '0' || c > '9') break;
        count = count * 10 + (c - '0');
    }
    if (count > most) {
        Report_error(Error_text, std::string("Invalid ") + word + " modifier");
        return false;
    }
    Load_byte_constant(std::to_string(count), "GEN4H");
    Get_token();
    Warn_if_number_target_wider(word);
    return Input_number_tail(routine, channel);
}

// ---- Targets ------------------------------------------------------------------------

// The received byte into a variable: from W on the 14- and 16-bit cores
// (Result_store: the kind, the name, a BIT's bit number).
void Store_byte_from_w(int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte:
        case Kind_constant: return Emit_store_w(name);
        case Kind_word: return Store_w_to_word(name);
        case Kind_dword: return Store_w_to_dword(name);
        case Kind_float: return Store_w_to_float(name);
        case Kind_bit: return Store_w_to_bit(name, bit);
        default: return Report_error(Error_unsupported_type, name);
    }
}

// From PP1 on the 12-bit core (no DWORD or FLOAT there).
void Store_byte_from_pp1(int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte:
        case Kind_constant: return Move_byte("PP1", name);
        case Kind_word: return Move_byte_to_word("PP1", name);
        case Kind_bit: return Copy_bit0_to_bit("PP1", name, bit);
        default: return Report_error(Error_unsupported_type, name);
    }
}

// A number routine's result, PP2H:PP2 with the low byte in W.
void Store_number(int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte:
        case Kind_constant: return Emit_store_w(name);
        case Kind_word: return Store_w_pair_to_word("PP2", name);
        case Kind_dword: return Store_w_pair_to_dword("PP2", name);
        case Kind_float: return Move_word_to_float("PP2", name);
        case Kind_bit: return Store_w_to_bit(name, bit);
        default: return Report_error(Error_unsupported_type, name);
    }
}

// One byte into the variable the item names; an array element takes it
// from PP1.
bool Input_target(const Input_channel& channel) {
    Peek_token();
    const std::string text = Source.Token_buffer;
    if (text.empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    Classify_operand(1, text);
    const int32_t kind = Symbols.Current_operand.kind;
    Receive_step(channel, kind == Kind_byte_array || kind == Kind_word_array);
    return Store_into_statement_variable("PP1", Kind_byte, Kind_byte,
                                         channel.twelve_bit ? Store_byte_from_pp1 : Store_byte_from_w);
}

}  // namespace

// ---- The shared pieces -----------------------------------------------------------------

void Receive_jumps(const Input_channel& channel) {
    if (channel.timeout) Emit_bit_jump(0, "STATUS", 0, channel.timeout_label);
    if (channel.parity) Emit_bit_jump(1, "PP4", 0, channel.parity_label);
}

void Receive_step(const Input_channel& channel, bool keep_byte) {
    Request_routine(channel.routine_flag);
    if (channel.before_call != nullptr) channel.before_call();
    Emit_call(channel.routine);
    if (keep_byte && channel.copy_to_pp1) Emit_movwf("PP1");
    Receive_jumps(channel);
}

void Receive_string_item(const std::string& array, const std::string& routine, const std::string& value_register,
                         const Input_channel& channel, int32_t length) {
    Declare_system_variable("PP4");
    const std::string temp = New_temp_variable(Kind_byte);
    const std::string l1 = Next_label("st@lab");
    const std::string l2 = Next_label("st@lab");
    Emit_clrf(temp);
    const std::string loop = Place_unique_label();
    const bool last_apart = routine == "Businl" || routine == "HBusinl";
    if (last_apart) {
        const std::string last = routine == "Businl" ? "Busin2" : "HBusin2";
        const std::string other = routine == "Businl" ? "Busin" : "HBusin";
        Emit_movlw(std::to_string(length - 1));
        Emit_subwf_w(temp);
        if (Core_16()) {
            Emit_bnz(l1);
            Emit_call(last);
            Emit_bra(l2);
        } else {
            Emit_bit_jump(0, "STATUS", 2, l1);
            Emit_call(last);
            Emit_jump(l2);
        }
        Emit_label(l1);
        Emit_call(other);
        Emit_label(l2);
    } else {
        Emit_setc();
        Request_routine(channel.routine_flag);
        if (channel.before_call != nullptr) channel.before_call();
        Emit_call(routine);
        if (channel.copy_to_pp1) Emit_movwf("PP1");
    }
    Receive_jumps(channel);
    Store_byte_element_BT_BT(value_register, array, temp);
    if (routine == "Businb" || routine == "HBusinb") {
        Emit_movlw(std::to_string(length - 1));
        Emit_subwf_w(temp);
        if (Core_16()) Emit_bc(l1);
        else Emit_bit_jump(1, "STATUS", 0, l1);
        Emit_call(routine == "Businb" ? "bus@ack" : "Hbus@ack");
        Emit_label(l1);
    }
    Emit_incf_f(temp);
    Emit_movfw(temp);
    Emit_sublw(std::to_string(length));
    Jump_while_not_zero(loop);
    Free_temp_variable();
}

void Input_skip_item(const Input_channel& channel) {
    const std::string a = Next_label("sk@lb");
    const std::string b = Next_label("sk@lb");
    Emit_label(a);
    Emit_movfw("GEN4H");
    if (channel.timeout) Emit_setc();
    if (Core_16()) Emit_bz(b);
    else Emit_bit_jump(1, "STATUS", 2, b);
    Receive_step(channel);
    Emit_decf_f("GEN4H");
    if (Core_16()) Emit_bra(a);
    else Emit_jump(a);
    Emit_label(b);
}

bool Input_hex_item(Input_channel& channel) {
    return Input_number_item(channel, "HEX", "Inhex_required", "in@hex", 1, 4,
                             {"GPR", "GEN4H", "PP1", "PP1H", "PP2", "PP2H"});
}

bool Input_dec_item(Input_channel& channel) {
    return Input_number_item(channel, "DEC", "Indec_required", "in@dec", 2, 5,
                             {"GPR", "GEN4H", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H"});
}

bool Input_bin_item(Input_channel& channel) {
    return Input_number_item(channel, "BIN", "Inbin_required", "in@bin", 2, 16, {"GPR", "GEN4H", "PP1", "PP2", "PP2H"});
}

bool Input_number_tail(const char* routine, const Input_channel& channel) {
    Request_routine("Char_receive_required");
    Emit_call(routine);
    Receive_jumps(channel);
    return Store_into_statement_variable("PP2", Kind_byte, Kind_word, Store_number);
}

bool Compile_input_item(Input_channel& channel, const Input_item_forms& forms) {
    if (Is_statement_end(Peek_char())) {
        Report_error_code(Error_value_missing);
        return false;
    }
    Peek_letters();
    const std::string letters = Source.Token_buffer;
    Peek_token();
    const std::string word = Source.Token_buffer;
    if (letters == "STR") {
        if (!forms.str) {
            Report_error(Error_not_12bit, "STR modifier");
            return false;
        }
        return Input_str(channel);
    }
    if (letters == "SKIP") {
        if (!Load_skip_count(channel.twelve_bit)) return false;
        Input_skip_item(channel);
        return true;
    }
    if (word == "WAIT") return Input_wait(channel);
    if (letters == "HEX" || letters == "DEC" || letters == "BIN") {
        if (!forms.numbers) {
            Report_error(Error_not_12bit, letters + " modifier");
            return false;
        }
        if (letters == "HEX") return Input_hex_item(channel);
        if (letters == "DEC") return Input_dec_item(channel);
        return Input_bin_item(channel);
    }
    return Input_target(channel);
}

bool Store_received_function_byte(const Input_channel& channel, int32_t kind, const std::string& name, int32_t bit) {
    if (channel.twelve_bit) {
        switch (kind) {
            case Kind_byte: Move_byte("PP1", name); return true;
            case Kind_word:
            case Kind_word_array: Move_byte_to_word("PP1", name); return true;
            case Kind_dword: Move_byte_to_dword("PP1", name); return true;
            case Kind_bit: Copy_bit0_to_bit("PP1", name, bit); return true;
            case Kind_byte_array:
            case Kind_wreg: Move_byte_to_w("PP1"); return true;
            default: Report_error(Error_unsupported_type, name); return false;
        }
    }
    switch (kind) {
        case Kind_byte: Emit_store_w(name); return true;
        case Kind_word:
        case Kind_word_array: Store_w_to_word(name); return true;
        case Kind_dword: Store_w_to_dword(name); return true;
        case Kind_bit: Store_w_to_bit(name, bit); return true;
        case Kind_float: Store_w_to_float(name); return true;
        case Kind_byte_array:
        case Kind_wreg: return true;
        default: Report_error(Error_unsupported_type, name); return false;
    }
}

bool Read_timeout_label(std::string* label) {
    Peek_char();
    Get_token();
    *label = Source.Token_buffer;
    if (label->empty()) {
        Report_error_code(Error_value_missing);
        return false;
    }
    return Find_label(1, *label) != -1;
}

bool Read_braced_label(std::string* label) {
    Source.Current_line.cursor += 1;  // the "{"
    Peek_char();
    Get_token();
    *label = Source.Token_buffer;
    if (label->empty()) {
        Report_error(Error_missing, "TIMEOUT LABEL");
        return false;
    }
    if (Find_label(1, *label) == -1) return false;
    if (Peek_char() != '}') {
        Report_error_code(Error_close_brace);
        return false;
    }
    Source.Current_line.cursor += 1;
    return true;
}

}  // namespace quarlo
