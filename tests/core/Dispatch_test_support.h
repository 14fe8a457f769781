// Shared set-up of the dispatcher tests: a real device from build/bin's INC,
// a pass number, a statement run through the statement head and the
// dispatcher, and the output and messages it left.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Symbol_test_support.h"
#include "dispatch/Dispatch_table.h"
#include "writer/Flow_writers.h"
#include "statements/flow/Macros.h"
#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_compiler.h"

namespace quarlo::test {

// Devices of the three cores.
inline const char* Device_of_core(int core) {
    return core == 12 ? "12F509" : core == 18 ? "18F452" : "16F877A";
}

// Empties every table, loads the device of the core and sets the pass.
inline void Start_dispatch_test(int core, int pass) {
    Reset_symbol_state();
    Macros.reset();
    Requirement_flags.reset();
    Writer_settings.reset();
    Counters.reset();
    Flow.reset();
    Data_table_state.reset();
    Install_expression_services();
    Load_device(Device_of_core(core), pass);
    Settings.Device_name = Device_of_core(core);
    Compile.Pass_number = pass;
    Reset_settings_for_pass();
    Lists.Output_list.clear();
    Lists.Message_list.clear();
}

// Compiles one statement line as the line compiler does: the statement head
// is read, then the dispatcher runs.
inline void Run_statement(const std::string& text) {
    Set_line(text);
    Scan_statement_head(0);
    Dispatch_statement();
}

// The output lines joined with "\n".
inline std::string Statement_output_text() {
    std::string text;
    for (std::size_t i = 0; i < Lists.Output_list.size(); ++i) {
        if (i > 0) text += "\n";
        text += Lists.Output_list[i];
    }
    return text;
}

inline std::vector<std::string> Statement_output_lines() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < Lists.Output_list.size(); ++i) lines.push_back(Lists.Output_list[i]);
    return lines;
}

// The statement in pass 3 (errors) and then in pass 4 (output and
// warnings); returns the pass-3 messages, leaves the pass-4 output.
inline std::string Messages_of_passes_3_and_4(int core, const std::string& text,
                                              const std::vector<std::string>& before = {}) {
    // Labels ("NAME:") are gathered in pass 1.
    Start_dispatch_test(core, 1);
    for (const auto& line : before)
        if (!line.empty() && line.back() == ':') Add_label(line.substr(0, line.size() - 1));
    const Label_table_record labels = Label_table;
    Start_dispatch_test(core, 3);
    Label_table = labels;
    for (const auto& line : before) Run_statement(line);
    Lists.Message_list.clear();
    Run_statement(text);
    std::string errors = Messages_text();
    Start_dispatch_test(core, 4);
    Label_table = labels;
    for (const auto& line : before) Run_statement(line);
    Lists.Output_list.clear();
    Lists.Message_list.clear();
    Run_statement(text);
    return errors;
}

}  // namespace quarlo::test
