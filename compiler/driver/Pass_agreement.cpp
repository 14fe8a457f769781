#include "driver/Pass_agreement.h"

#include <optional>
#include <unordered_set>
#include <vector>

#include "source/Compile_state.h"
#include "source/Text_list.h"
#include "symbols/Operand_classification.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_arranger.h"
#include "symbols/Variable_table.h"

namespace quarlo {

Pass_agreement_state Pass_agreement;

namespace {

using Address_map = std::unordered_map<std::string, int32_t>;

// A name with two addresses.
struct Moved_name {
    std::string name;
    int32_t in_table = 0;
    int32_t in_other = 0;
};

// The first name of the table (in table order) that has another address in
// `other` than in the table (the first entry of a name gives its address).
std::optional<Moved_name> First_moved(const Address_map& other) {
    const Address_map own = Addresses_of_table(Symbols.Variable_table);
    for (const auto& entry : Symbols.Variable_table) {
        const auto found = other.find(entry.name);
        const int32_t address = own.at(entry.name);
        if (found != other.end() && found->second != address) return Moved_name{entry.name, address, found->second};
    }
    return std::nullopt;
}

// One internal error for the compile (the first fault found). A program
// refused for its own errors writes no output, and a statement that pass 3
// stopped at an error may go on otherwise in pass 4: no fault is reported
// then.
void Report_fault(const std::string& text) {
    if (Pass_agreement.Fault_reported || Compile.Error_count > 0) return;
    Pass_agreement.Fault_reported = true;
    Compile.Error_count += 1;
    Lists.Message_list.append("\t" + text);
}

// The addresses the arrangement gives the variables pass 3 is foreseen to
// declare: those of its set-up (the table as it stands), then the others of
// pass 2's table but its system variables and a handler's save bytes, then
// the system names pass 2's statements asked for (the save bytes among
// them), in the order asked (the 12-bit core keeps the system variables in
// declaration order, the 16-bit core a handler's save bytes), each of the
// declaration kind pass 2 gave it.
Address_map Foreseen_addresses(const std::vector<Variable_entry>& pass_2_table) {
    std::vector<Variable_entry> set_up = Symbols.Variable_table;
    std::vector<Variable_entry>& table = Symbols.Variable_table;
    std::unordered_set<std::string> names;
    for (const auto& entry : table) names.insert(entry.name);
    std::unordered_map<std::string, uint8_t> asked_kind;
    for (const auto& entry : pass_2_table) {
        if (entry.declaration_kind == Decl_system || entry.declaration_kind == Decl_handler_save) {
            asked_kind.emplace(entry.name, entry.declaration_kind);
            continue;
        }
        if (names.insert(entry.name).second) table.push_back(entry);
    }
    for (const std::string& name : System_names_asked.Names) {
        if (!names.insert(name).second) continue;
        Variable_entry entry;
        entry.name = name;
        entry.base_name = name;
        entry.kind = Kind_byte;
        const auto kind = asked_kind.find(name);
        entry.declaration_kind = kind != asked_kind.end() ? kind->second : static_cast<uint8_t>(Decl_system);
        table.push_back(std::move(entry));
    }
    Symbols.Variable_names.clear();
    Address_map foreseen = Arranged_addresses_of_table();
    table = std::move(set_up);
    Symbols.Variable_names.clear();
    return foreseen;
}

}  // namespace

void Run_checking_pass(const std::function<void()>& set_up, const std::function<void()>& compile) {
    Pass_agreement.reset();
    const std::vector<Variable_entry> pass_2_table = std::move(Symbols.Variable_table);
    Symbols.Arranged_addresses.clear();
    Symbols.Kept_system_entries.clear();
    const Text_list messages = Lists.Message_list;
    for (;;) {
        Pass_agreement.Quiet_run = Pass_agreement.Pass_3_runs > 0;
        ++Pass_agreement.Pass_3_runs;
        set_up();
        if (Pass_agreement.Pass_3_runs == 1) {
            Symbols.Arranged_addresses = Foreseen_addresses(pass_2_table);
            Take_arranged_addresses();
        }
        compile();
        if (Compile.Cancel_flag != 0 || Pass_agreement.Pass_3_runs >= Pass_agreement_state::Max_pass_3_runs) break;
        // Variables past the RAM refuse the program whatever the addresses:
        // its statements were cut where a variable found no byte, so they
        // cannot declare what pass 2 foresaw, and another run changes nothing.
        // So do errors of the program: a statement that stops at one (a name
        // not defined, a syntax error) leaves undeclared the work bytes pass
        // 2, which reports nothing and goes on, asked for; no error depends on
        // where a variable lies, and the program writes no output.
        if (Compile.Variables_overflow_flag != 0 || Compile.Error_count > 0) break;
        auto arranged = Arranged_addresses_of_table();
        if (!First_moved(arranged)) break;
        // A name pass 2 did not foresee, or a statement that chose other code
        // on these addresses. The first run's addresses were foreseen, not
        // arranged, so its bytes are not kept; from the second run on the
        // work bytes of both choices stay, so the runs settle.
        if (Pass_agreement.Pass_3_runs > 1) Keep_system_entries_of_table();
        Symbols.Arranged_addresses = std::move(arranged);
        Lists.Message_list = messages;
    }
    Pass_agreement.Quiet_run = false;
    System_names_asked.reset();
    // The tests' rule: said even after the program's own errors, so that a
    // compile meant to fail is held to it too.
    if (Pass_agreement_state::One_run_only && Pass_agreement.Pass_3_runs > 1) {
        Compile.Error_count += 1;
        Lists.Message_list.append("\t" + Pass_3_reruns_text(Pass_agreement.Pass_3_runs));
    }
}

std::unordered_map<std::string, int32_t> Checked_addresses() { return Addresses_of_table(Symbols.Variable_table); }

void Check_output_arrangement(const std::unordered_map<std::string, int32_t>& checked) {
    if (const auto moved = First_moved(checked))
        Report_fault(Moved_in_output_text(moved->name, moved->in_other, moved->in_table));
}

void Check_output_declarations(std::size_t entries) {
    if (Symbols.Variable_table.size() > entries)
        Report_fault(First_declared_in_output_text(Symbols.Variable_table[entries].name));
}

std::string First_declared_in_output_text(const std::string& name) {
    return std::string(Internal_error_head) + "variable '" + Shown_name(name) +
           "' is first declared in the output pass, so it has no RAM of its own. Please report this program.";
}

std::string Pass_3_reruns_text(int32_t runs) {
    return std::string(Internal_error_head) + "pass 3 ran " + std::to_string(runs) +
           " times: a statement asked where a variable lies before it declared the work bytes of every road it may "
           "take, or pass 2 did not foresee a name pass 3 declared. Please report this program.";
}

std::string Moved_in_output_text(const std::string& name, int32_t checked, int32_t output) {
    return std::string(Internal_error_head) + "variable '" + Shown_name(name) + "' lies at address " + std::to_string(output) +
           " in the output pass but at " + std::to_string(checked) +
           " in the pass that checked the program. Please report this program.";
}

}  // namespace quarlo
