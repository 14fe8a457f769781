/*
 * Collects label names in pass 1 and answers lookups in later passes, so a statement may name a
 * label defined further down. Add_label stores names only while Pass_number is below 2; afterwards
 * it just reports clashes and labels that did not fit. Find_label relies on the table being
 * complete by then.
 */
#include "core/Labels.h"

#include <algorithm>
#include <string>

#include "core/Compile_state.h"
#include "core/Messages.h"
#include "core/Operand_classification.h"

namespace quarlo {

Label_table_record Label_table;
Label_services Label_hooks;

namespace {

bool Is_label(std::string_view name) {
    // Find returns a position, and position 0 is a hit, hence the test for >= 0.
    return Label_table.Name_positions.Find(
               Label_table.Names, [](const std::string& entry) -> const std::string& { return entry; }, name) >= 0;
}

bool Is_variable(std::string_view name) {
    // An installed hook decides alone; Lookup_variable is asked only while the hook is empty.
    return Label_hooks.Variable_known ? Label_hooks.Variable_known(name) : Lookup_variable(0, name);
}

}  // namespace

void Add_label(std::string_view name) {
    if (Compile.Pass_number >= 2) {
        const std::string quoted = "'" + std::string(name) + "' ";
        if (Is_variable(name)) Report_error(Error_text, "Duplicate LABEL and VARIABLE name found " + quoted);
        // A label that pass 1 could not store is refused here, where errors
        // are recorded (pass 3).
        if (name.size() > Label_table_record::Max_label_length)
            Report_error(Error_text, "Label name " + quoted + "is longer than 32 characters");
        else if (Label_table.Names.size() >= Label_table_record::Max_labels && !Is_label(name))
            Report_error(Error_text, "Too many labels: " + quoted + "is beyond the limit of 1000");
        return;
    }
    // Dropped without a message here, since the later passes report it. A name of exactly the
    // maximum length still fits.
    if (name.size() > Label_table_record::Max_label_length) return;
    if (Is_label(name)) {
        // The name stays in the table once; only the place of the repeat is recorded.
        Label_table.Duplicate_label_lines.push_back(
            Duplicate_label_line{Source.Source_line_number + 1, Source.Current_file_name});
        return;
    }
    if (Label_table.Names.size() < Label_table_record::Max_labels) Label_table.Names.emplace_back(name);
}

int Find_label(int report, std::string_view name) {
    // The table is still growing in pass 1, so even a stored label answers -1 and no error is
    // raised.
    if (Compile.Pass_number == 1) return -1;
    // An empty name matches an empty slot of the fixed table while one is left.
    if (name.empty() && Label_table.Names.size() < Label_table_record::Max_labels) return 1;
    if (Is_label(name)) return 1;
    if (report == 1) Report_error(Error_text, "Label '" + std::string(name) + "' not found");
    return -1;
}

}  // namespace quarlo
