#include "statements/flow/Block_statements.h"

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "writer/Flow_writers.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "statements/flow/Block_bodies.h"
#include "source/Scanner.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "statements/conditions/Condition_parser.h"
#include "statements/conditions/Condition_state.h"

namespace quarlo {

namespace {

// The position of a block statement, kept by the statement itself for the
// messages it gives after its body (a nested block sets up the condition
// state anew).
struct Statement_position {
    std::string file;
    int32_t line = 0;
    void Make_current() const {
        Condition_state.Statement_file = file;
        Condition_state.Statement_line = line;
    }
};

// Every block statement starts by recording where it stands, writing the
// line marker and taking its own word out of Statement_word.
Statement_position Start_block_statement(int32_t line_number, const std::string& file_name) {
    const Statement_position position{file_name, line_number};
    position.Make_current();
    Emit_line_label();
    Source.Statement_word.clear();
    return position;
}

bool Is_comment_char(char c) { return c == '\'' || c == ';'; }

// Nothing but blanks or a comment is left on the line.
bool Rest_of_line_empty() {
    const char c = Peek_char();
    return c == 0 || Is_comment_char(c);
}

// After a condition the scanner has read one character past its token; the
// cursor goes back to that character.
void Put_back_look_ahead() {
    auto& line = Source.Current_line;
    if (Condition_state.Look_ahead == 0) line.cursor = static_cast<uint32_t>(line.length);
    else if (line.cursor > 0) line.cursor -= 1;
}

// The statements of the rest of the line.
void Compile_statements_after() {
    Source.Statement_word.clear();
    Block_bodies.Compile_rest_of_line();
}

// The body on the following lines, up to the block word that ends it.
void Compile_body_lines() {
    Compile.Line_index += 1;
    Source.Statement_word.clear();
    Block_bodies.Compile_pass();
    // A body that ran to the end of the program ends the enclosing bodies
    // there too: each open block reports on the same last line, so only the
    // innermost one is recorded.
    const auto line_count = static_cast<uint32_t>(Compile.Line_count);
    if (Compile.Line_index >= line_count && line_count > 0 && !Is_block_end_word(Source.Statement_word))
        Compile.Line_index = line_count - 1;
}

// A condition must end at the end of the line, a comment or ":"; a word or
// character after it is reported.
void Check_condition_end() {
    const auto& s = Condition_state;
    if (s.Token.empty() || Is_comment_char(s.Token[0]) || s.Token == ":") return;
    Source.Current_line.cursor = s.Token_start;
    Check_end_of_statement();
}

// What follows a condition that ends a statement (the WHILE condition of a
// block, the UNTIL condition): ":" and statements, which are compiled; the end
// of the line or a comment; anything else is reported. Returns true for ":".
bool Continue_after_condition() {
    if (Condition_state.Token == ":") {
        Compile_statements_after();
        return true;
    }
    Check_condition_end();
    Source.Statement_word.clear();
    return false;
}

// After ENDIF, WEND or UNTIL's condition on the same line: statements after
// ":" run after the block. A block word among them is left for the
// enclosing block.
void Compile_after_block_word() {
    const char c = Peek_char();
    if (c == ':') {
        Source.Current_line.cursor += 1;
        Compile_statements_after();
        return;
    }
    if (c != 0 && !Is_comment_char(c)) Check_end_of_statement();
    Source.Statement_word.clear();
}

// Compiles the condition at the cursor so that it jumps to the label, with
// the final test when it was compiled as value forms.
void Compile_condition(const std::string& label, uint8_t polarity) {
    Set_up_condition(polarity);
    Condition_next_char();
    Condition_next_token();
    Parse_condition(label);
    if (Condition_state.Value_in_w) {
        if (polarity == 0) Jump_if_zero(label);
        else Jump_if_not_zero(label);
    }
    Symbols.Temp_depth = Condition_state.Saved_temp_depth;
    Put_back_look_ahead();
}

// The word THEN in the line after the cursor, for an IF whose condition did
// not end at it (a condition error skipped the line): the cursor goes after
// it. False when the line holds no THEN.
bool Find_then_after(uint32_t start) {
    auto& line = Source.Current_line;
    const std::string& text = line.upper;
    const auto length = static_cast<size_t>(line.length);
    for (size_t at = text.find("THEN", start); at != std::string::npos && at + 4 <= length;
         at = text.find("THEN", at + 1)) {
        const bool word_start = at == 0 || !Is_name_char(text[at - 1]);
        const bool word_end = at + 4 >= length || !Is_name_char(text[at + 4]);
        if (word_start && word_end) {
            line.cursor = static_cast<uint32_t>(at + 4);
            return true;
        }
    }
    return false;
}

void Compile_one_line_if(const std::string& l1) {
    std::string l2 = l1;
    Peek_token();
    if (Source.Token_buffer.empty()) {
        Report_error(Error_text, "Command or Assignment required after THEN directive");
    } else {
        if (Find_label(0, Source.Token_buffer) == 1) {
            Get_token();
            Condition_jump(Source.Token_buffer);
        }
        if (!Rest_of_line_empty()) Compile_statements_after();
        if (Source.Statement_word == "ELSE") {
            Emit_line_label();
            l2 = New_block_label();
            Condition_jump(l2);
            Post_block_label(l1);
            Compile_statements_after();
        }
    }
    Emit_line_label();
    Post_block_label(l2);
    // The one-line IF ends at the end of its line or at a block word: the
    // statements after ENDIF run in any case, another block word is the
    // enclosing block's.
    if (Source.Statement_word == "ENDIF") return Compile_after_block_word();
    if (!Is_block_end_word(Source.Statement_word)) Source.Statement_word.clear();
}

void Compile_block_if(const Statement_position& position, const std::string& l1) {
    std::string l2 = l1;
    Compile_body_lines();
    if (Source.Statement_word == "ELSE") {
        l2 = New_block_label();
        Condition_jump(l2);
        Post_block_label(l1);
        Source.Statement_word.clear();
        Emit_line_label();
        if (Rest_of_line_empty()) {
            Compile_body_lines();
        } else {
            // "ELSE statements", and the ELSE body goes on on the next lines,
            // unless those statements already ended it.
            Compile_statements_after();
            if (!Is_block_end_word(Source.Statement_word)) Compile_body_lines();
        }
    }
    Emit_line_label();
    Post_block_label(l2);
    position.Make_current();
    if (Expect_block_word("ENDIF")) Compile_after_block_word();
    else Source.Statement_word.clear();
}

}  // namespace

std::string New_block_label() {
    const std::string label = "bc@ll" + std::to_string(Counters.Label_counter);
    Counters.Label_counter += 1;
    return label;
}

void Post_block_label(std::string_view label) {
    Emit_label_line(label);
    Reset_bank();
}

void Condition_jump(std::string_view label) { Emit_jump(label); }
void Jump_if_zero(std::string_view label) { Emit_bit_jump(1, "STATUS", 2, label); }
void Jump_if_not_zero(std::string_view label) { Emit_bit_jump(0, "STATUS", 2, label); }

bool Expect_block_word(std::string_view word) {
    if (Source.Statement_word == word) return true;
    if (word == "WEND") Condition_error("WHILE without corresponding WEND");
    else if (word == "ENDIF") Condition_error("IF without corresponding ENDIF");
    else if (word == "UNTIL") Condition_error("REPEAT without corresponding UNTIL");
    else Condition_error("EXPECTED " + std::string(word));
    return false;
}

void Compile_if(int32_t line_number, const std::string& file_name) {
    const Block_level level;
    if (!level.entered()) return;
    const Statement_position position = Start_block_statement(line_number, file_name);
    const std::string l1 = New_block_label();
    const uint32_t condition_start = Source.Current_line.cursor;
    Compile_condition(l1, 0);
    if (Condition_state.Token != "THEN") {
        Condition_error("'THEN' directive missing");
        // The body is still compiled as a block, so that the block words
        // after it stay paired with their statements.
        if (!Find_then_after(condition_start)) Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length);
    }
    if (Rest_of_line_empty()) Compile_block_if(position, l1);
    else Compile_one_line_if(l1);
}

