// The label table: every label of the program, gathered in pass 1 so that
// from pass 2 on a word is known to be a label before its definition is met.
// The driver resets it once before pass 1; passes 2 to 4 read it.
//
// Limits: 1000 labels of at most 32 characters. A label beyond them is an
// error (recorded in pass 3) instead of being dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/Name_index.h"

namespace quarlo {

// A second or later definition of a label met in pass 1: its line number
// counted from 1 and the file it stands in. The driver reports one
// "Duplicate Label Name Found" per entry with this line and file.
struct Duplicate_label_line {
    int32_t Line_number = 0;
    std::string File_name;
};

// A jump target the assembler resolves (CALL, GOTO (...), an interrupt
// handler): a name that may also be a label of an ASM block, so it is
// checked against the finished assembler file. Line_number counts from 1.
struct Assembler_target {
    std::string Name;
    int32_t Line_number = 0;
    std::string File_name;
};

struct Label_table_record {
    static constexpr std::size_t Max_labels = 1000;
    static constexpr std::size_t Max_label_length = 32;

    std::vector<std::string> Names;                       // in the order met in pass 1
    std::vector<uint32_t> Definition_lines;               // Names[i]'s work-buffer line (Line_index)
    Name_index Name_positions;                            // name -> position in Names
    std::vector<Duplicate_label_line> Duplicate_label_lines;
    std::vector<Assembler_target> Assembler_targets;      // each name and line once
    std::vector<std::string> Assembler_labels;            // the labels of ASM blocks (upper case), met in pass 2
    // The labels pass 1 met past the limit, and the work-buffer line of the
    // first of them: the limit's error is given there, once; a jump to one
    // of them is not reported as a jump to a label that does not exist.
    std::vector<std::string> Names_past_limit;
    int64_t First_line_past_limit = -1;

    void reset() { *this = Label_table_record{}; }
};
extern Label_table_record Label_table;

// Called by the line compiler for every label definition, in every pass.
// Pass 1: stores the name, or records a duplicate definition. From pass 2 on:
// "Duplicate LABEL and VARIABLE name found '<name>' " when a variable has the
// name, and an error for a label that did not fit the table: a name too
// long on its line, the limit of 1000 labels once, on the line of the first
// label past it.
void Add_label(std::string_view name);

// The work-buffer line (Compile.Line_index) of the label's first definition;
// -1 when no label has the name, and in pass 1.
int64_t Label_definition_line(std::string_view name);

// 1 when the name is a label, -1 when not (always -1 in pass 1). report 1
// reports "Label '<name>' not found", or for a label of an ASM block the
// forms that reach one, except for a label past the limit (its definition's
// line says so).
int Find_label(int report, std::string_view name);

// Pass 2: a label an ASM block defines (no BASIC label: the assembler
// alone knows where it lies).
void Note_assembler_label(std::string_view name);

// Notes the target text of CALL, GOTO (...) or an interrupt handler on the
// current line when it is one plain name that is neither a BASIC label nor
// a symbol the compiler knows (names with "@" belong to the library).
void Note_assembler_target(std::string_view text);

// The noted targets that the assembler text (the lines of the .ASM file)
// defines nowhere: no line starts with the name in its first column.
std::vector<Assembler_target> Undefined_assembler_targets(const std::vector<std::string>& assembler_lines);

// What the label code needs from the variable table, as a replaceable hook.
// Variable_known: whether a variable has the name; when unset, Lookup_variable
// without a report answers.
struct Label_services {
    std::function<bool(std::string_view name)> Variable_known;
    void reset() { *this = Label_services{}; }
};
extern Label_services Label_hooks;

}  // namespace quarlo
