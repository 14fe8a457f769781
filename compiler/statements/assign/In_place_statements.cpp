#include "statements/assign/In_place_statements.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "writer/Handler_context.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "symbols/Part_memory.h"
#include "symbols/Settings_record.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_character_reader.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_parser.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Operator_dispatch.h"
#include "statements/Statement_operands.h"

namespace quarlo {

namespace {

// The operand of the statement as read and classified.
struct In_place_operand {
    bool present = false;
    int32_t kind = -1;
    std::string name;
    int32_t bit = 0;
    uint32_t start = 0;  // where its text starts on the line (an array element's name)
    std::string written;  // as read from the line (a constant expression: the number it folds to)
    Operand_constant constant;  // a constant's record, written or named
};

// The operand at the cursor; an address or a target takes a fold past 32
// bits whole, as its number written (`whole`), POKE's value warns of it.
In_place_operand Read_operand(bool whole = true) {
    In_place_operand operand;
    Peek_char();
    operand.start = Source.Current_line.cursor;
    const std::string written = Read_argument_text(whole);
    if (written.empty()) return operand;
    std::string text = written;
    Classify_statement_operand(text);
    const auto& op = Symbols.Current_operand;
    operand = {true, op.kind, op.assembler_name, op.bit_number, operand.start, written, Constant_operand_value(op)};
    return operand;
}

// The address an address message quotes: a constant expression's folded
// number, else the operand as written on the line (its case kept).
std::string Quoted_address(const In_place_operand& x, const std::string& as_written) {
    const bool same = x.written.size() == as_written.size() &&
                      std::equal(x.written.begin(), x.written.end(), as_written.begin(), [](char a, char b) {
                          return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
                      });
    return same ? as_written : x.written;
}

void In_place_not_yet_built(std::string_view what) {
    Report_error(Error_text, "Internal compiler error: " + std::string(what) + " not yet built");
}

// The element whose name starts at `start`, loaded into or stored from a
// variable of the element's kind (or loaded into W).
void Element_load(const In_place_operand& element, int32_t kind, const std::string& target) {
    const bool bytes = element.kind == Kind_byte_array;
    const Value_compiler& load = bytes ? Factor_hooks.Load_byte_array_element : Factor_hooks.Load_word_array_element;
    if (!load) return In_place_not_yet_built(bytes ? "Load_byte_array_element" : "Load_word_array_element");
    Source.Current_line.cursor = element.start;
    load(kind, target, 0);
}

void Element_store(const In_place_operand& element, const std::string& source) {
    const bool bytes = element.kind == Kind_byte_array;
    const Value_compiler& store = bytes ? Factor_hooks.Store_byte_array_element : Factor_hooks.Store_word_array_element;
    if (!store) return In_place_not_yet_built(bytes ? "Store_byte_array_element" : "Store_word_array_element");
    Source.Current_line.cursor = element.start;
    store(bytes ? Kind_byte : Kind_word, source, 0);
}

// SET (all ones) and CLEAR (zero) of one operand.
void Load_in_place(const In_place_operand& x, bool set) {
    switch (x.kind) {
        case Kind_byte:
        case Kind_constant: return Load_byte_constant(set ? "255" : "0", x.name);
        case Kind_word: return Load_word_constant(set ? "65535" : "0", x.name);
        case Kind_dword: return Load_dword_constant(set ? "2147483647" : "0", x.name);
        case Kind_float: return Load_float_constant(set ? "2147483647" : "0", x.name);
        case Kind_bit: return Load_bit_constant(set ? "1" : "0", x.name, x.bit);
        case Kind_byte_array:
            Declare_system_variable("PP0");
            Load_byte_constant(set ? "255" : "0", "PP0");
            return Element_store(x, "PP0");
        case Kind_word_array:
            Declare_system_variable("PP0");
            Declare_system_variable("PP0H");
            Load_word_constant(set ? "65535" : "0", "PP0");
            return Element_store(x, "PP0");
        default: return;
    }
}

// CLEAR on the 16-bit core zeroes every byte from the last one variables
// may take down to address 0, through FSR0. A bank whose RAM lies above a
// gap (the 18F97J60's 0xF00-0xF5F, over the Ethernet registers at
// 0xE80-0xEFF) is cleared on its own, so no register in the gap is written.
void Clear_all_ram_16() {
    auto end_of = [](int bank) { return Device.BANK_END[static_cast<size_t>(bank)]; };
    int32_t below_gaps = Last_variable_byte();
    for (int bank = Device_info::Max_banks - 1; bank > 0; --bank) {
        if (!Ram_bank_exists(bank) || end_of(bank) != below_gaps) continue;
        int lower = bank - 1;
        while (lower >= 0 && !Ram_bank_exists(lower)) --lower;
        const int32_t lower_end = lower >= 0 ? end_of(lower) : Device.BANKA_END;
        const int32_t first = Device.BANK_START[static_cast<size_t>(bank)];
        if (lower_end + 1 == first) break;
        // One bank (at most 256 bytes) upward, until FSR0L passes its end.
        Emit_lfsr(0, std::to_string(first));
        Emit_line(Instruction_line("Clrf", "POSTINC0"));
        Emit_line(Instruction_line("Movlw", std::to_string((below_gaps + 1) & 255)));
        Emit_line(Instruction_line("Xorwf", "FSR0L,W"));
        Emit_line(Instruction_line("Bnz", "$ - 6"));
        below_gaps = lower_end;
    }
    Emit_lfsr(0, std::to_string(below_gaps));
    Emit_line(Instruction_line("Clrf", "POSTDEC0"));
    Emit_line(Instruction_line("Movfw", "FSR0L"));
    Emit_line(Instruction_line("Iorwf", "FSR0H,W"));
    Emit_line(Instruction_line("Bnz", "$ - 6"));
    Emit_line(Instruction_line("Clrf", "INDF0"));
}

void Clear_all_ram_14() {
    Request_routine("Clear_required");
    for (int bank = 0; bank < 4; ++bank) {
        if (!Ram_bank_exists(bank)) continue;
        const int32_t start = Device.BANK_START[static_cast<size_t>(bank)];
        const int32_t end = Variable_bank_end(bank);  // the bytes kept at a bank's top stay
        if (end < start) continue;
        Emit_movlw(std::to_string(start & 255));
        Emit_movwf("FSR");
        Emit_movlw(std::to_string((end - start + 1) & 255));
        Emit_call(bank < 2 ? "cl@r" : "cl@rh");
    }
}

// CLEAR on the 12-bit core zeroes the program's RAM and leaves the
// library's bytes as they are: a GOSUB before or around it still returns
// behind itself, and the pins keep their directions. cl@r clears from W to
// the end of a 16-byte bank half, so each half is cleared from the first
// byte after the library's last one; the bytes below that (below 16, which
// every bank shares, and any the program holds between the library's) are
// cleared one by one.
void Clear_all_ram_12() {
    Request_routine("Clear_required");
    const std::set<int32_t> library = Library_ram_bytes();
    auto programs = [&library](int32_t address) { return !library.contains(address); };
    for (int32_t address = Device.BANK_START[0]; address < Shared_bytes_12; ++address)
        if (programs(address)) Emit_line(Instruction_line("Clrf", std::to_string(address)));
    for (int bank = 0; bank < 4; ++bank) {
        if (!Ram_bank_exists(bank)) continue;
        const int32_t half = Own_ram_first_12(bank);
        const int32_t end = Variable_bank_end(bank);
        int32_t from = end + 1;
        while (from > half && programs(from - 1)) --from;
        for (int32_t address = half; address < from; ++address)
            if (programs(address)) Emit_clrf(std::to_string(address));
        if (from > end) continue;
        Emit_movlw(std::to_string(from));
        Emit_call("cl@r");
    }
}

// A sign (or signs) before one number or name and nothing else: "-5",
// "~K", "- K"; not an expression such as "-K + 43" or "-(0 - 49)".
bool Lone_signed_operand(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == '-' || text[at] == '~' || text[at] == '+' || Is_blank(text[at]))) ++at;
    while (!text.empty() && Is_blank(text.back())) text.remove_suffix(1);
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(std::min(at, text.size())), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '%' || c == '.';
    });
}