void Compile_while(int32_t line_number, const std::string& file_name) {
    const Block_level level;
    if (!level.entered()) return;
    const Statement_position position = Start_block_statement(line_number, file_name);
    const std::string l1 = New_block_label();
    const std::string l2 = New_block_label();
    Post_block_label(l1);
    Compile_condition(l2, 0);
    auto& s = Condition_state;
    if (s.Token == ":") {
        Compile_statements_after();
        position.Make_current();
        const bool closed = Expect_block_word("WEND");
        Condition_jump(l1);
        Post_block_label(l2);
        if (closed) Compile_after_block_word();
        else Source.Statement_word.clear();
        return;
    }
    Check_condition_end();
    Compile_body_lines();
    position.Make_current();
    const bool closed = Expect_block_word("WEND");
    Emit_line_label();
    Condition_jump(l1);
    Post_block_label(l2);
    if (closed) Compile_after_block_word();
    else Source.Statement_word.clear();
}

void Compile_repeat(int32_t line_number, const std::string& file_name) {
    const Block_level level;
    if (!level.entered()) return;
    const Statement_position position = Start_block_statement(line_number, file_name);
    const std::string l1 = New_block_label();
    const std::string l2 = New_block_label();
    Post_block_label(l1);
    if (Rest_of_line_empty()) {
        Compile_body_lines();
    } else {
        if (Peek_char() == ':') Source.Current_line.cursor += 1;
        Compile_statements_after();
    }
    position.Make_current();
    const bool closed = Expect_block_word("UNTIL");
    if (closed) {
        Emit_line_label();
        Compile_condition(l2, 1);
    }
    Condition_jump(l1);
    Post_block_label(l2);
    if (closed) Continue_after_condition();
    else Source.Statement_word.clear();
}

}  // namespace quarlo
