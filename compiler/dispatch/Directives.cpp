#include "dispatch/Directives.h"
#include "writer/Writer_context.h"

#include <string>
#include <vector>

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "writer/Handler_context.h"
#include "symbols/Labels.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "symbols/Part_memory.h"
#include "source/Scanner.h"
#include "symbols/Settings_record.h"
#include "symbols/Symbol_services.h"
#include "symbols/Variable_table.h"
#include "symbols/Array_index.h"
#include "symbols/Variable_layout.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "expressions/Integer_constant_evaluator.h"
#include "operators/Integer_addition.h"
#include "operators/Integer_subtraction.h"
#include "operators/Operator_conventions.h"
#include "statements/flow/Jump_statements.h"

namespace quarlo {

namespace {


// STATUS as the bit instructions name it: register 3 on the 12- and 14-bit
// cores; on the 16-bit core its address 0xFD8 (in the access bank).
std::string Status_register() { return Core_16() ? "4056" : "3"; }

// The rest of the statement as written, a leading quote included (the
// assembler's #include "file" needs it); an empty one is error 15.
bool Read_rest(std::string& rest) {
    auto& line = Source.Current_line;
    Peek_char();
    rest.clear();
    while (!line.At_end() && !Is_statement_end(line.Text_at(line.cursor))) rest += line.Text_at(line.cursor++);
    Source.Token_buffer = rest;
    if (rest.find_first_not_of(" \t") == std::string::npos) {
        Report_error_code(Error_value_missing);
        return false;
    }
    return true;
}

// True when the line was written.
bool Directive_with_rest(std::string_view prefix) {
    std::string rest;
    if (!Read_rest(rest)) return false;
    Emit_line(std::string(prefix) + rest);
    return true;
}

// ",W" or ",F" after a file operand: the next non-blank character is taken;
// "W" or "0" selects W, anything else F. A statement end stays unread.
std::string Read_destination() {
    auto& line = Source.Current_line;
    const char c = Peek_char();
    if (!Is_statement_end(c)) line.cursor += 1;
    return (c == 'W' || c == '0') ? ",W" : ",F";
}

void Refuse_16_only(std::string_view word) { Report_error(Error_only_16bit, word); }

// An instruction the 16-bit core lacks: OPTION and TRIS (its OPTION and TRIS
// registers are written as any other), BDC and BNDC, and RLF and RRF (its
// rotates through the carry are RLCF and RRCF). Refused before the operand
// is read, as the 12-bit core's missing words are.
template <void (*Compile)(std::string_view)>
void Not_16(std::string_view word) {
    if (Core_16()) return Report_error(Error_text, std::string(word) + " not supported with 16-bit core devices");
    Compile(word);
}

}  // namespace

namespace {

// The RAM register the last operand read names (a variable, a register or
// an address); "" when it names none. Operand_number: it was written as a
// number or a constant.
std::string Operand_register;
bool Operand_number = false;

// An array element as a mnemonic's operand, the cursor at its "[": an
// instruction reaches the one byte it names, so a constant index (a number,
// a named constant, a constant expression) names the element's own byte
// (the low byte of a WORD element) and Current_operand becomes that
// element; any other index is refused.
bool Read_element_operand(const std::string& array) {
    auto& line = Source.Current_line;
    const uint32_t bracket = line.cursor;
    line.cursor = bracket + 1;
    std::string index;
    if (Prescan_expression() > 1 && Expressions.Prescan.Expression_is_constant) {
        index = std::to_string(Evaluate_written_constant_expression());
        if (line.cursor > 0) line.cursor -= 1;
        if (Peek_char() != ']') {
            Report_error(Error_close_bracket, "");
            return false;
        }
        line.cursor += 1;
    } else {
        line.cursor = bracket;
        Parse_array_index(0);
        if (Symbols.Array_index.kind == Kind_constant) index = Symbols.Array_index.text;
    }
    if (index.empty()) {
        Report_error(Error_text, "An instruction reaches the one byte it names: the index of " + Shown_name(array) +
                                     " must be a constant");
        return false;
    }
    return Lookup_variable(1, array + "#" + index);
}

// The bit number (a decimal text) of a bit operand on the operand `op` (as
// written: `word`), whose register part Operand_register holds: bit n of a
// WORD or DWORD is bit n mod 8 of its byte n / 8, which becomes the
// register; a bit past the operand's last is refused.
bool Take_bit_number(const std::string& word, const Operand_record& op, const std::string& number) {
    const int64_t bit = Constant_operand_value(Kind_constant, number).written;
    const int32_t bytes = op.kind == Kind_word || op.kind == Kind_dword ? Byte_width_of_kind(op.kind) : 1;
    if (bit < 0 || bit >= 8 * bytes) {
        Report_error(Error_text, "Bit " + number + " is past the last bit of " + Shown_name(word) + " (" +
                                     std::to_string(8 * bytes - 1) + ")");
        return false;
    }
    if (bytes > 1) Operand_register = Layout_of(op.assembler_name, bytes).Name_of_byte(static_cast<std::size_t>(bit / 8));
    Source.Token_buffer = Operand_register + "," + std::to_string(bit % 8);
    return true;
}

// A character literal in a literal slot ('A', as the assembler reads it):
// its code becomes the operand and the rest of the statement is skipped.
// The quote is otherwise a remark's start, so only a quote, one character
// and a quote are taken.
bool Read_character_literal() {
    auto& line = Source.Current_line;
    if (Peek_char() != '\'' || line.Text_at(line.cursor + 2) != '\'') return false;
    const auto code = static_cast<unsigned char>(line.Text_at(line.cursor + 1));
    line.cursor += 3;
    Skip_rest_of_statement();
    Source.Token_buffer = std::to_string(code);
    return true;
}

// The bit part of a bit operand, after the register part (the operand `op`
// as written: `word`, its register in Operand_register): the comma, then a
// bit number, a named constant or a STATUS flag's name.
bool Read_bit_part(const std::string& word, const Operand_record& op) {
    const std::string reg = Operand_register;
    if (Expect_comma() == 0) return false;
    Get_token();
    const std::string bit = Source.Token_buffer;
    std::string number;
    if (!bit.empty() && Is_number_start(bit[0])) {
        number = std::to_string(Evaluate_constant(bit));
    } else if (bit == "C" || bit == "Z" || bit == "DC" || bit == "OV") {
        Source.Token_buffer = reg + "," + bit;
        return true;
    } else if (!bit.empty() && Lookup_variable(0, bit)) {
        if (Symbols.Current_operand.kind != Kind_constant) {
            Report_error(Error_text, "Cannot assign a variable as a BIT");
            return false;
        }
        number = Symbols.Current_operand.assembler_name;
    } else {
        Source.Token_buffer = reg + "," + bit;
        return true;
    }
    return Take_bit_number(word, op, number);
}

// A register written as a bracketed constant expression ("(KA + 1)"):
// true when it is one, the register at that address (its bank selected as
// a constant's is) in Operand_register and the Token_buffer, the cursor
// after it; else the cursor stays.
bool Read_bracketed_address() {
    auto& line = Source.Current_line;
    if (Prescan_expression() <= 0 || !Expressions.Prescan.Expression_is_constant) return false;
    Operand_register = std::to_string(Evaluate_written_constant_expression());
    if (line.cursor > 0) line.cursor -= 1;
    Source.Token_buffer = Operand_register;
    return true;
}

}  // namespace

bool Read_mnemonic_operand(int mode) {
    auto& line = Source.Current_line;
    Operand_register.clear();
    Operand_number = false;
    if (mode == 0) {
        if (Peek_char() == '(') {
            Get_rest_of_statement();
            return true;
        }
        if (Read_character_literal()) return true;
        std::string sign;
        const char c = Peek_char();
        if (c == '-' || c == '+') {
            sign = std::string(1, c);
            line.cursor += 1;
        }
        std::string prefix;
        Peek_token();
        if (Source.Token_buffer == "HIGH" || Source.Token_buffer == "LOW") {
            prefix = Source.Token_buffer + " ";
            Get_token();
        }
        const auto value = static_cast<uint32_t>(Symbol_evaluate_constant_expression());
        if (line.cursor > 0) line.cursor -= 1;
        Skip_rest_of_statement();
        Source.Token_buffer = sign + prefix + std::to_string(value);
        return true;
    }
    if (Peek_char() == '(') {
        if (Read_bracketed_address()) {
            Operand_number = true;
            if (mode == 2) {
                Operand_record address;
                address.kind = Kind_constant;
                return Read_bit_part(Source.Token_buffer, address);
            }
            if (Peek_char() == ',') line.cursor += 1;
            return true;
        }
        // Any other bracketed file register: the rest of the statement as
        // written, for the assembler to read.
        if (mode == 1) {
            Get_rest_of_statement();
            return true;
        }
    }
    Get_token_dot();
    const std::string word = Source.Token_buffer;
    Classify_operand(Report_name_only, word);
    if (Symbols.Current_operand.kind == Kind_byte_array || Symbols.Current_operand.kind == Kind_word_array) {
        if (Peek_char() != '[') {
            Report_error(Error_text, "A whole array cannot be the operand of an instruction: name one element, as " +
                                         Shown_name(word) + "[0]");
            return false;
        }
        if (!Read_element_operand(word)) return false;
    }
    const Operand_record op = Symbols.Current_operand;
    Operand_number = op.kind == Kind_constant;
    if (op.kind == Kind_float) {
        Report_error(Error_text, "FLOAT type variables are not compatible with ASM mnemonics");
        return false;
    }
    if (mode == 1) {
        if (op.kind == Kind_bit) {
            Report_error(Error_text, "BIT type variables are not compatible with this mnemonic");
            return false;
        }
        // A WORD or DWORD names its low byte, as its byte names name theirs.
        const bool named = op.kind == Kind_constant || op.kind == Kind_byte || op.kind == Kind_word ||
                           op.kind == Kind_dword;
        const std::string operand = named ? op.assembler_name : word;
        if (named) Operand_register = operand;
        if (Peek_char() == ',') line.cursor += 1;
        Source.Token_buffer = operand;
        return true;
    }
    // Mode 2: register and bit.
    if (op.kind == Kind_bit) {
        Operand_register = op.assembler_name;
        Source.Token_buffer = op.assembler_name + "," + std::to_string(op.bit_number);
        return true;
    }
    std::string reg;
    if (op.kind == Kind_constant || op.kind == Kind_byte || op.kind == Kind_word || op.kind == Kind_dword)
        reg = op.assembler_name;
    Operand_register = reg;
    return Read_bit_part(word, op);
}

// ---- Directives ---------------------------------------------------------------

void Compile_error_directive() {
    auto& line = Source.Current_line;
    if (Peek_char() != '"') {
        Report_error(Error_text, "Missing quotes");
        return;
    }
    line.cursor += 1;
    std::string text;
    while (!line.At_end() && line.Text_at(line.cursor) != '"') text += line.Text_at(line.cursor++);
    if (!line.At_end()) line.cursor += 1;
    Emit_line("\tError \"Line[" + std::to_string(Compile.Line_index + 1) + "] " + text + "\"");
}

namespace {

// The #IF, #IFDEF, #IFNDEF and #WHILE lines of the pass not yet closed by
// their #ENDIF or #ENDW, in the order met. The assembler reads the joined
// program as one text, so one left open there swallows the rest of the
// program (or ends it with no line named): each file closes its own.
struct Open_directive {
    uint32_t file_number = 0;
    std::string file_name;
    int32_t line = 0;          // counted from 1
    std::string word;          // as the message names it: "#IFDEF"
    bool loop = false;         // #WHILE, closed by #ENDW
};
std::vector<Open_directive> Open_directives;

// A directive that opens a block (its line was written).
void Open_directive_block(std::string_view prefix, std::string_view word, bool loop) {
    if (!Directive_with_rest(prefix)) return;
    Open_directives.push_back(
        {Source.Current_file_number, Source.Current_file_name, Source.Source_line_number + 1, std::string(word), loop});
}

// The last open block of this file of the kind closes.
void Close_directive_block(bool loop) {
    for (auto it = Open_directives.rbegin(); it != Open_directives.rend(); ++it)
        if (it->file_number == Source.Current_file_number && it->loop == loop) {
            Open_directives.erase(std::next(it).base());
            return;
        }
}

void Report_open_directive(const Open_directive& open) {
    Report_error_on_line(open.line, open.file_name,
                         open.loop ? std::string("#WHILE without #ENDW before the end of its file")
                                   : open.word + " without #ENDIF before the end of its file");
}

}  // namespace

void Compile_include_directive() { Directive_with_rest("\t#Include "); }
void Compile_if_directive() { Open_directive_block("\tif ", "#IF", false); }
void Compile_else_directive() { Emit_line("\telse"); }
void Compile_endif_directive() {
    Emit_line("\tendif");
    Close_directive_block(false);
}
void Compile_define_directive() { Directive_with_rest("\t#define "); }
void Compile_undefine_directive() { Directive_with_rest("\t#undefine "); }
void Compile_ifdef_directive() { Open_directive_block("\tifdef ", "#IFDEF", false); }
void Compile_ifndef_directive() { Open_directive_block("\tifndef ", "#IFNDEF", false); }
void Compile_while_directive() { Open_directive_block("\twhile ", "#WHILE", true); }
void Compile_endw_directive() {
    Emit_line("\tendw");
    Close_directive_block(true);
}

void Begin_directive_pass() { Open_directives.clear(); }

bool Directive_block_open() { return !Open_directives.empty(); }

void Close_file_directives(uint32_t file_number) {
    std::vector<Open_directive> kept;
    for (const Open_directive& open : Open_directives) {
        if (open.file_number == file_number) Report_open_directive(open);
        else kept.push_back(open);
    }
    Open_directives = std::move(kept);
}

void Report_open_directives() {
    for (const Open_directive& open : Open_directives) Report_open_directive(open);
    Open_directives.clear();
}

Statement_compiler Find_directive(std::string_view word) {
    struct Row {
        std::string_view word;
        Statement_compiler compile;
    };
    static constexpr std::array<Row, 11> rows = {{
        {"#ERROR", Compile_error_directive},
        {"#INCLUDE", Compile_include_directive},
        {"#IF", Compile_if_directive},
        {"#ELSE", Compile_else_directive},
        {"#ENDIF", Compile_endif_directive},
        {"#DEFINE", Compile_define_directive},
        {"#UNDEFINE", Compile_undefine_directive},
        {"#IFDEF", Compile_ifdef_directive},
        {"#IFNDEF", Compile_ifndef_directive},
        {"#WHILE", Compile_while_directive},
        {"#ENDW", Compile_endw_directive},
    }};
    for (const auto& row : rows)
        if (row.word == word) return row.compile;
    return nullptr;
}

// ---- Mnemonics ----------------------------------------------------------------

namespace {

// The instruction word as written in the output: capital initial.
std::string Written(std::string_view word) {
    std::string text(word);
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
    return text;
}

// TRIS, LGOTO and LJUMP name one word (a port, a label) and write it as
// it stands: the word is read, so nothing of the statement is left over.
std::string Read_named_word() {
    Get_token_dot();
    return Source.Token_buffer;
}

// A line of the program's own instruction, as its mnemonic statement
// writes it: every record reads it (Write_program_line).
void Emit_mnemonic_line(const std::string& text) { Write_program_line(text); }

// The register of a mnemonic statement's operand needs its bank selected:
// a variable in user RAM or a device register, the program cannot know which
// bank the compiler's own code left selected. A register every bank reaches
// (the access bank's, the core's registers, the shared bytes) needs none;
// nor does an operand written as a number within one bank, which the
// assembler reads as an offset in the bank the program chose.
bool Needs_bank_selection(const std::string& reg, bool number) {
    if (reg.empty()) return false;
    const auto address = static_cast<int32_t>(Writer_address_of(reg));
    if (number && address >= 0 && address < Ram_bank_size()) return false;
    return (Is_bank_ram(reg) || Is_device_register_address(address)) && !Bank_line_free(reg);
}

// A user's instruction line on a file register: the register's bank is
// selected first (Needs_bank_selection), so that the instruction reaches it
// whatever bank the statement before left selected. Right after a user's
// skip no bank line may come between the skip and the instruction it
// guards: a bank that is not selected there is warned about instead. The
// bank tracking then follows what the instruction itself does to the bank
// bits.
void Emit_user_instruction(const std::string& text, const std::string& reg) {
    if (Needs_bank_selection(reg, reg == Operand_register && Operand_number)) {
        if (Instruction_trace.Last_instruction_skips)
            Report_warning(Warning_text, "The RAM bank of " + Shown_name(reg) +
                                             " cannot be selected between a skip and the instruction it guards. "
                                             "Select it before the skip");
        else
            Select_bank(reg);
    }
    Emit_mnemonic_line(text);
}

// f,d instructions: "\tXxx " + operand + ",W" or ",F".
void File_dest(std::string_view word) {
    if (!Read_mnemonic_operand(1)) return;
    const std::string operand = Source.Token_buffer;
    const std::string reg = Operand_register;
    Emit_user_instruction("\t" + Written(word) + " " + operand + Read_destination(), reg);
}

void File_dest_16(std::string_view word) {
    if (!Core_16()) return Refuse_16_only(word);
    File_dest(word);
}

// f instructions.
void File_only(std::string_view word) {
    if (Read_mnemonic_operand(1)) Emit_user_instruction("\t" + Written(word) + " " + Source.Token_buffer, Operand_register);
}

// f instructions of the 16-bit core, refused after the operand is read
// (MOVLB's operand is a bank number, no register).
void File_only_16_after(std::string_view word) {
    if (!Read_mnemonic_operand(1)) return;
    if (!Core_16()) return Refuse_16_only(word);
    Emit_user_instruction("\t" + Written(word) + " " + Source.Token_buffer, word == "MOVLB" ? "" : Operand_register);
}

void Bit_instruction(std::string_view word) {
    if (Read_mnemonic_operand(2)) Emit_user_instruction("\t" + Written(word) + " " + Source.Token_buffer, Operand_register);
}

// Literal instructions through their writers.
template <void (*Writer)(std::string_view)>
void Literal(std::string_view) {
    if (Read_mnemonic_operand(0)) Writer(Source.Token_buffer);
}

template <void (*Writer)(std::string_view)>
void Literal_not_12(std::string_view word) {
    if (Device.Device_core == 12) return Report_error(Error_not_12bit, word);
    Literal<Writer>(word);
}

template <void (*Writer)()>
void No_operand(std::string_view) {
    Writer();
}

// CLRWDT: the instruction while WATCHDOG is on; without it nothing is
// written, and unless the program's CONFIG turns the watchdog off the line
// is told that it clears nothing. Right after the program's own skip it is
// written whatever the setting: the skip passes over one instruction, and
// with none here it would pass over the next statement's first.
void Clrwdt(std::string_view) {
    if (Instruction_trace.Last_instruction_skips && !Writer_watchdog()) return Emit_mnemonic_line("\tClrwdt");
    Emit_clrwdt();
    if (Writer_watchdog() || Settings.Watchdog_config_before.off) return;
    Report_warning(Warning_text, "CLRWDT writes nothing without DECLARE WATCHDOG ON: the watchdog is not cleared here");
}

void Plain_line(std::string_view word) { Emit_mnemonic_line("\t" + Written(word)); }

void Plain_line_16(std::string_view word) {
    if (!Core_16()) return Refuse_16_only(word);
    Plain_line(word);
}

// On the 16-bit core RETFIE may name its form: "1" or "FAST" (the shadow
// registers give W, STATUS and BSR back) or "0". Inside a hardware handler
// every form is that handler's own return, which knows what its entry kept;
// elsewhere the form is written as given (plain RETFIE: the fast one).
void Retfie(std::string_view word) {
    if (Device.Device_core == 12) return Report_error(Error_not_12bit, word);
    if (!Core_16()) {
        // Inside the handler RETFIE gives back what the handler and the
        // vector kept, as CONTEXT RESTORE does.
        if (Flow.In_interrupt_handler) return Emit_interrupt_return_14();
        return Emit_retfie();
    }
    Peek_token();
    std::string form = Source.Token_buffer;
    if (form == "1" || form == "FAST" || form == "0") Get_token();
    else form.clear();
    if (Flow.In_interrupt_handler || form.empty()) return Emit_interrupt_return_16();
    Reset_bank();
    Emit_mnemonic_line(form == "0" ? "\tRetfie" : "\tRetfie 1");
}

void Ret(std::string_view) { Emit_mnemonic_line("\tReturn"); }

// A part of a variable (W.HIGHBYTE, D.BYTE2, D.HIGHWORD) at the cursor: a
// variable's name, a dot and a word, not a bit number. The cursor stays.
bool Names_variable_part() {
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    Get_token_dot();
    const std::string word = Source.Token_buffer;
    line.cursor = start;
    const std::size_t dot = word.find('.');
    if (dot == std::string::npos || dot + 1 >= word.size() || Is_number_start(word[dot + 1])) return false;
    return Lookup_variable(0, word.substr(0, dot));
}

// An array's element at the cursor: the array's name and "[". The cursor
// stays.
bool Names_array_element() {
    auto& line = Source.Current_line;
    const uint32_t start = line.cursor;
    Get_token_dot();
    const std::string word = Source.Token_buffer;
    const bool element = Peek_char() == '[' && Lookup_variable(0, word) &&
                         (Symbols.Current_operand.kind == Kind_byte_array ||
                          Symbols.Current_operand.kind == Kind_word_array);
    line.cursor = start;
    return element;
}

// The operand is read as a constant expression: a variable gives its
// address. A part of a variable, an array's element or a bracketed
// address is that byte's own register, read as the other file-register
// instructions read theirs.
void Movwf(std::string_view) {
    if (Peek_char() == '(' || Names_variable_part() || Names_array_element()) {
        if (Read_mnemonic_operand(1)) Emit_user_instruction("\tMovwf " + Source.Token_buffer, Operand_register);
        return;
    }
    // Written as a number or a constant (an offset in the bank the program
    // chose), or as a register or variable (whose bank is selected).
    Peek_token();
    const std::string first = Source.Token_buffer;
    const bool number = first.empty() || Is_number_start(first[0]) || !Lookup_variable(0, first) ||
                        Symbols.Current_operand.kind == Kind_constant;
    if (!Read_mnemonic_operand(0)) return;
    const std::string& address = Source.Token_buffer;
    const bool plain = !address.empty() && address.find_first_not_of("0123456789") == std::string::npos;
    Operand_register = plain ? address : "";
    Operand_number = number;
    Emit_user_instruction("\tMovwf " + address, Operand_register);
}

void Tris(std::string_view) { Emit_tris(Read_named_word()); }

void Setf(std::string_view word) {
    if (!Read_mnemonic_operand(1)) return;
    const std::string operand = Source.Token_buffer;
    const std::string reg = Operand_register;
    if (Core_16()) return Emit_user_instruction("\tSetf " + operand, reg);
    Report_warning(Warning_two_part_mnemonic, word);
    Emit_user_instruction("\tClrf " + operand, reg);
    Emit_user_instruction("\tDecf " + operand + ",F", reg);
}

void Rcall(std::string_view word) {
    Get_rest_of_statement();
    const std::string rest = Source.Token_buffer;
    if (!Core_16()) return Refuse_16_only(word);
    Emit_mnemonic_line("\tRcall " + rest);
}

// BRA: the 16-bit core's relative branch (the assembler checks its
// reach); a plain Goto elsewhere.
void Bra(std::string_view word) {
    Get_rest_of_statement();
    const std::string target = Source.Token_buffer;
    Refuse_target_in_another_page(word, target);
    Emit_mnemonic_line((Core_16() ? "\tBra " : "\tGoto ") + target);
}

void Branch_16_only(std::string_view word) {
    if (!Core_16()) return Refuse_16_only(word);
    Get_rest_of_statement();
    Emit_mnemonic_line("\t" + Written(word) + " " + Source.Token_buffer);
}

void Btg(std::string_view word) {
    if (!Read_mnemonic_operand(2)) return;
    if (!Core_16()) return Refuse_16_only(word);
    Emit_user_instruction("\tBtg " + Source.Token_buffer, Operand_register);
}

void Mullw(std::string_view word) {
    if (!Read_mnemonic_operand(0)) return;
    if (!Core_16()) return Refuse_16_only(word);
    Emit_mnemonic_line("\tMullw " + Source.Token_buffer);
}

void Lfsr(std::string_view word) {
    if (!Core_16()) return Refuse_16_only(word);
    if (Device.Lfsr_capable != 1) return Report_error(Error_text, "LFSR mnemonic not supported on this device");
    Get_token();
    if (Source.Token_buffer.empty()) return Report_error_code(Error_value_missing);
    // The pointer as the assembler names it: FSR0, FSR1, FSR2 or its number.
    std::string reg = Source.Token_buffer;
    if (reg == "FSR0" || reg == "FSR1" || reg == "FSR2") {
        reg = reg.substr(3);
    } else {
        Classify_operand(Report_name_only, reg);
        reg = Symbols.Current_operand.assembler_name;
    }
    if (Expect_comma() == 0) return;
    if (!Read_mnemonic_operand(0)) return;
    Emit_mnemonic_line("\tLfsr " + reg + "," + Source.Token_buffer);
}

void Rotate_carry(std::string_view word) {
    if (!Read_mnemonic_operand(1)) return;
    const std::string operand = Source.Token_buffer;
    const std::string reg = Operand_register;
    const std::string name = Core_16() ? Written(word) : (word == "RLCF" ? "Rlf" : "Rrf");
    Emit_user_instruction("\t" + name + " " + operand + Read_destination(), reg);
}

// MOVFF a,b: each operand read as the other file-register words read
// theirs (a variable, a byte of one, an array element, an address), each
// by its assembler name. On the other cores a move through W, each half
// in its register's bank.
void Movff(std::string_view) {
    auto& line = Source.Current_line;
    std::string names[2];
    std::string regs[2];
    for (int i = 0; i < 2; ++i) {
        if (Is_statement_end(Peek_char())) return Report_error_code(Error_value_missing);
        if (!Read_mnemonic_operand(1)) return;
        names[i] = Source.Token_buffer;
        regs[i] = Operand_register;
        // The comma the operand reader steps over is asked for here.
        if (i == 0 && line.cursor > 0 && line.Text_at(line.cursor - 1) == ',') line.cursor -= 1;
        if (i == 0 && Expect_comma() == 0) return;
    }
    if (Core_16()) return Emit_user_instruction("\tMovff " + names[0] + "," + names[1], "");
    Report_warning(Warning_two_part_mnemonic, "MOVFF will effect WREG, and");
    Emit_user_instruction("\tMovfw " + names[0], regs[0]);
    Emit_user_instruction("\tMovwf " + names[1], regs[1]);
}

void Table_read_write(std::string_view word) {
    if (!Core_16()) return Refuse_16_only(word);
    auto& line = Source.Current_line;
    std::string text;
    while (!line.At_end() && !Is_statement_end(line.Upper_at(line.cursor))) {
        const char c = line.Upper_at(line.cursor++);
        if (c != ' ' && c != '\t') text += c;
    }
    Emit_mnemonic_line("\t" + Written(word) + " " + text);
}

void Movfw(std::string_view) {
    if (Read_mnemonic_operand(1)) Emit_user_instruction("\tMovf " + Source.Token_buffer + ",W", Operand_register);
}

void Tstf(std::string_view) {
    if (Read_mnemonic_operand(1)) Emit_user_instruction("\tMovf " + Source.Token_buffer + ",F", Operand_register);
}

// BC family: the 16-bit instruction, else a bit test on STATUS and a Goto.
void Status_branch(std::string_view word) {
    if (Core_16()) {
        Get_rest_of_statement();
        return Emit_mnemonic_line("\t" + Written(word) + " " + Source.Token_buffer);
    }
    struct Test {
        std::string_view word;
        const char* line;
    };
    static constexpr std::array<Test, 6> tests = {{{"BC", "\tBtfsc 3,0"},
                                                   {"BNC", "\tBtfss 3,0"},
                                                   {"BZ", "\tBtfsc 3,2"},
                                                   {"BNZ", "\tBtfss 3,2"},
                                                   {"BDC", "\tBtfsc 3,1"},
                                                   {"BNDC", "\tBtfss 3,1"}}};
    Report_warning(Warning_two_part_mnemonic, word);
    for (const auto& test : tests)
        if (test.word == word) Emit_mnemonic_line(test.line);
    Emit_goto_operand(word);
}

// CLRC .. SKPNZ: one bit instruction on STATUS.
void Status_bit(std::string_view word) {
    struct Form {
        std::string_view word;
        const char* instruction;
        int bit;
    };
    static constexpr std::array<Form, 12> forms = {{{"CLRC", "Bcf", 0},
                                                    {"CLRDC", "Bcf", 1},
                                                    {"CLRZ", "Bcf", 2},
                                                    {"SETC", "Bsf", 0},
                                                    {"SETDC", "Bsf", 1},
                                                    {"SETZ", "Bsf", 2},
                                                    {"SKPC", "Btfss", 0},
                                                    {"SKPDC", "Btfss", 1},
                                                    {"SKPZ", "Btfss", 2},
                                                    {"SKPNC", "Btfsc", 0},
                                                    {"SKPNDC", "Btfsc", 1},
                                                    {"SKPNZ", "Btfsc", 2}}};
    for (const auto& form : forms)
        if (form.word == word)
            Emit_mnemonic_line("\t" + std::string(form.instruction) + " " + Status_register() + "," +
                               std::to_string(form.bit));
}

void Skip(std::string_view) { Emit_skip_next_word(); }

void Jump(std::string_view word) { Emit_goto_operand(word); }

void Scall(std::string_view) { Compile_call(0); }

void Lgoto(std::string_view) { Emit_jump(Read_named_word()); }
void Ljump(std::string_view) {
    const std::string label = Read_named_word();
    Note_hardware_call_12("LJUMP", label);
    Emit_call(label);
}

const std::array<Mnemonic_statement, Mnemonic_statement_count> Mnemonic_rows = {{
    {"ANDWF", File_dest},
    {"ANDLW", Literal<Emit_andlw>},
    {"ADDWF", File_dest},
    {"ADDLW", Literal_not_12<Emit_addlw>},
    {"BCF", Bit_instruction},
    {"BSF", Bit_instruction},
    {"BTFSC", Bit_instruction},
    {"BTFSS", Bit_instruction},
    {"CLRF", File_only},
    {"CLRW", No_operand<Emit_clrw>},
    {"CLRWDT", Clrwdt},
    {"COMF", File_dest},
    {"DECF", File_dest},
    {"DECFSZ", File_dest},
    {"INCF", File_dest},
    {"INCFSZ", File_dest},
    {"IORLW", Literal<Emit_iorlw>},
    {"IORWF", File_dest},
    {"MOVLW", Literal<Emit_movlw>},
    {"MOVF", File_dest},
    {"MOVWF", Movwf},
    {"NOP", No_operand<Emit_nop>},
    {"OPTION", Not_16<No_operand<Emit_option>>},
    {"RETFIE", Retfie},
    {"RET", Ret},
    {"RETLW", Literal<Emit_retlw>},
    {"RLF", Not_16<File_dest>},
    {"RRF", Not_16<File_dest>},
    {"SUBLW", Literal_not_12<Emit_sublw>},
    {"SUBWF", File_dest},
    {"SWAPF", File_dest},
    {"TRIS", Not_16<Tris>},
    {"XORLW", Literal<Emit_xorlw>},
    {"XORWF", File_dest},
    {"SETF", Setf},
    {"RCALL", Rcall},
    {"BRA", Bra},
    {"BN", Branch_16_only},
    {"BNN", Branch_16_only},
    {"BOV", Branch_16_only},
    {"BNOV", Branch_16_only},
    {"BTG", Btg},
    {"TSTFSZ", File_only_16_after},
    {"MULLW", Mullw},
    {"LFSR", Lfsr},
    {"MULWF", File_only_16_after},
    {"MOVLB", File_only_16_after},
    {"CPFSEQ", File_only_16_after},
    {"CPFSLT", File_only_16_after},
    {"CPFSGT", File_only_16_after},
    {"INFSNZ", File_dest_16},
    {"DCFSNZ", File_dest_16},
    {"RLNCF", File_dest_16},
    {"RRNCF", File_dest_16},
    {"RLCF", Rotate_carry},
    {"RRCF", Rotate_carry},
    {"ADDWFC", File_dest_16},
    {"SUBFWB", File_dest_16},
    {"SUBWFB", File_dest_16},
    {"MOVFF", Movff},
    {"TBLRD", Table_read_write},
    {"TBLWT", Table_read_write},
    {"DAW", Plain_line_16},
    {"RESET", Plain_line_16},
    {"PUSH", Plain_line_16},
    {"POP", Plain_line_16},
    {"MOVFW", Movfw},
    {"TSTF", Tstf},
    {"BC", Status_branch},
    {"BNC", Status_branch},
    {"BZ", Status_branch},
    {"BNZ", Status_branch},
    {"BDC", Not_16<Status_branch>},
    {"BNDC", Not_16<Status_branch>},
    {"CLRC", Status_bit},
    {"CLRDC", Status_bit},
    {"CLRZ", Status_bit},
    {"SETC", Status_bit},
    {"SETDC", Status_bit},
    {"SETZ", Status_bit},
    {"SKIP", Skip},
    {"SKPC", Status_bit},
    {"SKPDC", Status_bit},
    {"SKPZ", Status_bit},
    {"SKPNC", Status_bit},
    {"SKPNDC", Status_bit},
    {"SKPNZ", Status_bit},
    {"JUMP", Jump},
    {"SCALL", Scall},
    {"LGOTO", Lgoto},
    {"LJUMP", Ljump},
}};

}  // namespace

const Mnemonic_statement* Find_mnemonic_statement(std::string_view word) {
    for (const auto& row : Mnemonic_rows)
        if (row.word == word) return &row;
    return nullptr;
}

void Compile_mnemonic_statement(const Mnemonic_statement& row) {
    Emit_line_label();
    row.compile(row.word);
}

// ---- Decrement or increment and jump -----------------------------------------

namespace {

// variable := variable - 1 or + 1 through the byte generators.
void Step_variable(bool decrement, const std::string& variable) {
    if (decrement) Sub_BTNMBT(variable, "1", variable);
    else Add_BTNMBT(variable, "1", variable);
}

}  // namespace

void Compile_decrement_jump(std::string_view word) {
    Emit_line_label();
    Get_token_dot();
    if (Source.Token_buffer.empty()) return Report_error_code(Error_value_missing);
    Classify_operand(Report_name_only, Source.Token_buffer);
    if (Symbols.Current_operand.kind != Kind_byte)
        return Report_error(Error_text, std::string(word) + " mnemonic only operates on BYTE variables");
    const std::string variable = Symbols.Current_operand.assembler_name;

    const bool decrement = word[0] == 'D';
    if (word == "DJZ" || word == "IJZ") {
        Step_variable(decrement, variable);
    } else if (word.ends_with("C")) {
        Emit_movlw("1");
        if (decrement) Emit_subwf_f(variable);
        else Emit_addwf_f(variable);
    }

    if (Expect_comma() == 0) return;
    Get_token();
    const std::string label = Source.Token_buffer;
    if (label.empty()) return Report_error(Error_missing, "LABEL name");
    if (Find_label(1, label) != 1) return;
    Report_warning(Warning_macro_mnemonic, word);

    if (word == "DJNZ" || word == "IJNZ") {
        if (Device.PIC_PAGES <= 1 || Core_16()) {
            if (decrement) Emit_decfsz_f(variable);
            else Emit_incfsz_f(variable);
            if (Core_16()) Emit_long_jump(label);
            else Emit_goto(label);
        } else {
            Step_variable(decrement, variable);
            Emit_bit_jump(0, "STATUS", 2, label);
        }
        return;
    }
    if (word == "DJZ" || word == "IJZ") return Emit_bit_jump(1, "STATUS", 2, label);
    // DJNC, IJNC: carry clear; DJC, IJC: carry set.
    Emit_bit_jump(word.ends_with("NC") ? 0 : 1, "STATUS", 0, label);
}

}  // namespace quarlo
