// Shared set-up of the symbol tests: a device loaded from build/bin's INC,
// the symbol tables emptied, a current line to scan, and a small pass runner
// that declares a program's variables as the driver's passes 2 to 4 do.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/Device_override.h"
#include "source/Compile_state.h"
#include "dispatch/Declaration_statements.h"
#include "symbols/Device_file.h"
#include "symbols/Hardware_registers.h"
#include "source/Keyword_table.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "driver/Pass_loop.h"
#include "driver/Pass_settings.h"
#include "source/Scanner.h"
#include "symbols/Symbol_services.h"
#include "symbols/System_variables.h"
#include "source/Text_utils.h"
#include "symbols/Variable_arranger.h"
#include "symbols/Variable_equates.h"
#include "symbols/Variable_table.h"
#include "support/Device_part.h"
#include "support/Test_support.h"

namespace quarlo::test {

// Empties every table the symbol code touches.
inline void Reset_symbol_state() {
    Compile.reset();
    Source.reset();
    Lists.reset();
    Scanner.reset();
    Symbols.reset();
    Symbol_hooks.reset();
    Settings.reset();
    test::Device_table_for_test().reset();
    Label_table.reset();
    Line_compiler.reset();
    Compile.Source_name = "/tmp/prog.bas";
    Source.Current_file_name = "prog.bas";
}

// Makes text the current line, cursor at its start.
inline void Set_line(const std::string& text) {
    Source.Current_line.text = text;
    Source.Current_line.upper = To_upper(text);
    Source.Current_line.length = static_cast<int32_t>(text.size());
    Source.Current_line.cursor = 0;
    Compile.Line_error_flag = 0;
}

// Loads a device and declares its registers for a pass.
inline void Load_device(const std::string& name, int pass = 3) {
    Use_build_inc();
    Settings.Device_name = name;
    Compile.Pass_number = pass;
    ASSERT_TRUE(Load_device_layout(name));
    Compile.Device_known_flag = 1;
    Declare_hardware_registers();
}

// Compiles one declaration line: DIM ..., SYMBOL ..., or NAME VAR/CON ....
inline void Compile_declaration(const std::string& text) {
    Set_line(text);
    Get_token();
    const std::string first = Source.Token_buffer;
    if (first == "DIM") return Compile_dim();
    if (first == "SYMBOL") return Compile_symbol();
    const uint32_t before = Source.Current_line.cursor;
    Peek_token();
    const std::string word = Source.Token_buffer;
    Source.Current_line.cursor = before;
    Compile_var_con(first, word);
}

// A fresh table on a 16F877A in pass 3, allocating from bank 0's first
// general-purpose byte (32), with the given declarations compiled and their
// messages cleared.
inline void Start_with_declarations(std::initializer_list<const char*> lines) {
    Reset_symbol_state();
    Load_device("16F877A", 3);
    Symbols.Allocation_pointer = 32;
    for (const char* line : lines) Compile_declaration(line);
    Lists.Message_list.clear();
}

// Runs a program of declaration lines through passes 2, 3 and 4 as the
// driver does (device, registers, system variables, arrangement, then the
// lines), writes the equates in pass 4 and returns the pass-4 arrangement's
// result.
inline bool Run_declaration_passes(const std::string& device, const std::vector<std::string>& lines,
                                   const std::vector<std::string>& system_names = {}) {
    Use_build_inc();
    Settings.Device_name = device;
    bool fits = true;
    for (int pass = 2; pass <= 4; ++pass) {
        Compile.Pass_number = pass;
        Symbols.Reset_pass();
        Lists.Output_list.clear();
        if (pass == 2) {
            Load_device_layout(device);
            Compile.Device_known_flag = 1;
            Declare_hardware_registers();
            Allocate_all_system_variables();
            Arrange_variables();
        } else if (pass == 3) {
            Compile.Variables_overflow_flag = 0;
            Declare_hardware_registers();
            Allocate_system_variables();
            Arrange_variables();
        } else {
            fits = Arrange_variables();
            Write_variable_equates();
        }
        for (const auto& line : lines) Compile_declaration(line);
        for (const auto& name : system_names) Declare_system_variable(name);
    }
    return fits;
}

// The table entry of a name; fails the test when it is missing.
inline const Variable_entry& Entry(const std::string& name) {
    static const Variable_entry none;
    const int32_t index = Find_variable_entry(name);
    EXPECT_GE(index, 0) << "no entry " << name;
    return index >= 0 ? Symbols.Variable_table[static_cast<size_t>(index)] : none;
}

inline std::string Messages_text() {
    std::string text;
    for (const auto& line : Lists.Message_list.lines()) text += line + "\n";
    return text;
}

}  // namespace quarlo::test
