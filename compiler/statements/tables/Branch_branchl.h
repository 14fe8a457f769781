// BRANCH index, [label, ...] and BRANCHL index, [label, ...]: a computed
// jump to the label at the index; an index past the list continues after
// the statement. BRANCH's table holds plain jumps (its labels on the table's
// code page); BRANCHL's entries carry each label's whole address.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarlo {

void Compile_branch();
void Compile_branchl();

// A BRANCH entry jumps only within reach of its table: on the 12- and
// 14-bit cores a Goto with the table's page bits reaches the table's code
// page alone, on the 16-bit core a Bra reaches 1024 words either way. Where
// the assembler places the labels is known only after it ran, so the output
// pass records each table that is written: its label, the entries that can
// be taken (their position and label) and where the statement stands.
struct Branch_table_record {
    std::string table;
    std::vector<std::pair<int, std::string>> entries;
    int32_t line_number = 0;  // counted from 1
    std::string file_name;
};

struct Branch_tables_state {
    std::vector<Branch_table_record> records;
    void reset() { *this = Branch_tables_state{}; }
};

extern Branch_tables_state Branch_tables;

// A BRANCH label its entry cannot reach: the first of its statement.
struct Branch_reach_fault {
    std::string label;
    int32_t line_number = 0;
    std::string file_name;
};

// The recorded tables' labels out of reach on a core, with the addresses the
// assembler placed (`address` of a name; nothing for a name it did not
// place, whose table or label is then not judged).
std::vector<Branch_reach_fault> Unreachable_branch_labels(
    int core, const std::function<std::optional<uint32_t>(const std::string&)>& address);

// The error text for a label out of BRANCH's reach.
std::string Branch_reach_text(const std::string& label);

}  // namespace quarlo