// SET and CLEAR change a variable, an array element or the register at a
// constant address in place; a signed operand, a negative constant (written
// or named: SYMBOL K = -5 is -5, never the address 251; a complement, K = ~5
// as ~5), a quoted
// character, a label or an address past the device's RAM is refused (one
// error) instead of writing a byte the program did not name.
bool Operand_takes_set_or_clear(const In_place_operand& x, bool set) {
    const auto& line = Source.Current_line;
    const std::string text = line.text.substr(x.start, line.cursor - x.start);  // as written
    const std::string statement = set ? "SET" : "CLEAR";
    const char first = line.Upper_at(x.start);
    const bool constant = x.kind == Kind_constant;
    // No sign, no quoted character; a constant expression that begins with
    // a sign (-KN + 43, ~(4294967295 - 6)) is judged by the number it folds
    // to, as its number written is, while a lone signed operand (-5, -K,
    // ~K) stays refused.
    const bool signed_start = first == '-' || first == '~' || first == '+';
    const bool plain = first != '"' && (!signed_start || (constant && !Lone_signed_operand(text)));
    // -0 is 0, the address 0 as written without its sign.
    const bool zero = constant && first == '-' && x.constant.written == 0;
    switch (x.kind) {
        case Kind_byte: case Kind_word: case Kind_dword: case Kind_float: case Kind_bit:
        case Kind_byte_array: case Kind_word_array:
        case Kind_constant:
            if ((plain || zero) && !(constant && (x.constant.negative() || x.constant.complement))) break;
            [[fallthrough]];
        default:
            Report_error(Error_text, "'" + text + "' cannot take " + statement +
                                         ": it takes a variable, an array element or a register address");
            return false;
    }
    return !constant || Address_on_part(x.constant, statement + " " + text, Quoted_address(x, text));
}

