// Shared set-up of the expression tests: a device of each core from the
// writer tests, a symbol table with chosen kinds and addresses, a current
// line, and the message and output text of a run.
#pragma once

#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "symbols/Symbol_services.h"
#include "source/Text_utils.h"
#include "symbols/Variable_table.h"
#include "core/Writer_test_support.h"
#include "expressions/Expression_state.h"
#include "expressions/Operator_dispatch.h"

namespace quarlo::test {

// Fresh compiler state for a device, in the given pass (3 records errors,
// 4 keeps assembler text and warnings).
inline void Start_expressions(Writer_device device, int pass) {
    Start_writer(device);
    Add_core_registers();
    Compile.Pass_number = pass;
    Expressions.reset();
    Label_table.reset();
    Symbol_hooks.reset();
    Source.Current_file_name = "prog.bas";
}

// A variable of an Operand_kind at an address (bit: the bit of a BIT entry,
// base: the register the assembler text names, when not the name itself).
inline void Add_variable(const std::string& name, int32_t kind, int32_t address, int bit = 0,
                         const std::string& base = "") {
    Variable_entry entry;
    entry.name = name;
    entry.base_name = base.empty() ? name : base;
    entry.address = address;
    entry.kind = static_cast<uint8_t>(kind);
    entry.bit_number = static_cast<uint16_t>(bit);
    entry.declaration_kind = Decl_user;
    Symbols.Variable_table.push_back(entry);
}

// A named constant: its base name is its value text.
inline void Add_constant(const std::string& name, const std::string& value, int32_t kind = Kind_constant) {
    Variable_entry entry;
    entry.name = name;
    entry.base_name = value;
    entry.address = kind == Kind_constant ? std::stoi(value) : 0;
    entry.kind = static_cast<uint8_t>(kind);
    entry.declaration_kind = Decl_constant;
    Symbols.Variable_table.push_back(entry);
}

// Makes text the current line, cursor at its start, no error yet.
inline void Set_expression_line(const std::string& text, uint32_t cursor = 0) {
    Source.Current_line.text = text;
    Source.Current_line.upper = To_upper(text);
    Source.Current_line.length = static_cast<int32_t>(text.size());
    Source.Current_line.cursor = cursor;
    Compile.Line_error_flag = 0;
    Lists.Message_list.clear();
}

// The text of the first message recorded, without its line prefix; "" when none.
inline std::string First_message() {
    if (Lists.Message_list.size() == 0) return "";
    const std::string& line = Lists.Message_list.lines().front();
    const auto start = line.find("*** ");
    const auto end = line.rfind("! ***");
    if (start == std::string::npos || end == std::string::npos) return line;
    return line.substr(start + 4, end - start - 4);
}

}  // namespace quarlo::test
