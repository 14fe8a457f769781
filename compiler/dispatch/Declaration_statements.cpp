#include "dispatch/Declaration_statements.h"

#include <string>

#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "source/Keyword_table.h"
#include "writer/Mnemonics.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "symbols/Operand_classification.h"
#include "statements/flow/Block_bodies.h"
#include "source/Scanner.h"
#include "symbols/Symbol_services.h"
#include "symbols/Variable_layout.h"
#include "symbols/Variable_table.h"

namespace quarlo {

namespace {

constexpr uint32_t Max_byte_array = 256;
constexpr uint32_t Max_word_array = 128;

void Skip_to_statement_end() {
    auto& line = Source.Current_line;
    while (!line.At_end() && !Is_statement_end(line.Upper_at(line.cursor))) ++line.cursor;
}

bool Is_long_kind(int32_t kind) { return kind == Kind_dword || kind == Kind_float; }
bool Is_constant_kind(int32_t kind) { return kind == Kind_constant || kind == Kind_float_constant; }

// An alias entry: no RAM, declaration kind 5. Its address is that of the
// byte its base name reaches (a bank end may split the bytes of the
// variable, so byte n is not the variable's address + n); `address` is kept
// for a base that is no byte of the table (a label, a register's number).
void Add_alias(const std::string& name, int32_t kind, int32_t bit, const std::string& base, int32_t address,
               uint8_t listed) {
    const int32_t byte_address = kind == Kind_label ? -1 : Layout_of(base, 1).Address_of_byte(0);
    auto& op = Symbols.Current_operand;
    op.kind = kind;
    op.bit_number = bit;
    op.assembler_name = base;
    Symbols.Declared_value = byte_address >= 0 ? byte_address : address;
    Add_variable(false, name, Decl_alias, listed);
}

// The byte of a multi-byte variable that holds bit n, and the bit within it.
void Bit_byte_of(const std::string& base, uint32_t n, std::string& byte, uint32_t& bit) {
    const uint32_t n_byte = n < 32 ? n / 8 : 3;
    byte = Byte_name(base, n_byte);
    bit = n - 8 * n_byte;
}

// The written form of a constant that is one number the evaluator does not
// keep as written: a complement ("~5", which the evaluator takes at 32
// bits) or a number past 32 bits ("4294967336", "-4294967336", which it
// cuts to the low 32 bits); or of the name of a constant declared so; else
// "". The cursor is left where it stood.
std::string Number_kept_as_written() {
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    const std::string saved_token = Source.Token_buffer;
    const char sign = Peek_char() == '~' || Peek_char() == '-' ? Peek_char() : 0;
    if (sign != 0) ++line.cursor;
    Get_token_dot();
    std::string word = Source.Token_buffer;
    line.cursor = start;
    Source.Token_buffer = saved_token;
    if (word.empty()) return "";
    if (Is_number_start(word[0])) {
        if (word[0] == '"' || word.find('.') != std::string::npos) return "";
        const Operand_constant value = Constant_operand_value(Kind_constant, sign == 0 ? word : sign + word);
        if (value.complement) return "~" + word;
        return value.past_32_bits() ? std::to_string(value.written) : "";
    }
    if (sign != 0) return "";
    const int32_t index = Find_variable_entry(Prefix_short_name(word));
    if (index < 0) return "";
    const Variable_entry& entry = Symbols.Variable_table[static_cast<size_t>(index)];
    if (entry.kind != Kind_constant) return "";
    const Operand_constant value = Constant_operand_value(Kind_constant, entry.base_name);
    return value.complement || value.past_32_bits() ? entry.base_name : "";
}

// A sign before the name of a variable, an alias, a register or a label at
// the cursor ("-B", "~B", "-B.0"): an alias names storage as it stands, and
// a constant's value is never read from storage. Refused on the
// declaration's line; true then. The cursor stays where it stood.
bool Refused_signed_alias() {
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    const std::string saved_token = Source.Token_buffer;
    bool storage = false;
    const char sign = Peek_char();
    if (sign == '-' || sign == '~') {
        ++line.cursor;
        Get_token();
        const std::string word = Source.Token_buffer;
        if (!word.empty() && Is_name_start(word[0])) {
            const int32_t index = Find_variable_entry(Prefix_short_name(word));
            storage = Find_label(0, word) == 1 ||
                      (index >= 0 && !Is_constant_kind(Symbols.Variable_table[static_cast<size_t>(index)].kind));
        }
    }
    line.cursor = start;
    Source.Token_buffer = saved_token;
    if (storage) Report_error(Error_text, "Cannot precede an alias with a sign");
    return storage;
}

// A constant whose value is the constant expression at the cursor. A float
// constant expression makes a float constant, anything else an integer one.
// A complement alone, and a number past 32 bits alone, keep their written
// form, so that the name reads as the number written in its place wherever
// it stands (and is refused wherever that number is).
void Declare_constant_expression(const std::string& name) {
    if (Refused_signed_alias()) return;
    const std::string kept = Symbol_prescan_expression() == 1 ? Number_kept_as_written() : "";
    if (Symbol_hooks.Expression_is_float_constant) {
        Symbol_evaluate_float_expression();
        Symbols.Current_operand.kind = Kind_float_constant;
        const std::string text = Symbols.Current_operand.assembler_name;
        Declare_constant(name, text);
    } else {
        // A constant keeps its value as written (-2 and 4294967294 are two
        // constants); a literal past 32 bits is cut, with the evaluator's
        // warning, where it stands in an expression.
        const int64_t value = Symbol_evaluate_written_constant_expression();
        Symbols.Current_operand.kind = Kind_constant;
        Declare_constant(name, kept.empty() ? std::to_string(value) : kept);
    }
}

// True when the name part of an operand (before any '.') is a variable, a
// built-in system name or a label; otherwise classifying it reports it.
bool Name_is_known(const std::string& operand) {
    const std::string base = operand.substr(0, operand.find('.'));
    return Find_variable_entry(Prefix_short_name(base)) >= 0 || Is_builtin_system_name(base) ||
           Find_label(0, base) == 1;
}

bool Is_any_keyword(const std::string& word) {
    return Keyword_code_of(word) >= 0 || word == "MAX" || word == "MIN" || word == "REV";
}

// Reads "[count]" after a name; the cursor stands on '['. Returns false (with
// the error reported) when the count is missing, zero or unclosed.
bool Read_dim_count(const std::string& name, uint32_t& count) {
    auto& line = Source.Current_line;
    ++line.cursor;
    const uint32_t start = line.cursor;
    Peek_token();
    Classify_operand(1, Source.Token_buffer);
    if (Symbols.Current_operand.kind != Kind_constant) {
        Report_error(Error_value_missing, "");
        return false;
    }
    line.cursor = start;
    count = static_cast<uint32_t>(Symbol_evaluate_constant_expression()) & 0xFFFF;
    if (line.cursor > 0) --line.cursor;
    if (count == 0) {
        Report_error(Error_text, "Too few elements in ARRAY '" + Shown_name(name) + "' Declaration. Minimum value is 1");
        return false;
    }
    if (Peek_char() != ']') {
        Report_error(Error_close_bracket, "");
        return false;
    }
    ++line.cursor;
    return true;
}

// The element-count limits of VAR and DIM arrays.
bool Array_count_fits(bool word, const std::string& name, uint32_t count) {
    const char* type = word ? "WORD" : "BYTE";
    if (count > (word ? Max_word_array : Max_byte_array)) {
        Report_error(Error_text, std::string("Too many elements in ") + type + " array '" + Shown_name(name) +
                                     "' declaration. Maximum value is " + (word ? "128" : "256"));
        return false;
    }
    if (count == 0) {
        Report_error(Error_text, std::string("Too few elements in ") + type + " array '" + Shown_name(name) +
                                     "' declaration. Minimum value is 1");
        return false;
    }
    return true;
}

// A declared name that is a keyword: reported, and then declared all the
// same (the reading goes on where it stood), so that the lines that use the
// name are not reported too.
void Report_protected_name(const std::string& name) {
    auto& line = Source.Current_line;
    const uint32_t cursor = line.cursor;
    Report_error(Error_protected_keyword, name);
    Compile.Reported_declaration_names.insert(name);
    line.cursor = cursor;
}

void Compile_con(const std::string& name, uint32_t c0, char c1) {
    auto& line = Source.Current_line;
    Get_token_dot();
    const std::string value = Source.Token_buffer;
    if (value.empty() && c1 != '(') return Report_error(Error_text, "Missing Constant value");
    // No keyword names a constant, as no keyword names a DIM variable: a
    // function word would be read as its function where the name is used.
    // The keyword is named before the duplicate check, which the compiler's
    // own entries of function names (ABS, DIG ...) would answer first.
    if (Is_any_keyword(name) || Is_protected_name(name)) Report_protected_name(name);
    if (Compile.Pass_number < 4 && Check_duplicate_variable(name)) return;
    if (!value.empty() && Find_label(0, value) == 1) return Declare_variable_alias(name, value);
    if (Is_number_start(c1) || c1 == '(') {
        line.cursor = c0;
        return Declare_constant_expression(name);
    }
    // CON takes no sign: before a variable, register or label it is the
    // sign before an alias.
    if (c1 == '-' || c1 == '~') {
        line.cursor = c0;
        if (Refused_signed_alias()) return;
    }
    if (value.empty() || !Is_name_start(value[0])) return Report_error(Error_text, "Constant declaration missing");
    if (!Name_is_known(value)) return Classify_operand(Report_name_only, value);
    Classify_operand(Report_name_only, value);
    const auto& op = Symbols.Current_operand;
    switch (op.kind) {
        case Kind_byte: case Kind_word: case Kind_dword: case Kind_float: case Kind_byte_array:
        case Kind_word_array:
            return Declare_variable_alias(name, value);
        case Kind_bit: {
            const std::string base = op.assembler_name;
            return Declare_bit_alias(name, base, std::to_string(op.bit_number));
        }
        case Kind_constant: case Kind_float_constant:
            line.cursor = c0;
            return Declare_constant_expression(name);
        default: return Report_error(Error_text, "Unknown CONSTANT Declaration");
    }
}

void Compile_var(const std::string& name, uint32_t c0, char c1) {
    auto& line = Source.Current_line;
    Get_token_dot();
    const std::string type = Source.Token_buffer;
    if (type.empty()) return Report_error(Error_text, "Missing Variable name");
    // A name declared already (every name, in pass 4) ends the statement: its
    // rest is passed over so that a following ":" statement is still read.
    if (Is_any_keyword(name) || Is_protected_name(name)) Report_protected_name(name);
    if (Check_duplicate_variable(name)) return Skip_to_statement_end();

    if (type == "BYTE" || type == "WORD") {
        const bool word = type == "WORD";
        if (Peek_char() != '[') return word ? Declare_word_variable(name) : Declare_byte_variable(name);
        ++line.cursor;
        const uint32_t count = static_cast<uint32_t>(Symbol_evaluate_constant_expression());
        if (!Array_count_fits(word, name, count)) return;
        if (line.cursor > 0) --line.cursor;
        if (Peek_char() != ']') return Report_error(Error_close_bracket, "");
        ++line.cursor;
        return word ? Declare_word_array(name, count) : Declare_byte_array(name, count);
    }
    if (type == "DWORD" || type == "FLOAT" || type == "BIT") {
        if (Peek_char() == '[') {
            if (type == "DWORD") return Report_error(Error_text, "DWORD arrays not implemented yet. Hopefully, in the next release");
            if (type == "FLOAT") return Report_error(Error_text, "FLOAT arrays not implemented yet.");
            return Report_error(Error_text, "BIT arrays are not supported in this version of the compiler");
        }
        if (type == "DWORD") return Declare_dword_variable(name);
        if (type == "FLOAT") return Declare_float_variable(name);
        return Declare_bit_variable(name);
    }

    // The value of an alias or a constant (a signed value is a constant; a
    // sign before an alias is refused there).
    if (Is_number_start(c1) || c1 == '(' || c1 == '-' || c1 == '~') {
        line.cursor = c0;
        return Declare_constant_expression(name);
    }
    if (!Is_name_start(type[0])) return;
    if (Find_label(0, type) == 1) return Declare_variable_alias(name, type);
    if (!Name_is_known(type)) return Classify_operand(Report_name_only, type);
    Classify_operand(Report_name_only, type);
    const int32_t kind = Symbols.Current_operand.kind;
    switch (kind) {
        case Kind_byte: case Kind_word: case Kind_byte_array:
        case Kind_dword: case Kind_float: case Kind_word_array: {
            // An alias of the variable itself, or of one of its parts.
            line.cursor = c0;
            Get_token();
            const std::string variable = Source.Token_buffer;
            Classify_operand(Report_name_only, variable);
            const int32_t variable_kind = Symbols.Current_operand.kind;
            if (Peek_char() == '.') {
                ++line.cursor;
                if (variable_kind == Kind_byte)
                    return Report_error(Error_text, "Cannot extract a lowbyte/highbyte from a BYTE variable");
                Get_token();
                const std::string part = Source.Token_buffer;
                return Declare_part_alias(name, variable, part);
            }
            return Declare_variable_alias(name, variable);
        }
        case Kind_bit: {
            const std::string base = Symbols.Current_operand.assembler_name;
            return Declare_bit_alias(name, base, std::to_string(Symbols.Current_operand.bit_number));
        }
        case Kind_constant: case Kind_float_constant:
            line.cursor = c0;
            return Declare_constant_expression(name);
        default: return Report_error(Error_text, "Variable type declaration missing or incorrect");
    }
}

// After the name of a declared variable, at the cursor: "." and a name
// declare a part alias of it, "." and a number a bit alias; true when one was
// declared. Otherwise false, with the cursor one character further on.
bool Declare_dotted_alias(const std::string& name, const std::string& variable) {
    auto& line = Source.Current_line;
    const char next = line.Upper_at(line.cursor);
    ++line.cursor;
    const char after = line.Upper_at(line.cursor);
    if (next == '.' && Is_name_start(after)) {
        Get_token();
        const std::string part = Source.Token_buffer;
        Declare_part_alias(name, variable, part);
        return true;
    }
    if (next == '.' && Is_number_start(after)) {
        Get_token();
        const std::string bit = Source.Token_buffer;
        Declare_bit_alias(name, variable, bit);
        return true;
    }
    return false;
}

// The rest of a DIM item after its name; false ends the statement.
bool Declare_dim_item(const std::string& name) {
    auto& line = Source.Current_line;
    bool has_count = false;
    uint32_t count = 0;
    if (Peek_char() == '[') {
        if (!Read_dim_count(name, count)) {
            Check_end_of_statement();
            return false;
        }
        has_count = true;
    } else if (Peek_char() == '=') {
        Report_error(Error_text, "DIM statement requires an AS directive");
        return false;
    }

    const uint32_t before_as = line.cursor;
    Peek_token();
    if (Source.Token_buffer != "AS") {
        line.cursor = before_as;
        if (!has_count) Declare_byte_variable(name);
        else if (Array_count_fits(false, name, count)) Declare_byte_array(name, count);
        return true;
    }
    Get_token();
    const uint32_t after_as = line.cursor;
    const char c_after_as = Peek_char();
    Get_token();
    const std::string type = Source.Token_buffer;
    bool declared = true;
    if (type == "FLOAT" || type == "DWORD") {
        if (Device.Device_core == 12) {
            Report_error(Error_not_12bit, type == "FLOAT" ? "FLOAT variables" : "DWORD variables");
            return false;
        }
        if (has_count) {
            Report_error(Error_text, type == "FLOAT" ? "FLOAT arrays not implemented."
                                                     : "DWORD arrays not implemented yet. Hopefully, in the next release");
            return false;
        }
        if (type == "FLOAT") Declare_float_variable(name);
        else Declare_dword_variable(name);
    } else if (type == "WORD" || type == "BYTE") {
        const bool word = type == "WORD";
        if (has_count) {
            if (!Array_count_fits(word, name, count)) return false;
            if (word) Declare_word_array(name, count);
            else Declare_byte_array(name, count);
        } else if (word) {
            Declare_word_variable(name);
        } else {
            Declare_byte_variable(name);
        }
    } else if (type == "BIT" || type == "BOOLEAN") {
        if (has_count) {
            Report_error(Error_text, "BIT arrays not supported in this version of the compiler");
            return false;
        }
        Declare_bit_variable(name);
    } else {
        const std::string w = Prefix_short_name(type);
        if (!w.empty() && Find_variable_entry(w) >= 0) {
            if (!Declare_dotted_alias(name, w)) {
                Classify_operand(Report_name_only, w);
                if (Is_constant_kind(Symbols.Current_operand.kind)) {
                    line.cursor = after_as;
                    Declare_constant_expression(name);
                } else {
                    --line.cursor;
                    Declare_variable_alias(name, w);
                }
            }
        } else if ((!type.empty() && Is_number_start(type[0])) || c_after_as == '(' || c_after_as == '-' ||
                   c_after_as == '~' || c_after_as == '.') {
            line.cursor = after_as;
            Declare_constant_expression(name);
        } else if (!type.empty() && Find_label(0, type) == 1) {
            Declare_variable_alias(name, type);
        } else {
            declared = false;
        }
    }
    if (!declared) {
        Report_error(Error_text, "Variable type declaration missing or incorrect");
        Check_end_of_statement();
        return false;
    }
    return true;
}

// One DIM item; false ends the statement. A name whose item was reported and
// declared nothing (DWORD on the 12-bit core, an array of a type that has
// none, a count out of range ...) is noted as reported, so that the lines
// that use it are not reported too: one mistake, one error.
bool Compile_dim_item() {
    Get_token();
    const std::string written = Source.Token_buffer;
    const std::string name = Prefix_short_name(written);
    if (name.empty()) {
        Report_error(Error_text, "Missing Variable name");
        return false;
    }
    // No keyword of any class names a DIM variable, in any item of the list.
    if (Is_any_keyword(written) || Is_protected_name(name)) Report_protected_name(written);
    const int32_t errors = Compile.Error_count;
    const bool go_on = Declare_dim_item(name);
    if (Compile.Error_count != errors && Find_variable_entry(name) < 0)
        Compile.Reported_declaration_names.insert(written);
    return go_on;
}

}  // namespace

void Declare_bit_alias(std::string_view given_name, std::string_view variable, std::string_view bit_text) {
    const std::string name = Prefix_short_name(given_name);
    if (Check_duplicate_variable(name)) return;
    const uint32_t n = Evaluate_constant(bit_text);
    if (n > 31) return Report_error(Error_text, "Bit out of range. Only 0 to 31 allowed");
    if (!Lookup_variable(1, variable)) return;
    const auto op = Symbols.Current_operand;
    switch (op.kind) {
        case Kind_constant: return Report_error(Error_text, "Cannot assign a bit to a constant declaration");
        case Kind_bit: return Report_error(Error_text, "Cannot assign a bit, to a bit declaration");
        case Kind_byte:
            if (n > 7) return Report_error(Error_text, "Variable '" + std::string(variable) + "' Only has 8-bits");
            return Add_alias(name, Kind_bit, static_cast<int32_t>(n), op.assembler_name, op.address, 1);
        case Kind_word:
            if (n > 15) return Report_error(Error_text, "Variable '" + std::string(variable) + "' Only has 16-bits");
            [[fallthrough]];
        case Kind_dword: case Kind_float: {
            std::string byte;
            uint32_t bit = 0;
            Bit_byte_of(op.assembler_name, n, byte, bit);
            return Add_alias(name, Kind_bit, static_cast<int32_t>(bit), byte, op.address, 0);
        }
        default: return;
    }
}

void Declare_part_alias(std::string_view given_name, std::string_view variable, std::string_view part_word) {
    const std::string name = Prefix_short_name(given_name);
    if (Check_duplicate_variable(name)) return;
    if (!Lookup_variable(1, variable)) return;
    const auto op = Symbols.Current_operand;
    const int32_t kind = op.kind;
    const std::string& base = op.assembler_name;
    const std::string part(part_word);
    const bool is_bit = kind == Kind_bit, is_byte = kind == Kind_byte, is_word = kind == Kind_word;
    const bool is_constant = Is_constant_kind(kind);
    auto refuse = [](const std::string& text) { Report_error(Error_text, text); };

    if (part == "BYTE2" || part == "BYTE3") {
        if (!Is_long_kind(kind))
            return refuse(part == "BYTE2" ? "Only DWORD or FLOAT type variables contain a 3rd BYTE"
                                          : "Only DWORD or FLOAT type variables contain a 4th BYTE");
        const std::string suffix = part == "BYTE2" ? "HH" : "HHH";
        return Add_alias(name, Kind_byte, 0, base + suffix, op.address, 1);
    }
    if (part == "WORD" || part == "DWORD" || part == "FLOAT") {
        if (is_bit) return refuse("Cannot cast a " + part + " from a BIT type Variable");
        if (is_constant) return refuse("Cannot cast a " + part + " from a Numeric Constant");
        const int32_t cast = part == "WORD" ? Kind_word : part == "DWORD" ? Kind_dword : Kind_float;
        return Add_alias(name, cast, 0, base, op.address, 1);
    }
    if (part == "LOWBYTE" || part == "BYTE0") {
        if (is_bit) return refuse("Cannot extract a LOWBYTE from a BIT type Variable");
        if (is_constant) return refuse("Cannot extract a LOWBYTE from a Numeric Constant");
        return Add_alias(name, Kind_byte, 0, base, op.address, 1);
    }
    if (part == "HIGHBYTE" || part == "BYTE1") {
        if (is_byte) return refuse("Cannot extract a HIGHBYTE from a BYTE type Variable");
        if (is_bit) return refuse("Cannot extract a HIGHBYTE from a BIT type Variable");
        if (is_constant) return refuse("Cannot extract a HIGHBYTE from a Numeric Constant");
        if (part == "HIGHBYTE" && Is_long_kind(kind)) return Add_alias(name, Kind_byte, 0, base + "HHH", op.address, 1);
        return Add_alias(name, Kind_byte, 0, base + "H", op.address, 1);
    }
    if (part == "LOWWORD" || part == "WORD0") {
        if (is_bit) return refuse("Cannot extract a LOWWORD from a BIT type Variable");
        if (is_constant) return refuse("Cannot extract a LOWWORD from a Numeric Constant");
        Add_alias(name, Kind_word, 0, base, op.address, 1);
        return Add_alias(name + "H", Kind_byte, 0, base + "H", op.address, 0);
    }
    if (part == "HIGHWORD" || part == "WORD1") {
        if (is_word) return refuse("Cannot extract a HIGHWORD from a WORD type Variable");
        if (is_byte) return refuse("Cannot extract a HIGHWORD from a BYTE type Variable");
        if (is_bit) return refuse("Cannot extract a HIGHWORD from a BIT type Variable");
        if (is_constant) return refuse("Cannot extract a HIGHWORD from a Numeric Constant");
        Add_alias(name, Kind_word, 0, base + "HH", op.address, 1);
        return Add_alias(name + "H", Kind_byte, 0, base + "HHH", op.address, 0);
    }
    // Any other word names the bit number: a constant.
    if (!Lookup_variable(1, part)) return;
    const auto& bit_op = Symbols.Current_operand;
    const uint32_t v = static_cast<uint32_t>(bit_op.address);
    if (v > 31) return refuse("Bit number out of range! Only (0 to 31) allowed");
    if (bit_op.kind == Kind_byte || bit_op.kind == Kind_word)
        return refuse("Cannot Assign a VARIABLE to a BIT type variable");
    if (bit_op.kind == Kind_bit) return refuse("Cannot Assign a BIT to a BIT type variable");
    std::string byte;
    uint32_t bit = 0;
    Bit_byte_of(base, v, byte, bit);
    Add_alias(name, Kind_bit, static_cast<int32_t>(bit), byte, op.address, 1);
}

void Declare_variable_alias(std::string_view given_name, std::string_view target) {
    const std::string name = Prefix_short_name(given_name);
    if (Check_duplicate_variable(name)) return;
    if (Find_label(0, target) == 1) return Add_alias(name, Kind_label, 0, std::string(target), 0, 0);
    if (!Lookup_variable(1, target)) return;
    const auto op = Symbols.Current_operand;
    Add_alias(name, op.kind, op.bit_number, op.assembler_name, op.address, 0);
    // The parts of a multi-byte target get names of their own, with the
    // kinds the target's parts have.
    if (op.kind == Kind_word) {
        Add_alias(name + "H", Kind_byte, 0, op.assembler_name + "H", op.address, 0);
    } else if (Is_long_kind(op.kind)) {
        Add_alias(name + "H", Kind_byte, 0, op.assembler_name + "H", op.address, 0);
        Add_alias(name + "HH", Kind_word, 0, op.assembler_name + "HH", op.address, 0);
        Add_alias(name + "HHH", Kind_byte, 0, op.assembler_name + "HHH", op.address, 0);
    }
}

void Compile_var_con(std::string_view given_name, std::string_view word) {
    (void)word;
    const std::string name(given_name);
    Get_token();
    const std::string statement = Source.Token_buffer;
    const uint32_t c0 = Source.Current_line.cursor;
    const char c1 = Peek_char();
    if (statement == "CON") Compile_con(name, c0, c1);
    else Compile_var(name, c0, c1);
}

void Compile_dim() {
    if (Line_compiler.Label_on_line_flag) return Report_error(Error_text, "Label not allowed along side DIM statement");
    Peek_token();
    const std::string first = Source.Token_buffer;
    if (first.empty()) return Report_error(Error_text, "Missing Variable name");
    Scanner.Argument_count = 0;
    while (true) {
        if (!Compile_dim_item()) return;
        if (Peek_char() == ',' && !Source.Current_line.At_end()) {
            if (!Next_argument()) return;
            continue;
        }
        Check_end_of_statement();
        return;
    }
}

void Compile_symbol() {
    auto& op = Symbols.Current_operand;
    auto& line = Source.Current_line;
    op.assembler_name.clear();
    op.source_name.clear();
    if (Line_compiler.Label_on_line_flag) return Report_error(Error_text, "Labels not allowed with SYMBOL statement");
    Peek_token();
    const std::string first = Source.Token_buffer;
    if (first.empty()) return Report_error(Error_text, "Missing Alias name");
    if (Is_any_keyword(first) || Is_protected_name(first)) Report_protected_name(first);
    Get_token();
    const std::string given = Source.Token_buffer;
    const std::string name = Prefix_short_name(given);
    if (Compile.Pass_number < 4 && Find_variable_entry(name) >= 0)
        return Report_error(Error_text, "Duplicate Declaration '" + given + "' ");
    if (Peek_char() == '=') ++line.cursor;
    const uint32_t c0 = line.cursor;
    const char c = Peek_char();
    Get_token();
    const std::string value = Source.Token_buffer;
    // A value that starts with its point (.5) has no word before it.
    if (value.empty() && c != '(' && c != '.') return Report_error(Error_text, "Missing Alias name");

    const std::string v = Prefix_short_name(value);
    if (!v.empty() && Find_variable_entry(v) >= 0) {
        if (Declare_dotted_alias(name, v)) return;
        --line.cursor;
        Lookup_variable(1, v);
        if (Is_constant_kind(op.kind)) {
            line.cursor = c0;
            return Declare_constant_expression(name);
        }
        return Declare_variable_alias(name, v);
    }
    if ((!value.empty() && Is_number_start(value[0])) || c == '.' || c == '(' || c == '-' || c == '~') {
        line.cursor = c0;
        return Declare_constant_expression(name);
    }
    if (!value.empty() && Find_label(0, value) == 1) return Declare_variable_alias(name, value);
    Classify_operand(Report_name_only, value);
    Report_error(Error_text, "Symbol declaration missing or incorrect");
}

}  // namespace quarlo
