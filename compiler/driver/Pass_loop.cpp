#include "driver/Pass_loop.h"
#include "writer/Writer_context.h"

#include <array>

#include "writer/Bank_selection.h"
#include "driver/Compile_driver.h"
#include "driver/Pass_agreement.h"
#include "source/Compile_state.h"
#include "symbols/Data_tables.h"
#include "symbols/Device_file.h"
#include "dispatch/Device_statements.h"
#include "dispatch/Directives.h"
#include "writer/Flow_writers.h"
#include "writer/Handler_context.h"
#include "source/Keyword_table.h"
#include "symbols/Labels.h"
#include "statements/flow/Macros.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "driver/Pass_settings.h"
#include "source/Scanner.h"
#include "source/Source_loader.h"
#include "dispatch/Statement_dispatcher.h"

namespace quarlo {

Line_compiler_services Line_compiler_hooks;

// The block statements compile their bodies through the pass loop; it hands
// them its entries before anything can compile (constant initialisation of
// Block_bodies comes first).
static const bool Block_bodies_installed = [] {
    Block_bodies.Compile_pass = &Compile_pass;
    Block_bodies.Compile_rest_of_line = &Compile_rest_of_line;
    return true;
}();

// Whole statement heads, in the order tried.
static constexpr std::array<std::string_view, 35> Statement_head_words = {
    "#ENDIF", "#ELSE",  "ENDM",   "EXITM", "CLS",   "NOP",     "ENDIF",  "END",  "ELSE",
    "NEXT",   "WEND",   "REPEAT", "SLEEP", "CLRWDT", "RETURN", "RET",    "RESTORE", "STOP",
    "SKPZ",   "SKPNZ",  "SKPC",   "SKPNC", "SKPDC", "SKPNDC",  "SKIP",   "CLRC", "SETC",
    "CLRZ",   "SETZ",   "CLRDC",  "SETDC", "RESET", "PUSH",    "POP",    "DAW"};

bool Is_statement_head_word(std::string_view word) {
    for (auto head : Statement_head_words)
        if (word == head) return true;
    return false;
}

static bool Is_head_word_char(char c) { return Is_name_char(c) || c == '.' || c == '#'; }

// Reads a statement word at the cursor into Statement_word; the character
// that ends it stays unread. A word ended by an apostrophe or ";" (also an
// empty one) makes the statement a comment: "REM".
static void Read_head_word() {
    auto& line = Source.Current_line;
    std::string word;
    while (Is_head_word_char(line.Upper_at(line.cursor))) word += line.Upper_at(line.cursor++);
    char end = line.Upper_at(line.cursor);
    Source.Statement_word = (end == '\'' || end == ';') ? std::string("REM") : word;
}

// A statement that begins with '@' is one line of assembler: the statement
// word S_ASM, the cursor past the '@'.
static bool Read_assembler_line_word() {
    auto& line = Source.Current_line;
    if (line.Upper_at(line.cursor) != '@') return false;
    Source.Statement_word = "S_ASM";
    line.cursor += 1;
    return true;
}

void Scan_statement_head(uint32_t start) {
    auto& line = Source.Current_line;
    line.cursor = start;
    Source.Statement_word.clear();
    Source.Token_buffer.clear();
    Line_compiler.Label_on_line_flag = 0;
    Flow.Label_on_line_flag = 0;

    if (Read_assembler_line_word()) return;
    Read_head_word();
    const std::string word = Source.Statement_word;
    if (Is_statement_head_word(word)) return;

    Peek_token();
    if (Source.Token_buffer == "MACRO") {
        // A macro is defined and called by its name in the assembler's
        // text, where a word of the assembler's own is read as that word.
        // Such a macro is still entered, so its calls are not reported as
        // well: the MACRO line is the one error.
        if (Is_reserved_word(word)) {
            Report_error(Error_protected_keyword, word);
        } else {
            if (Is_assembler_word(word)) Report_error(Error_protected_keyword, word);
            Add_macro(word, Directive_block_open());
        }
        return;
    }
    if (line.Upper_at(line.cursor) != ':') return;

    // A label definition: "NAME:", "NAME:-" or "NAME: statement". Labels
    // are written to the assembler as they stand, so none may be a word the
    // assembler reads as its own.
    // No keyword names a label either: a function word (PEEK, INKEY) would
    // be read as its function where the label stands as an operand.
    // The label is still entered, so a jump to it elsewhere is not
    // reported as well: the label's own line is the one error.
    const uint32_t colon = line.cursor;
    if (Is_reserved_word(word) || Keyword_code_of(word) >= 0 || Is_assembler_word(word)) {
        Report_error(Error_protected_keyword, word);
        Add_label(word);
        // The word is not read as its statement (COS: is no UNTIL): the
        // line goes on after the colon, as after a label.
        line.cursor = colon + 1;
        while (Is_blank(line.Upper_at(line.cursor))) line.cursor += 1;
        Read_head_word();
        if (Source.Statement_word.empty()) Line_compiler.Statement_done_flag = 1;
        return;
    }
    bool bank_reset = true;
    bool dash = false;
    line.cursor = colon + 1;
    Peek_token();
    line.cursor = colon;
    if (Source.Token_buffer == "CDATA" || Source.Token_buffer == "LDATA") bank_reset = false;
    if (line.Upper_at(colon + 1) == '-') {
        bank_reset = false;
        dash = true;
    }
    Open_label_region(word);
    Emit_line(word);
    if (bank_reset && !Is_interrupt_handler_label(word)) Reset_bank();
    Line_compiler.Label_on_line_flag = 1;
    Flow.Label_on_line_flag = 1;
    // The label as the program writes it, for the messages that name it.
    const std::string written = colon >= word.size() && colon <= line.text.size()
                                    ? line.text.substr(colon - word.size(), word.size())
                                    : word;
    Note_label_for_interrupts(word, written, Is_interrupt_handler_label(word));
    Add_label(word);
    Data_table_state.Code_tables.Label_placed(word);
    if (!word.empty() && Is_number_start(word[0])) {
        Report_error(Error_text, "Labels cannot start with a numeric value");
        line.cursor += 1;
        return;
    }
    line.cursor = colon + (dash ? 2 : 1);
    while (Is_blank(line.Upper_at(line.cursor))) line.cursor += 1;
    if (Read_assembler_line_word()) return;
    Read_head_word();
    if (Source.Statement_word.empty()) Line_compiler.Statement_done_flag = 1;
}

char Next_statement_on_line() {
    if (Peek_char() == ':') return ':';
    Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length);
    return 0;
}

