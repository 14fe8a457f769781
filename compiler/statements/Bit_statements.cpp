/*
 * Compiles SETBIT, CLEARBIT, GETBIT and the rotates ROL and ROR. The statements read their
 * operands from left to right through the shared cursor in Source.Current_line, so the order of
 * the reads is the syntax. For the bit statements a constant index is resolved while compiling to
 * one byte and one bit; any other index is loaded at run time into GEN or W for a routine chosen
 * by the variable's size. An operand that is refused ends the statement early, before the check
 * for its end.
 */
#include "statements/Bit_statements.h"

#include <string>
#include <utility>

#include "core/Compile_state.h"
#include "core/Constant_loaders.h"
#include "core/Device_file.h"
#include "core/Float_format.h"
#include "core/Flow_writers.h"
#include "core/Messages.h"
#include "core/Mnemonics.h"
#include "core/Operand_classification.h"
#include "core/Requirement_flags.h"
#include "core/Runtime_bit_operations.h"
#include "core/Scanner.h"
#include "core/System_variables.h"
#include "core/Typed_moves.h"
#include "core/Variable_table.h"
#include "core/Writer_context.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_prescan.h"
#include "statements/Memory_operands.h"

namespace quarlo {

namespace {

bool Sixteen_bit_core() { return Device.Device_core == Core_16bit; }

// Reads the variable whose bit is used: a BYTE, WORD or DWORD variable.
// False (reported) for anything else.
bool Read_bit_variable(const char* word, Statement_operand& x, bool rotation = false) {
    if (Prescan_expression() > 1) {
        Report_error(Error_text, rotation ? "Expressions not supported with ROL/ROR"
                                          : "Expressions not supported at this position");
        return false;
    }
    if (!Read_statement_operand(x)) return false;
    if (x.kind == Kind_byte || x.kind == Kind_word || x.kind == Kind_dword) return true;
    const std::string name = x.kind == Kind_bit ? x.text : x.name.empty() ? x.text : x.name;
    Report_error(Error_text, "'" + name + "' is an unsupported variable type for " + word);
    return false;
}

// The byte of the variable that holds bit n, and the bit within it.
std::pair<std::string, int> Bit_byte(const Statement_operand& x, uint32_t n) {
    // The tests run from the highest byte down, so each needs a lower bound alone. DWORD bit 19
    // fails the first test and gives the HH byte, bit 3; WORD bit 11 gives the H byte, bit 3. A
    // BYTE index keeps its low three bits.
    if (x.kind == Kind_dword && n >= 24) return {x.name + "HHH", static_cast<int>(n - 24)};
    if (x.kind == Kind_dword && n >= 16) return {x.name + "HH", static_cast<int>(n - 16)};
    if (x.kind != Kind_byte && n >= 8) return {x.name + "H", static_cast<int>(n - 8)};
    return {x.name, static_cast<int>(n & 7u)};
}

// The run-time bit position into the count register (GEN; W on the 16-bit
// core). False when the statement ends.
bool Load_bit_index(const char* word) {
    const bool into_w = Sixteen_bit_core();
    if (Prescan_expression() > 1) {
        Compile_expression_into(into_w ? Kind_wreg : Kind_byte, into_w ? "NONE" : "GEN", 0);
        return true;
    }
    Statement_operand x;
    if (!Read_statement_operand(x)) return false;
    switch (x.kind) {
        case Kind_byte:
        case Kind_word:
        case Kind_dword:
            if (into_w) Move_byte_to_w(x.name);
            else Move_byte(x.name, "GEN");
            return true;
        case Kind_bit:
            if (into_w) Move_bit_to_w(x.name, x.bit);
            else Move_bit_to_byte(x.name, x.bit, "GEN");
            return true;
        case Kind_float:
            if (into_w) Move_float_to_w(x.name);
            else Move_float_to_byte(x.name, "GEN");
            return true;
        case Kind_byte_array:
        case Kind_word_array:
            Load_array_operand(x, into_w ? Kind_wreg : Kind_byte, into_w ? (x.kind == Kind_word_array ? "WREG" : "") : "GEN");
            return true;
        // A single constant does not normally come this far, because the callers try
        // Constant_index first.
        default:
            Report_error(Error_text, "'" + x.text + "' is an unsupported variable type for " + word);
            return false;
    }
}

// A single constant index at the cursor: its value; the cursor is then
// past it. Otherwise the cursor stays.
bool Constant_index(uint32_t& value) {
    const uint32_t at = Source.Current_line.cursor;
    if (Prescan_expression() > 1) return false;
    Statement_operand x;
    Peek_char();
    const uint32_t start = Source.Current_line.cursor;
    // This token is read just to learn whether an operand is there at all. The cursor then returns
    // to its start, so that Read_statement_operand sees the operand whole.
    Get_token_dot();
    const std::string text = Source.Token_buffer;
    Source.Current_line.cursor = start;
    if (text.empty()) {
        Source.Current_line.cursor = at;
        return false;
    }
    if (!Read_statement_operand(x)) return false;
    if (x.kind == Kind_constant) {
        value = Evaluate_constant(x.name);
        return true;
    }
    // The operand is a variable, so the cursor goes back for Load_bit_index to read it again and
    // emit the code that loads it.
    Source.Current_line.cursor = at;
    return false;
}

// The shared body of SETBIT and CLEARBIT; the flag selects the word used in messages, the constant
// written and the run-time routine.
void Set_or_clear(bool set) {
    const char* word = set ? "SETBIT" : "CLEARBIT";
    Declare_system_variable("GEN");
    Declare_system_variable("PP0");
    Emit_line_label();
    Statement_operand x;
    if (!Read_bit_variable(word, x)) return;
    if (!Expect_comma()) return;
    uint32_t n = 0;
    if (Constant_index(n)) {
        const auto [byte, b] = Bit_byte(x, n);
        Load_bit_constant(set ? "1" : "0", byte, b);
        Check_end_of_statement();
        return;
    }
    if (!Load_bit_index(word)) return;
    // The routines are given the variable's name alone and take the position from where
    // Load_bit_index has just left it, so no code may be emitted in between. Read_bit_variable let
    // through just these three kinds, so exactly one of the lines applies.
    if (x.kind == Kind_byte) set ? Set_bit_in_byte(x.name) : Clear_bit_in_byte(x.name);
    if (x.kind == Kind_word) set ? Set_bit_in_word(x.name) : Clear_bit_in_word(x.name);
    if (x.kind == Kind_dword) set ? Set_bit_in_dword(x.name) : Clear_bit_in_dword(x.name);
    Check_end_of_statement();
}

}  // namespace

void Compile_setbit() { Set_or_clear(true); }

void Compile_clearbit() { Set_or_clear(false); }

// Compiles GETBIT with its result going to the target described by kind, name and bit; a kind
// without a case of its own leaves the result in W. The kind of Symbols.Current_operand is put
// back at the end, so failures fall through to that line instead of returning early. The end of
// the statement is not checked here, which leaves the rest of the line to the caller.
void Getbit_function(int32_t kind, const std::string& name, int32_t bit) {
    const int32_t saved_kind = Symbols.Current_operand.kind;
    Declare_system_variable("GEN");
    Declare_system_variable("PP0");
    Emit_line_label();
    Statement_operand x;
    if (Read_bit_variable("GETBIT", x) && Expect_comma()) {
        uint32_t n = 0;
        if (Constant_index(n)) {
            const auto [byte, b] = Bit_byte(x, n);
            switch (kind) {
                case Kind_byte: Move_bit_to_byte(byte, b, name); break;
                case Kind_word: Move_bit_to_word(byte, b, name); break;
                case Kind_dword: Move_bit_to_dword(byte, b, name); break;
                case Kind_float: Move_bit_to_float(byte, b, name); break;
                case Kind_bit: Move_bit_to_bit(byte, b, name, bit); break;
                default: Move_bit_to_w(byte, b); break;
            }
        } else {
            // The variable is copied to PP0 before the index is loaded, so the code for the copy
            // cannot disturb an index already waiting in GEN or W.
            if (x.kind == Kind_byte) Move_byte(x.name, "PP0");
            if (x.kind == Kind_word) Move_word_to_word(x.name, "PP0");
            if (x.kind == Kind_dword) {
                Declare_system_variable("PP0H");
                Declare_system_variable("PP0HH");
                Declare_system_variable("PP0HHH");
                Move_dword_to_dword(x.name, "PP0");
            }
            if (Load_bit_index("GETBIT")) {
                // The Kind_byte argument is the same for every target: the bit arrives in W, and
                // the switch below converts it to the target's kind.
                if (x.kind == Kind_byte) Get_bit_of_byte(Kind_byte);
                if (x.kind == Kind_word) Get_bit_of_word(Kind_byte);
                if (x.kind == Kind_dword) Get_bit_of_dword(Kind_byte);
                switch (kind) {
                    case Kind_byte: Emit_store_w(name); break;
                    case Kind_word: Store_w_to_word(name); break;
                    case Kind_dword: Store_w_to_dword(name); break;
                    case Kind_float: Store_w_to_float(name); break;
                    case Kind_bit: Store_w_to_bit(name, bit); break;
                    default: break;
                }
            }
        }
    }
    Symbols.Current_operand.kind = saved_kind;
}

// Compiles ROL (which is 0) or ROR (any other value). The rotation runs through the carry, STATUS
// bit 0, which an optional second operand sets up first; without one, the carry goes in as earlier
// code left it.
void Compile_rol_ror(int which) {
    const char* word = which == 0 ? "ROL" : "ROR";
    Emit_line_label();
    Statement_operand x;
    if (!Read_bit_variable(word, x, true)) return;
    if (Peek_char() == ',') {
        if (!Expect_comma()) return;
        Peek_char();
        const uint32_t at = Source.Current_line.cursor;
        Get_token();
        const std::string carry = Source.Token_buffer;
        if (carry == "SET" || carry == "CLEAR") {
            carry == "SET" ? Emit_setc() : Emit_clrc();
        } else {
            // The token was neither SET nor CLEAR, so it is given back and read again as an
            // expression or operand.
            Source.Current_line.cursor = at;
            if (Prescan_expression() > 1) {
                Compile_expression_into(Kind_wreg, "NONE", 0);
                Store_w_to_bit("STATUS", 0);
            } else {
                Statement_operand c;
                if (!Read_statement_operand(c)) return;
                switch (c.kind) {
                    // A constant sets the carry when it is not zero, while a variable passes on
                    // its bit 0: the constant 2 sets the carry, a BYTE holding 2 clears it.
                    case Kind_constant: Evaluate_constant(c.name) != 0 ? Emit_setc() : Emit_clrc(); break;
                    case Kind_byte:
                    case Kind_word:
                    case Kind_dword: Copy_bit0_to_bit(c.name, "STATUS", 0); break;
                    case Kind_bit: Move_bit_to_bit(c.name, c.bit, "STATUS", 0); break;
                    default:
                        return Report_error(Error_text, "'" + c.text + "' is an unsupported variable type for " + word);
                }
            }
        }
    }
    const char* const highs[] = {"", "H", "HH", "HHH"};
    const int bytes = x.kind == Kind_byte ? 1 : x.kind == Kind_word ? 2 : 4;
    // The carry takes the bit from one byte to the next, so ROL starts at the lowest byte and ROR
    // at the highest, and nothing that changes the carry may come between. With the carry clear,
    // ROL of the WORD 0x0180 turns the low byte 0x80 into 0x00 with carry 1, then the high byte
    // 0x01 into 0x03, giving 0x0300. The bit pushed out last stays in the carry.
    for (int i = 0; i < bytes; ++i) {
        if (which == 0) Emit_rlf_f(x.name + highs[i]);
        else Emit_rrf_f(x.name + highs[bytes - 1 - i]);
    }
    Check_end_of_statement();
}

}  // namespace quarlo
