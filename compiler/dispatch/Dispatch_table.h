// The statement dispatcher: decides what a statement is from its first word
// and hands it to the compiler of that word.
//
// Order of decision for the Statement_word (the cursor stands behind it):
//   1. empty: nothing, unless text stands there that no word begins
//      ("((( X"), which is a syntax error.
//   2. ON_INTERRUPT, ON_LOW_INTERRUPT, DEVICE: compiled in every pass.
//   3. Pass gate: pass 1 clears Interrupt_check_flag, passes 1 to 3 clear
//      Debug_record_flag; nothing else acts in pass 1.
//   4. The rows of the dispatch table, tried in order; the first row whose
//      word matches decides. A literal row compares the text; a keyword row
//      compares keyword codes, so every synonym takes the row (LCDOUT takes
//      PRINT's row, SIN REPEAT's, DE RESUME's).
//      Before the ELSE row (once ON_SOFT_INTERRUPT .. RESUME have not
//      matched): the end label of a DATA table is placed at the first
//      statement after it that is no DATA statement.
//      Before the conversion macro row (after the mnemonics): the prologue
//      (debug record and interrupt check) for the conversion macro words,
//      the DJNZ family and assignments.
//      Each of the two steps is marked on the row it comes before.
//   5. No row matched: an assignment.
// A row may refuse its statement on a core (error 11 "... not supported with
// 12-bit core devices", error 16, error 24) or always (error 1 with its text);
// a refused statement writes nothing.
//
// Statement prologue, written before most statements: a debug record while
// ON DEBUG is in force (pass 4 only), then a call of the interrupt check
// routine while ON INTERRUPT is in force.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/Data_tables.h"

namespace quarlo {

// The prologue a row writes before its statement.
enum class Prologue : uint8_t {
    none,
    debug,                    // D: the debug record only
    debug_and_check,          // D+I: the debug record, then the interrupt check
    debug_then_check_not_12,  // D, then the interrupt check on the 14- and 16-bit cores
    check,                    // I: the interrupt check only (WEND: the loop's jump back)
};

void Write_statement_prologue(Prologue prologue);

// Compiles the statement whose word is in Source.Statement_word.
void Dispatch_statement();

// Places the DATA table's end label at the end of the program when no
// statement after the table placed it (the program ends with DATA, or with
// DATA and labels only).
void Place_data_end_label_at_program_end();

// A statement that begins with no statement word: "name VAR ..." and
// "name CON ..." declare the name, anything else is an assignment.
void Compile_assignment_stand_in();

// Introspection for tests: the number of the row (its place in the table,
// from 1) that a statement word reaches in the current pass and core (0:
// none, the assignment path), without compiling anything.
int Dispatch_row_of(std::string_view word);

// Introspection for tests: every statement word the rows of the table name,
// in the order of the rows (the special rows, which match macro names,
// DECLARE options, mnemonics and conversion words, name none).
std::vector<std::string_view> Dispatch_table_words();

}  // namespace quarlo