void Compile_set_or_clear(bool set) {
    Emit_line_label();
    // No operand: the statement ends there, at ELSE or ENDIF too.
    const In_place_operand x = At_statement_end() ? In_place_operand{} : Read_operand();
    if (x.present && !Operand_takes_set_or_clear(x, set)) return;
    if (!x.present) {
        if (set) return Report_error_code(Error_value_missing);
        if (Writer_core() == Core_12bit) Clear_all_ram_12();
        else if (Writer_core() == Core_14bit) Clear_all_ram_14();
        else Clear_all_ram_16();
        Check_end_of_statement();
        return;
    }
    Load_in_place(x, set);
    Check_end_of_statement();
}

// INC and DEC: the addition or subtraction generator of the kind with the
// constant 1.
void Step_in_place(int32_t kind, const std::string& name, int32_t bit, bool down) {
    const auto word = Kind_word_of(kind);
    if (!word) return;
    const std::string k(Kind_word_text(*word));
    const std::string member = std::string(down ? "Sub_" : "Add_") + k + "NM" + k;
    const Generator_function generator = Installed_generator(member);
    if (!generator) return In_place_not_yet_built(member);
    Generator_call call;
    call.op1 = name;
    call.bit1 = static_cast<uint8_t>(bit);
    call.op2 = "1";
    call.res = name;
    call.bitr = static_cast<uint8_t>(bit);
    call.signature = Kind_signature{*word, Kind_word_code::NM, *word};
    generator(call);
}

void Compile_inc_or_dec(bool down) {
    Emit_line_label();
    const In_place_operand x = Read_operand();
    if (!x.present) return Report_error_code(Error_value_missing);
    switch (x.kind) {
        case Kind_byte:
        case Kind_word:
        case Kind_dword:
        case Kind_float:
        case Kind_bit: Step_in_place(x.kind, x.name, x.bit, down); break;
        case Kind_byte_array:
        case Kind_word_array: {
            const int32_t kind = x.kind == Kind_byte_array ? Kind_byte : Kind_word;
            const std::string temp = New_temp_variable(kind);
            Element_load(x, kind, temp);
            Step_in_place(kind, temp, 0, down);
            Element_store(x, temp);
            Free_temp_variable();
            break;
        }
        case Kind_constant:
            return Report_error(Error_text,
                                down ? "Cannot decrement a numeric constant" : "Cannot increment a numeric constant");
        default: break;
    }
    Check_end_of_statement();
}

// POKE's value into W.
void Value_into_w() {
    if (Argument_is_computed()) return Compile_expression_into(Kind_wreg, "NONE", 0);
    const In_place_operand x = Read_operand(false);
    if (!x.present) return Report_error_code(Error_value_missing);
    switch (x.kind) {
        case Kind_byte: return Move_byte_to_w(x.name);
        case Kind_word: return Move_word_to_w(x.name);
        case Kind_dword: return Move_dword_to_w(x.name);
        case Kind_float: return Move_float_to_w(x.name);
        case Kind_bit: return Move_bit_to_w(x.name, x.bit);
        case Kind_constant: return Load_w_constant(x.name);
        case Kind_float_constant: return Load_w_float_constant(x.name);
        case Kind_label: return Emit_movlw("low " + x.name);
        case Kind_byte_array:
        case Kind_word_array: return Element_load(x, Kind_wreg, "");
        default: return;
    }
}

}  // namespace

void Compile_set() { Compile_set_or_clear(true); }
void Compile_clear() { Compile_set_or_clear(false); }
void Compile_inc() { Compile_inc_or_dec(false); }
void Compile_dec() { Compile_inc_or_dec(true); }

void Compile_poke() {
    Emit_line_label();
    const In_place_operand reg = Read_operand();
    if (!reg.present) return Report_error_code(Error_value_missing);
    // The register is named or given by its address, a whole number.
    if (reg.kind == Kind_float_constant)
        return Report_error(Error_text, "'" + reg.written + "' is a floating point constant, not an address");
    if (reg.kind == Kind_constant) {
        const auto& line = Source.Current_line;
        const std::string written = line.text.substr(reg.start, line.cursor - reg.start);
        if (!Address_on_part(reg.constant, "POKE " + written, Quoted_address(reg, written))) return;
        Note_register_address(reg.constant.bits);
    }
    if (Expect_comma() == 0) return;
    Value_into_w();
    Emit_store_w(reg.name);
    Peek_char();
}

}  // namespace quarlo
