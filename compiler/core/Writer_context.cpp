/*
 * Answers the instruction writer's questions about device, settings and symbols from one shared
 * record, so a change to that record shows at the next call. Declared system variables join a set
 * that Writer_variable_known consults beside the address map. The scanning part works on
 * Source.Current_line and moves its cursor.
 */
#include "core/Writer_context.h"

#include "core/Compile_state.h"
#include "core/Text_utils.h"

namespace quarlo {

Label_counters Counters;
Writer_stand_in_record Writer_stand_in;

int32_t Writer_core() { return Writer_stand_in.core; }
int32_t Writer_code_pages() { return Writer_stand_in.code_pages; }
int32_t Writer_actual_banks() { return Writer_stand_in.actual_banks; }
// A bank outside 0..15 gives 0 rather than indexing past the 16 entries.
uint32_t Writer_bank_start(int bank) {
    return bank >= 0 && bank < 16 ? Writer_stand_in.bank_start[static_cast<size_t>(bank)] : 0;
}
uint32_t Writer_bank_end(int bank) {
    return bank >= 0 && bank < 16 ? Writer_stand_in.bank_end[static_cast<size_t>(bank)] : 0;
}
uint32_t Writer_banka_end() { return Writer_stand_in.banka_end; }
uint32_t Writer_program_words() { return Writer_stand_in.program_words; }
// Only capital letters match; 'a' gives false.
bool Writer_port_present(char port) {
    switch (port) {
        case 'A': return Writer_stand_in.port_a;
        case 'B': return Writer_stand_in.port_b;
        case 'C': return Writer_stand_in.port_c;
        default: return false;
    }
}

bool Writer_watchdog() { return Writer_stand_in.watchdog; }
bool Writer_bank_select_switch() { return Writer_stand_in.bank_select_switch; }
bool Writer_file_markers() { return Writer_stand_in.file_markers; }

// 0 also comes back for a name without an address, including one known only as a system variable.
uint32_t Writer_address_of(std::string_view name) {
    auto it = Writer_stand_in.addresses.find(std::string(name));
    return it == Writer_stand_in.addresses.end() ? 0 : it->second;
}
bool Writer_variable_known(std::string_view name) {
    return Writer_stand_in.addresses.count(std::string(name)) != 0 ||
           Writer_stand_in.system_variables.count(std::string(name)) != 0;
}
void Writer_declare_system_variable(std::string_view name) {
    Writer_stand_in.system_variables.insert(std::string(name));
}

static bool Is_statement_end(char c) {
    return c == '\0' || c == '\n' || c == '\r' || c == '\'' || c == ':' || c == ';';
}

std::string Writer_rest_of_statement() {
    auto& line = Source.Current_line;
    while (!line.At_end() && line.Upper_at(line.cursor) == ' ') ++line.cursor;
    std::string rest;
    // Ends are tested on Upper_at but copied from Text_at, which keeps the case: "  PortB , 3  :
    // x" gives "PortB , 3", with the cursor on the colon.
    while (!line.At_end() && !Is_statement_end(line.Upper_at(line.cursor))) {
        rest += line.Text_at(line.cursor);
        ++line.cursor;
    }
    return Trim_right(rest);
}

}  // namespace quarlo
