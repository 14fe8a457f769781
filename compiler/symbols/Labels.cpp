/*
 * Collects the program's labels in pass 1 and answers lookups from pass 2 on, when the table is
 * complete. Add_label stores in the first pass and only checks and reports in the later ones, so
 * what pass 1 could not store is remembered for an error given afterwards. Jump targets left to
 * the assembler take a separate path: they are noted while compiling and compared at the end with
 * the names the finished assembler text defines.
 */
#include "symbols/Labels.h"

#include <algorithm>
#include <string>

#include "source/Compile_state.h"
#include "source/Keyword_table.h"
#include "symbols/Device_file.h"
#include "source/Messages.h"
#include "source/Text_utils.h"
#include "symbols/Operand_classification.h"
#include "symbols/Settings_record.h"

namespace quarlo {

Label_table_record Label_table;
Label_services Label_hooks;

namespace {

// The lambda must return a reference: the index keeps a string_view of its result, which would
// dangle if the entry came back as a temporary copy.
int64_t Label_position(std::string_view name) {
    return Label_table.Name_positions.Find(
        Label_table.Names, [](const std::string& entry) -> const std::string& { return entry; }, name);
}

bool Is_label(std::string_view name) { return Label_position(name) >= 0; }

bool Is_label_past_limit(std::string_view name) {
    const auto& names = Label_table.Names_past_limit;
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The fallback lookup reports nothing, yet it still writes to Symbols.Current_operand, so a caller
// must not count on that record surviving the call.
bool Is_variable(std::string_view name) {
    return Label_hooks.Variable_known ? Label_hooks.Variable_known(name) : Lookup_variable(0, name);
}

}  // namespace

void Add_label(std::string_view name) {
    if (Compile.Pass_number >= 2) {
        const std::string quoted = "'" + std::string(name) + "' ";
        if (Is_variable(name)) Report_error(Error_text, "Duplicate LABEL and VARIABLE name found " + quoted);
        else if (Is_assembler_header_name(name))
            Report_error(Error_text, "Label " + quoted + "is a name the " + Settings.Device_name +
                                         " assembler header already defines. Choose another name");
        // A label that pass 1 could not store is refused here, where errors
        // are recorded (pass 3).
        if (name.size() > Label_table_record::Max_label_length)
            Report_error(Error_text, "Label name " + quoted + "is longer than 32 characters");
        else if (static_cast<int64_t>(Compile.Line_index) == Label_table.First_line_past_limit)
            Report_error(Error_text, "Too many labels: " + quoted + "is beyond the limit of 1000");
        return;
    }
    // A name of exactly 32 characters fits; one of 33 is dropped here and reported in a later
    // pass.
    if (name.size() > Label_table_record::Max_label_length) return;
    // Tested before the limit, so a repeated label counts as a duplicate even when the table is
    // full.
    if (Is_label(name)) {
        Label_table.Duplicate_label_lines.push_back(
            Duplicate_label_line{Source.Source_line_number + 1, Source.Current_file_name});
        return;
    }
    // Names and Definition_lines grow together, which lets one position index both. The 1000th
    // label is still stored, the 1001st goes to the past-limit list.
    if (Label_table.Names.size() < Label_table_record::Max_labels) {
        Label_table.Names.emplace_back(name);
        Label_table.Definition_lines.push_back(Compile.Line_index);
        return;
    }
    if (Label_table.First_line_past_limit < 0) Label_table.First_line_past_limit = Compile.Line_index;
    if (!Is_label_past_limit(name)) Label_table.Names_past_limit.emplace_back(name);
}

int64_t Label_definition_line(std::string_view name) {
    if (Compile.Pass_number == 1) return -1;
    const int64_t position = Label_position(name);
    if (position < 0 || static_cast<std::size_t>(position) >= Label_table.Definition_lines.size()) return -1;
    return Label_table.Definition_lines[static_cast<std::size_t>(position)];
}

// The negative answer is -1, which is true as a condition, so callers must compare the result with
// 1.
int Find_label(int report, std::string_view name) {
    if (Compile.Pass_number == 1) return -1;
    // An empty name matches an empty slot of the fixed table while one is left.
    if (name.empty() && Label_table.Names.size() < Label_table_record::Max_labels) return 1;
    if (Is_label(name)) return 1;
    if (report != 1) return -1;
    // A label past the limit: its definition's line says so; the rest of
    // this line is passed over as after a report.
    if (Is_label_past_limit(name)) {
        Source.Current_line.cursor = static_cast<uint32_t>(Source.Current_line.length);
        return -1;
    }
    // A statement word written as a label ("CLS:") is read as its statement,
    // so no label of that name exists: the jump names a keyword.
    const std::string label(name);
    // The most specific explanation wins: keyword, then ASM label, then not found. ASM labels are
    // stored in upper case, hence the conversion before the search.
    if (Is_reserved_word(name)) Report_error(Error_protected_keyword, label);
    else if (std::find(Label_table.Assembler_labels.begin(), Label_table.Assembler_labels.end(), To_upper(name)) !=
             Label_table.Assembler_labels.end())
        Report_error(Error_text, "Label '" + label + "' is a label of an ASM block, which GOTO, GOSUB and BRANCH do "
                                 "not reach. Jump to it with GOTO (" + label + ") or call it with CALL " + label);
    else Report_error(Error_text, "Label '" + label + "' not found");
    return -1;
}

void Note_assembler_label(std::string_view name) {
    const std::string label = To_upper(name);
    if (label.empty() || std::find(Label_table.Assembler_labels.begin(), Label_table.Assembler_labels.end(), label) !=
                             Label_table.Assembler_labels.end())
        return;
    Label_table.Assembler_labels.push_back(label);
}

void Note_assembler_target(std::string_view text) {
    if (text.empty() || text.find('@') != std::string_view::npos) return;
    const char first = text.front();
    // A target starting with a digit is a number, not a name, and is not noted. The loop below
    // likewise drops expressions: TABLE_2 passes, LOOP+1 stops at the plus sign.
    if (!((first >= 'A' && first <= 'Z') || first == '_')) return;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return;
    // In pass 1 the label table is still filling, so a target may be noted here that later proves
    // to be a label; Undefined_assembler_targets sorts those out.
    if (Compile.Pass_number >= 2 && (Is_label(text) || Is_variable(text))) return;
    const Assembler_target target{std::string(text), Source.Source_line_number + 1, Source.Current_file_name};
    // The same source line can come by again in another pass, so an entry with equal name, line
    // and file is not added twice.
    for (const auto& noted : Label_table.Assembler_targets)
        if (noted.Name == target.Name && noted.Line_number == target.Line_number &&
            noted.File_name == target.File_name)
            return;
    Label_table.Assembler_targets.push_back(target);
}

std::vector<Assembler_target> Undefined_assembler_targets(const std::vector<std::string>& assembler_lines) {
    std::vector<std::string> defined;
    for (const auto& line : assembler_lines) {
        // Only text in the first column defines a name; indented lines and comments are skipped.
        // From "loop: nop" the name LOOP is taken, ending at the colon and raised to upper case to
        // match the noted targets.
        if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == ';') continue;
        std::size_t end = 0;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ':') ++end;
        std::string name = line.substr(0, end);
        for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        defined.push_back(std::move(name));
    }
    // The binary search below needs sorted names. The result keeps the order in which the targets
    // were noted.
    std::sort(defined.begin(), defined.end());
    std::vector<Assembler_target> missing;
    for (const auto& target : Label_table.Assembler_targets) {
        if (Is_label(target.Name)) continue;
        if (!std::binary_search(defined.begin(), defined.end(), target.Name)) missing.push_back(target);
    }
    return missing;
}

}  // namespace quarlo
