#include "statements/flow/Macros.h"

#include <algorithm>
#include <vector>

#include "statements/flow/Block_bodies.h"
#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "source/Instruction_trace.h"
#include "writer/Flow_writers.h"
#include "writer/Handler_context.h"
#include "source/Keyword_table.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/Symbol_services.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_parser.h"
#include "expressions/Unary_generators.h"
#include "writer/Writer_context.h"

namespace quarlo {

Macro_state Macros;

namespace {

// The line that calls a macro: after it the page bits are what the body
// left them, which may be another page's (a call inside it). The
// configuration lines of the body are written here: the watchdog record
// takes what they leave.
void Emit_invocation(const std::string& name, const std::string& line) {
    Record_macro_watchdog(name, Macros.Open_macro);
    Emit_line(line);
    Instruction_trace.Page_bits_moved = true;
}

// Argument type codes of the "Variable PRM_n=" lines.
enum Parameter_type_codes : int {
    Param_byte = 0,
    Param_word = 1,
    Param_bit = 2,
    Param_label = 3,
    Param_dword = 4,
    Param_float = 5,
    Param_num8 = 8,
    Param_num16 = 16,
    Param_num32 = 32,
    Param_byte_array = 20,
    Param_word_array = 21,
    Param_byte_array_ptr = 22,
    Param_word_array_ptr = 23,
};

bool Is_refused_macro(std::string_view name) {
    const auto& refused = Macros.Names_refused;
    return std::find(refused.begin(), refused.end(), name) != refused.end();
}

int Slot_of(std::string_view name) {
    const auto& table = Macros.Macro_table;
    auto it = std::find(table.begin(), table.end(), name);
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

// Where pass 1 met the MACRO line of the macro in the slot (nullptr when
// the slot has none recorded).
Macro_state::Header_place* Header_place_of(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= Macros.Header_places.size()) return nullptr;
    return &Macros.Header_places[static_cast<std::size_t>(slot)];
}

// "line 12 in prog.bas".
std::string Place_text(const Macro_state::Header_place& place) {
    return "line " + std::to_string(place.line) + " in " + place.file;
}

// The name of free parameter field n (1..15) of a header: the assembler
// refuses "." there, and a name with "@" cannot clash with a BASIC name.
std::string Free_field_name(int n) { return "M@P" + std::to_string(n); }

// A character as an assembler character literal.
std::string Char_literal(char c) {
    if (c == '\'') return "'\\''";
    if (c == '\\') return "'\\\\'";
    return std::string("'") + c + "'";
}

void Compile_macro_header(std::string_view name) {
    auto& line = Source.Current_line;
    Get_token();  // MACRO
    std::vector<std::string> parameters;
    const uint32_t remembered = line.cursor;
    Scanner.Argument_count = 0;
    Settings.File_markers_flag = 0;
    for (;;) {
        Get_token();
        if (!Source.Token_buffer.empty()) parameters.push_back(Source.Token_buffer);
        if (Peek_char() == '\\') {
            line.cursor += 1;
            Get_token();
            const std::string type = Source.Token_buffer;
            uint8_t code = 255;
            if (type == "BYTE") code = 0;
            else if (type == "WORD") code = 1;
            else if (type == "DWORD") code = 4;
            else if (type == "FLOAT") code = 22;
            else Report_warning(Warning_text, "Unrecognised MACRO return type. BYTE, WORD, or DWORD only");
            const int slot = Slot_of(name);
            if (slot >= 0) Macros.Macro_return_types[static_cast<std::size_t>(slot)] = code;
            break;
        }
        const bool comma = Peek_char() == ',';
        Next_argument();
        if (!comma || line.At_end()) break;
    }
    if (Check_end_of_statement() != 0) return;
    line.cursor = remembered;
    if (parameters.size() > static_cast<std::size_t>(Macro_state::Max_parameters)) {
        Report_error(Error_text, "Macro parameter limit of 15 exceeded");
        return;
    }
    std::string header = std::string(name) + "\tMacro ";
    for (int field = 1; field <= Macro_state::Max_parameters; ++field) {
        if (field > 1) header += ",";
        header += static_cast<std::size_t>(field) <= parameters.size() ? parameters[static_cast<std::size_t>(field - 1)]
                                                                        : Free_field_name(field);
    }
    Macros.Open_macro = std::string(name);
    Macros.Open_macro_line = Source.Source_line_number + 1;
    Macros.Open_macro_file = Source.Current_file_name;
    Macros.Open_macro_block_depth = Block_nesting.Depth;
    // The body is compiled for bank 0 and is entered in bank 0 at every call.
    Reset_bank();
    // What the body reaches counts where the macro is invoked.
    Open_macro_body(name);
    Emit_line(header);
    Emit_line("\tLocal FLOAT=5,DWORD=4,WORD=1,BYTE=0,BIT=2,BYTE_ARRAY=20,WORD_ARRAY=21");
    Emit_line("\tLocal BYTE_ARRAY_PTR=22,WORD_ARRAY_PTR=23");
    Emit_line("\tLocal LABEL=3,NUM8=8,NUM16=16,NUM32=32");
    Counters.Labels_local_to_macro = true;
    // The page bits at a call are the calling code's: not known here.
    Instruction_trace.Page_bits_moved = true;
    // The header line has been read in full.
    line.cursor = static_cast<uint32_t>(line.length);
}

// The value of a constant argument after its "-" or "~", and its type by
// size.
void Constant_argument(uint32_t v, char sign, std::string& text, int& type) {
    uint32_t r = v;
    if (sign == '-') r = v <= 255 ? (256 - v) % 256 : v <= 65535 ? 65536 - v : 0u - v;
    else if (sign == '~') r = v <= 255 ? 255 - v : v <= 65535 ? 65535 - v : ~v;
    type = r <= 255 ? Param_num8 : r <= 65535 ? Param_num16 : Param_num32;
    text = std::to_string(r);
}

// One argument of a call: its fields in the invocation and their type
// codes (a BIT fills two fields, a string one per character, an argument
// that gave nothing one empty field without a type).
struct Macro_argument {
    std::vector<std::string> fields;
    std::vector<int> types;
};

// The macros a call of `from` expands: `from` itself and the macros its
// body calls, directly or through other macros (as far as the pass knows).
std::set<std::string> Expanded_macros(const std::string& from) {
    std::set<std::string> seen;
    std::vector<std::string> open = {from};
    while (!open.empty()) {
        const std::string name = open.back();
        open.pop_back();
        if (!seen.insert(name).second) continue;
        if (auto calls = Macros.Calls.find(name); calls != Macros.Calls.end())
            open.insert(open.end(), calls->second.begin(), calls->second.end());
    }
    return seen;
}

// True when the body of `from` calls `to`, directly or through other macros.
bool Macro_reaches(const std::string& from, const std::string& to) { return Expanded_macros(from).contains(to); }

// A call outside any body expands the macro here: its MACRO line, and those
// of the macros its body calls (at any depth), must stand above the call.
// False (with the error) when one stands below.
bool Check_headers_above_call(const std::string& called) {
    if (!Macros.Open_macro.empty()) return true;
    const auto below = [](const std::string& name) {
        const Macro_state::Header_place* place = Header_place_of(Slot_of(name));
        return place != nullptr && place->index > Compile.Line_index ? place : nullptr;
    };
    if (const auto* place = below(called)) {
        Report_error(Error_text, "Macro '" + called + "' is called above its MACRO line (" + Place_text(*place) +
                                     "). Declare a macro above its calls");
        return false;
    }
    for (const std::string& name : Expanded_macros(called)) {
        if (const auto* place = below(name)) {
            Report_error(Error_text, "Macro '" + called + "' calls '" + name + "', whose MACRO line (" +
                                         Place_text(*place) + ") stands below this call. Declare a macro above "
                                                              "its calls");
            return false;
        }
    }
    return true;
}

// A call inside the body of the open macro; false (with the error) when the
// call would make the macro expand itself.
bool Check_macro_cycle(const std::string& called) {
    const std::string& caller = Macros.Open_macro;
    if (caller.empty()) return true;
    Macros.Calls[caller].insert(called);
    if (!Macro_reaches(called, caller)) return true;
    Report_error(Error_text, called == caller ? "Macro '" + caller + "' calls itself. A macro cannot be recursive"
                                              : "Macro '" + caller + "' calls itself through '" + called +
                                                    "'. A macro cannot be recursive");
    return false;
}

// After the invocation of a macro whose body ends in CONTEXT RESTORE: the
// handler's return; inside another body, that body ends there in turn.
void Give_back_after_invocation(const std::string& name) {
    if (!Macros.Restoring.contains(name)) return;
    if (!Macros.Open_macro.empty()) {
        Note_context_restore_in_body();
        return;
    }
    if (Compile.Hardware_interrupt_flag != 0) Emit_interrupt_return();
}

}  // namespace

bool Note_context_restore_in_body() {
    if (Macros.Open_macro.empty()) return false;
    Reset_bank();
    Macros.Restoring[Macros.Open_macro] = Instruction_trace.Instruction_lines;
    return true;
}

void End_macro_body() {
    if (const auto restoring = Macros.Restoring.find(Macros.Open_macro);
        restoring != Macros.Restoring.end() && Instruction_trace.Instruction_lines > restoring->second)
        Report_error(Error_text, "CONTEXT RESTORE must end the body of macro '" + Macros.Open_macro +
                                     "': the handler's return is written where the macro is invoked, after its "
                                     "body. Move the code after it out of the macro");
    Macros.Open_macro.clear();
    Close_macro_body();
    Counters.Labels_local_to_macro = false;
}

bool Check_exitm_place() {
    if (Macros.Open_macro.empty() || Block_nesting.Depth <= Macros.Open_macro_block_depth) return true;
    // The statements after it on the line are still read: the NEXT of
    // "FOR ... : EXITM : NEXT" closes its block.
    const uint32_t after = Source.Current_line.cursor;
    Report_error(Error_text, "EXITM inside a FOR, IF, WHILE or REPEAT block of macro '" + Macros.Open_macro +
                                 "': EXITM ends the expansion where the assembler meets it, not when the program "
                                 "runs. Jump to a label at the end of the body instead");
    Source.Current_line.cursor = after;
    return false;
}

void Begin_macro_pass() {
    Macros.Open_macro.clear();
    Counters.Labels_local_to_macro = false;
    Macros.Calls.clear();
    Macros.Restoring.clear();
}

void Report_unclosed_macro() {
    if (Macros.Open_macro.empty()) return;
    Compile.Error_count += 1;
    Lists.Message_list.append("Error at Line [" + std::to_string(Macros.Open_macro_line) + "]\tIn file [" +
                              Macros.Open_macro_file + "]\t\t*** Macro '" + Macros.Open_macro +
                              "' has no ENDM! ***");
    Macros.Open_macro.clear();
}

void Add_macro(std::string_view name, bool conditional) {
    if (Compile.Pass_number >= 2) {
        const std::string quoted = "'" + std::string(name) + "' ";
        if (Lookup_variable(0, name)) Report_error(Error_text, "Duplicate MACRO and VARIABLE name found " + quoted);
        // A macro that pass 1 could not store is refused where errors are
        // recorded.
        const int slot = Slot_of(name);
        Macro_state::Header_place* first = Header_place_of(slot);
        if (name.size() > Macro_state::Max_macro_name_length)
            Report_error(Error_text, "Macro name " + quoted + "is longer than 32 characters");
        else if (slot < 0) {
            if (static_cast<int64_t>(Compile.Line_index) == Macros.First_line_past_limit)
                Report_error(Error_text, "Too many macros: " + quoted + "is beyond the limit of 200");
        } else if (first != nullptr && first->index == Compile.Line_index)
            first->conditional = conditional;
        else if (first != nullptr && !first->conditional && !conditional)
            Report_error(Error_text, "Macro '" + std::string(name) + "' is declared twice: its first MACRO line is " +
                                         Place_text(*first));
        return;
    }
    if (Slot_of(name) >= 0 || Is_refused_macro(name)) return;
    const bool too_long = name.size() > Macro_state::Max_macro_name_length;
    if (too_long || Macros.Macro_table.size() >= Macro_state::Max_macros) {
        if (!too_long && Macros.First_line_past_limit < 0) Macros.First_line_past_limit = Compile.Line_index;
        Macros.Names_refused.emplace_back(name);
        return;
    }
    Macros.Macro_table.emplace_back(name);
    Macros.Macro_return_types.push_back(255);
    Macros.Header_places.push_back(
        {Compile.Line_index, Source.Source_line_number + 1, Source.Current_file_name, conditional});
}

int Find_macro(int report, std::string_view name) {
    Macros.Last_macro_return_type = 1;
    if (Compile.Pass_number == 1 || name.empty()) return 0;
    const int slot = Slot_of(name);
    if (slot >= 0) {
        Macros.Last_macro_return_type = Macros.Macro_return_types[static_cast<std::size_t>(slot)];
        return 1;
    }
    // Its MACRO line was refused: the call is read as a macro's, and passed
    // over there.
    if (Is_refused_macro(name)) return 1;
    if (report == 1) Report_error(Error_text, "Macro '" + std::string(name) + "' not found");
    return 0;
}

uint8_t Last_macro_return_type() { return Macros.Last_macro_return_type; }

void Compile_macro_statement(std::string_view name) { Compile_macro_call(0, name, 0, "", 0); }

void Compile_macro_call(uint8_t delivers, std::string_view name_view, int32_t destination_kind,
                        std::string_view destination, int32_t destination_bit) {
    const std::string name(name_view);
    auto& line = Source.Current_line;
    // A name whose MACRO line was refused: that line is the one error, its
    // header and calls are passed over.
    if (Is_refused_macro(name)) {
        line.cursor = static_cast<uint32_t>(line.length);
        return;
    }
    Peek_token();
    if (Source.Token_buffer == "MACRO") {
        Compile_macro_header(name);
        return;
    }

    if (!Check_macro_cycle(name) || !Check_headers_above_call(name)) return;
    const int32_t remembered_kind = Symbols.Current_operand.kind;
    Emit_line_label();
    const bool params = Settings.Macro_params_flag != 0;

    std::string return_line;
    if (delivers != 0) {
        const std::string var = ",RETURN_VAR=" + std::string(destination);
        const std::string tail = "," + name + "_RETURN=1";
        switch (destination_kind) {
            case Kind_byte:
            case Kind_byte_array: return_line = "Variable RETURN_TYPE=0" + var + tail; break;
            case Kind_word:
            case Kind_word_array: return_line = "Variable RETURN_TYPE=1" + var + tail; break;
            case Kind_dword: return_line = "Variable RETURN_TYPE=4" + var + tail; break;
            case Kind_float: return_line = "Variable RETURN_TYPE=5" + var + tail; break;
            case Kind_bit:
                return_line = "Variable RETURN_TYPE=2" + var +
                              ",RETURN_BITNUM=" + std::to_string(static_cast<uint32_t>(destination_bit)) + tail;
                break;
            default: break;
        }
    } else {
        return_line = "Variable " + name + "_RETURN=0";
    }

    // A call without arguments.
    const char first = Peek_char();
    if (first != '-' && first != '~') {
        Peek_token();
        if (Source.Token_buffer.empty() || Keyword_code(Source.Token_buffer) >= 0) {
            return_line += ",PRM_COUNT=0";
            Reset_bank();
            if (params) Emit_line(return_line);
            const std::string invocation = "\t" + name + "  .,.,.,.,.,.,.,.,.,.,.,.,.,.,.";
            Note_macro_invocation(name, invocation);
            Emit_invocation(name, invocation);
            if (params) Emit_line(return_line);
            Give_back_after_invocation(name);
            Symbols.Current_operand.kind = remembered_kind;
            return;
        }
    }

    const int32_t remembered_depth = Symbols.Temp_depth;
    std::vector<Macro_argument> arguments;
    auto skip_bracket = [&line] {
        const char c = Peek_char();
        if (c == '[' || c == ']') line.cursor += 1;
    };
    for (;;) {
        skip_bracket();
        Peek_char();
        const uint32_t start = line.cursor;
        Macro_argument argument;

        // A whole array: its address.
        Get_token_dot();
        const std::string ahead = Source.Token_buffer;
        bool done = false;
        if (!ahead.empty() && Lookup_variable(0, Prefix_short_name(ahead)) && Peek_char() != '[') {
            const auto& op = Symbols.Current_operand;
            const bool is_head = op.bit_number > 0;
            if (is_head && op.kind == Kind_byte_array) {
                argument = {{op.assembler_name}, {Param_byte_array_ptr}};
                done = true;
            } else if (is_head && op.kind == Kind_word_array) {
                argument = {{op.assembler_name}, {Param_word_array_ptr}};
                done = true;
            }
        }
        if (!done) {
            line.cursor = start;
            // A quoted text of one character is a constant the expression
            // reader takes ("A" + 1); a longer one is no expression.
            const bool text = Peek_char() == '"' && !(line.Text_at(line.cursor + 1) != '"' &&
                                                      line.Text_at(line.cursor + 2) == '"');
            if (!text && Symbol_prescan_expression() > 1) {
                const std::string temp = New_temp_variable(Kind_word);
                Symbol_compile_expression_into(Kind_word, temp, 0);
                argument = {{temp}, {Param_word}};
            } else if (Peek_char() == '"') {
                // Each character of a string is one NUM8 argument, taken as
                // written: between the quotes a comma, colon, ';' or '\'' is
                // a character like any other.
                line.cursor += 1;
                bool closed = false;
                argument = {};
                while (!line.At_end()) {
                    const char c = line.Text_at(line.cursor);
                    line.cursor += 1;
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    argument.fields.push_back(Char_literal(c));
                    argument.types.push_back(Param_num8);
                }
                if (!closed) Report_error(Error_text, "End Quote Expected");
            } else {
                char sign = 0;
                const char c = Peek_char();
                if (c == '-' || c == '~') {
                    sign = c;
                    line.cursor += 1;
                }
                const uint32_t word_start = line.cursor;
                Get_token_dot();
                const std::string word = Source.Token_buffer;
                if (!word.empty() && Find_label(0, word) == 1) {
                    argument = {{word}, {Param_label}};
                } else {
                    const std::string prefixed = Prefix_short_name(word);
                    Classify_operand(1, prefixed);
                    const Operand_record op = Symbols.Current_operand;
                    switch (op.kind) {
                        case Kind_bit:
                            argument = {{op.assembler_name, std::to_string(op.bit_number)}, {Param_byte, Param_bit}};
                            break;
                        case Kind_byte_array: {
                            const std::string temp = New_temp_variable(Kind_byte);
                            line.cursor = word_start;
                            if (Factor_hooks.Load_byte_array_element)
                                Factor_hooks.Load_byte_array_element(Kind_byte, temp, 0);
                            else
                                Report_error(Error_text, "BYTE array elements as macro arguments are not supported yet");
                            if (line.cursor > 0) line.cursor -= 1;
                            argument = {{temp}, {Param_byte_array}};
                            break;
                        }
                        case Kind_constant: {
                            std::string text;
                            int type = Param_num8;
                            Constant_argument(static_cast<uint32_t>(op.address), sign, text, type);
                            argument = {{text}, {type}};
                            break;
                        }
                        case Kind_float_constant:
                            Report_error(Error_text, "Floating point constant values not supported in macros");
                            break;
                        case Kind_byte:
                            if (sign != 0) {
                                const std::string temp = New_temp_variable(Kind_byte);
                                if (sign == '-') Negate_BTBT(op.assembler_name, temp);
                                else Complement_BTBT(op.assembler_name, temp);
                                argument = {{temp}, {Param_byte}};
                            } else {
                                argument = {{op.assembler_name}, {Param_byte}};
                            }
                            break;
                        case Kind_word: argument = {{op.assembler_name}, {Param_word}}; break;
                        case Kind_dword: argument = {{op.assembler_name}, {Param_dword}}; break;
                        case Kind_float: argument = {{op.assembler_name}, {Param_float}}; break;
                        case Kind_word_array: argument = {{prefixed}, {Param_word_array}}; break;
                        default: break;
                    }
                }
            }
        }
        if (argument.fields.empty()) argument.fields.push_back("");
        arguments.push_back(argument);

        skip_bracket();
        Peek_char();
        Peek_token();
        if (!Source.Token_buffer.empty() && Keyword_code(Source.Token_buffer) >= 0) break;
        const char separator = Peek_char();
        line.cursor += 1;
        if (separator == ',') continue;
        if (separator != '}' && !Is_operator_char(separator) && !Is_statement_end(separator) &&
            line.cursor <= static_cast<uint32_t>(line.length))
            Report_error_code(Error_comma_missing);
        break;
    }
    if (line.cursor > 0) line.cursor -= 1;
    Symbols.Temp_depth = remembered_depth;

    std::vector<std::string> fields;
    std::vector<int> types;
    for (const auto& argument : arguments) {
        fields.insert(fields.end(), argument.fields.begin(), argument.fields.end());
        types.insert(types.end(), argument.types.begin(), argument.types.end());
    }
    std::string parameter_line = "Variable ";
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i > 0) parameter_line += ",";
        parameter_line += "PRM_" + std::to_string(i + 1) + "=" + std::to_string(types[i]);
    }
    if (params) Emit_line(parameter_line);

    const auto limit = static_cast<std::size_t>(Macro_state::Max_parameters);
    if (fields.size() > limit || types.size() > limit) {
        Report_error(Error_text, "Macro parameter limit of 15 exceeded");
        Symbols.Current_operand.kind = remembered_kind;
        return;
    }
    std::string invocation = "\t" + name + " ";
    for (std::size_t i = 0; i < fields.size(); ++i) invocation += (i > 0 ? "," : "") + fields[i];
    std::size_t field_count = fields.size();
    for (; field_count < static_cast<std::size_t>(Macro_state::Max_parameters); ++field_count) invocation += ",.";
    return_line += ",PRM_COUNT=" + std::to_string(types.size());
    Reset_bank();
    if (params) Emit_line(return_line);
    Note_macro_invocation(name, invocation);
    Emit_invocation(name, invocation);
    if (params) {
        Emit_line(return_line);
        Emit_line(parameter_line);
    }
    Give_back_after_invocation(name);
    Symbols.Current_operand.kind = remembered_kind;
}

}  // namespace quarlo