void Compile_line() {
    // A line whose NUL bytes the reader reported keeps that one error.
    if (!Source.Current_line.had_nul) Compile.Line_error_flag = 0;
    Compile_rest_of_line();
}

void Compile_rest_of_line() {
    auto& line = Source.Current_line;
    Peek_char();
    do {
        Line_compiler.Statement_done_flag = 0;
        Scan_statement_head(line.cursor);
        // A statement must begin with a word: text that cannot start one
        // ("((( ...", "= 5") is an error, never dropped in silence.
        if (Source.Statement_word.empty() && !line.At_end() && line.Upper_at(line.cursor) != ':') {
            Report_error_code(Error_syntax);
            return;
        }
        if (Line_compiler.Statement_done_flag == 0) {
            if (Line_compiler_hooks.Compile_statement)
                Line_compiler_hooks.Compile_statement();
            else
                Compile_statement();
            if (Source.Statement_word.empty() || Is_block_end_word(Source.Statement_word)) return;
        }
        // ELSE and ENDIF end a statement without ":" ("IF A THEN B = 1 ELSE B = 2").
        if (!line.At_end() && Next_word_ends_one_line_if()) continue;
        // Text a statement left unread is an error on its line, never dropped
        // in silence; a comment or ":" may follow.
        if (!line.At_end()) Check_end_of_statement();
        if (!line.At_end() && Next_statement_on_line() == ':') {
            // The next statement starts at its first non-blank character.
            line.cursor += 1;
            while (Is_blank(line.Upper_at(line.cursor))) line.cursor += 1;
        }
    } while (line.cursor + 1 < static_cast<uint32_t>(line.length));
}

bool Compile_pass() {
    Compile.Misplaced_block_flag = 0;
    Progress().Set_gauge_max(Compile.Line_count);
    const auto line_count = static_cast<uint32_t>(Compile.Line_count);
    for (;;) {
        if (Read_source_line()) {
            Flow.Line_label_pending_flag = 1;
            Source.Current_line.cursor = 0;
            Source.Statement_word.clear();
            Compile_line();
            if (Compile.Pass_number > 1 && Is_block_end_word(Source.Statement_word)) break;
        }
        Compile.Line_index += 1;
        if (Compile.Pass_number > 2) {
            if (!Pass_agreement.Quiet_run) Progress().Set_gauge_progress(static_cast<int32_t>(Compile.Line_index));
            Process_pending_events();
        }
        // A body that ran past the last line goes on to Loop_limit (the
        // lines past the end are empty).
        if (Compile.Line_index == line_count) break;
        if (Compile.Line_index >= static_cast<uint32_t>(Compile.Loop_limit)) break;
        // Blocks nested past their bound end the pass at every level.
        if (Block_nesting.Stopped) break;
    }
    if (Compile.Pass_number == 2 && Compile.Line_index < line_count && Is_block_end_word(Source.Statement_word)) {
        Compile.Misplaced_block_flag = 1;
        return false;
    }
    return true;
}

}  // namespace quarlo
