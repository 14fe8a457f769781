/*
 * Keeps the one shared record of the condition being compiled and reads its text token by token.
 * Set_up_condition starts a condition; the scanner then moves Source.Current_line's cursor and
 * Look_ahead together, each token leaving Look_ahead on the character after it. Condition_error
 * leaves both at the end of the line, so scanning stops there.
 */
#include "statements/conditions/Condition_state.h"

#include "source/Compile_state.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/Variable_table.h"
#include "source/Messages.h"

namespace quarlo {

Condition_state_record Condition_state;

std::string Value_stack_name(int entry) { return "SPP@" + std::to_string(entry + 6); }

void Clear_operand_slots() {
    auto& s = Condition_state;
    s.Slot_index = 1;
    s.Operand_text[1] = " ";
    s.Operand_text[2] = " ";
    s.Sign_flag = {' ', ' ', ' '};
}

void Set_up_condition(uint8_t polarity) {
    auto& s = Condition_state;
    // Copied out first because reset() overwrites the whole record, the statement's position
    // included, and Condition_error_line still needs it.
    const std::string file = s.Statement_file;
    const int32_t line = s.Statement_line;
    s.reset();
    s.Statement_file = file;
    s.Statement_line = line;
    s.Operand_text = {" ", " ", " ", " ", " "};
    s.Polarity = polarity;
    s.Saved_temp_depth = Symbols.Temp_depth;
}

void Condition_next_char() {
    auto& line = Source.Current_line;
    Condition_state.Look_ahead = line.Upper_at(line.cursor);
    // At the end the cursor is set to length + 1 rather than advanced, so repeated calls leave it
    // there and cursor - 1 still gives length.
    if (!line.At_end()) line.cursor += 1;
    else line.cursor = static_cast<uint32_t>(line.length) + 1;
}

void Condition_skip_blanks() {
    while (Is_blank(Condition_state.Look_ahead)) Condition_next_char();
}

namespace {

bool Is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Is_digit(char c) { return c >= '0' && c <= '9'; }

void Condition_get_name() {
    auto& s = Condition_state;
    s.Token.clear();
    while (Is_name_char(s.Look_ahead) || s.Look_ahead == '.' || s.Look_ahead == '#') {
        s.Token += s.Look_ahead;
        Condition_next_char();
    }
    Classify_operand(0, s.Token);
}

void Condition_get_number() {
    auto& s = Condition_state;
    auto& line = Source.Current_line;
    s.Token.clear();
    // Look_ahead is the opening quote and the cursor stands on the quoted character. Text_at
    // supplies it instead of the upper-case copy; "A" gives the token 65.
    if (s.Look_ahead == '"') {
        // The character as written, then the closing quote.
        const auto code = static_cast<unsigned char>(line.Text_at(line.cursor));
        line.cursor += 2;
        Condition_next_char();
        s.Token = std::to_string(code);
        return;
    }
    while (Is_name_char(s.Look_ahead) || s.Look_ahead == '-' || s.Look_ahead == '.') {
        s.Token += s.Look_ahead;
        Condition_next_char();
    }
    Classify_operand(0, s.Token);
}

}  // namespace

void Condition_next_token() {
    auto& s = Condition_state;
    auto& line = Source.Current_line;
    Condition_skip_blanks();
    // The cursor is one past Look_ahead: with the token's first character at 4 the cursor is 5 and
    // Token_start 4.
    s.Token_start = line.cursor > 0 ? line.cursor - 1 : 0;
    const char c = s.Look_ahead;
    if (Is_letter(c) || c == '_') return Condition_get_name();
    if (Is_digit(c) || c == '"' || c == '$' || c == '%' || c == '-' || c == '.') return Condition_get_number();
    // At the end of the line the token is empty and nothing advances.
    s.Token = c == 0 ? std::string() : std::string(1, c);
    if (c != 0) Condition_next_char();
}

bool Is_logical_operator(std::string_view token) {
    return token == "AND" || token == "NAND" || token == "OR" || token == "XOR" || token == "NOR";
}

std::string Condition_error_line(std::string_view text) {
    return "Error at Line [" + std::to_string(Condition_state.Statement_line) + "]\tIn file [" +
           Condition_state.Statement_file + "]\t*** " + std::string(text) + " ! ***";
}

void Condition_error(std::string_view text) {
    auto& line = Source.Current_line;
    if (Error_is_recorded_now()) {
        Lists.Message_list.append(Condition_error_line(text));
        Compile.Line_error_flag = 1;
        Compile.Error_count += 1;
    }
    // Outside the test above, so parsing stops the same way whether or not the error was recorded.
    line.cursor = static_cast<uint32_t>(line.length);
    Condition_state.Look_ahead = 0;
    Condition_state.Token.clear();
}

}  // namespace quarlo
