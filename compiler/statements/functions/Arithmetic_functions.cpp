// ABS, NCD, SQR, DCD, SIN, COS, DIG and DIV32. The argument goes into W (a byte) or
// into W with PP0H (a word; a word expression or array element into
// PP0H:PP0), one library routine computes the value, and one store step per
// function puts it into the target. On the 14- and 16-bit cores the routines
// return the result in W (and PP0H); the 12-bit routines return with W = 0,
// so there the result is read back from PP0 (DIG: PP2).
#include "statements/functions/Arithmetic_functions.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "source/Compile_state.h"
#include "writer/Constant_loaders.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "source/Messages.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "writer/Requirement_flags.h"
#include "source/Scanner.h"
#include "symbols/System_variables.h"
#include "writer/Typed_moves.h"
#include "writer/Writer_context.h"
#include "writer/Float_format.h"
#include "symbols/Variable_table.h"
#include "expressions/Div32_dividend.h"
#include "expressions/Expression_compiler.h"
#include "expressions/Expression_prescan.h"
#include "expressions/Expression_state.h"
#include "expressions/Unary_generators.h"
#include "statements/io/Memory_operands.h"
#include "statements/Statement_operands.h"

namespace quarlo {

namespace {

// How a function's result lies after its routine.
enum class Result_shape {
    Byte,        // W (12-bit core: PP0)
    Digit,       // W (12-bit core: PP2)
    Word,        // W and PP0H (12-bit core: PP0H:PP0)
    Dword,       // PP0..PP0HHH, W = PP0
};

// Keeps the Current_operand kind across a function compiler.
struct Operand_kind_keeper {
    int32_t saved = Symbols.Current_operand.kind;
    ~Operand_kind_keeper() { Symbols.Current_operand.kind = saved; }
};

void Declare(std::initializer_list<const char*> names) {
    for (const char* name : names) Declare_system_variable(name);
}

// The result into the target.
void Store_result(Result_shape shape, int32_t kind, const std::string& name, int32_t bit) {
    const bool twelve = Core_12();
    const char* reg = shape == Result_shape::Digit ? "PP2" : "PP0";
    const bool wide = shape == Result_shape::Word || shape == Result_shape::Dword;
    switch (kind) {
        case Kind_byte:
            if (twelve) Move_byte(reg, name);
            else Emit_store_w(name);
            break;
        case Kind_word:
        case Kind_word_array:
            if (wide && twelve) Move_word_to_word("PP0", name);
            else if (wide) Store_w_pair_to_word("PP0", name);
            else if (twelve) Move_byte_to_word(reg, name);
            else Store_w_to_word(name);
            break;
        case Kind_dword:
            if (shape == Result_shape::Dword) Move_dword_to_dword("PP0", name);
            else if (wide && twelve) Move_word_to_dword("PP0", name);
            else if (wide) Store_w_pair_to_dword("PP0", name);
            else if (twelve) Move_byte_to_dword(reg, name);
            else Store_w_to_dword(name);
            break;
        case Kind_bit:
            if (twelve) Copy_bit0_to_bit(reg, name, bit);
            else Store_w_to_bit(name, bit);
            break;
        case Kind_float:
            if (shape == Result_shape::Dword) Move_dword_to_float("PP0", name);
            else if (wide) Move_word_to_float("PP0", name);
            else Store_w_to_float(name);
            break;
        case Kind_byte_array:
        case Kind_wreg:
            if (twelve) Emit_movfw(reg);
            break;
        default: break;
    }
}

// A BIT argument copied straight into the target (NCD and SQR of one bit,
// ABS of one bit, are the bit). False when the target cannot take it.
bool Copy_bit_argument(const Line_operand& x, int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte: Move_bit_to_byte(x.name, x.bit, name); return true;
        case Kind_word:
        case Kind_word_array: Move_bit_to_word(x.name, x.bit, name); return true;
        case Kind_dword: Move_bit_to_dword(x.name, x.bit, name); return true;
        case Kind_bit: Move_bit_to_bit(x.name, x.bit, name, bit); return true;
        case Kind_byte_array:
        case Kind_wreg: Move_bit_to_w(x.name, x.bit); return true;
        default: return false;
    }
}

std::string Text(uint32_t value) { return std::to_string(value); }

// The value of an integer constant operand (a named constant's value, never
// its name), as the same value written as a number is read.
uint32_t Integer_operand_value(const Line_operand& x) { return x.value().as_number(); }

// The magnitude of a float constant operand, from its value text (a named
// constant's value, never its name): the text without its sign.
std::string Float_constant_magnitude_text(const Line_operand& x) {
    const std::string& value = x.name;
    return !value.empty() && (value[0] == '-' || value[0] == '+') ? value.substr(1) : value;
}

// A word value into PP0H (high) and W (low).
void Load_word_constant_pair(uint32_t value) {
    Load_byte_constant(Text((value >> 8) & 255u), "PP0H");
    Load_w_constant(Text(value & 255u));
}

// Routine names and flags of one byte/word routine pair.
struct Routine_pair {
    const char* word;           // "NCD", "SQR" in messages
    const char* byte_flag;
    const char* byte_call;
    const char* word_flag;
    const char* word_call;      // W low, PP0H high
    const char* pair_call;      // PP0H:PP0
};

// NCD and SQR: a byte or 16-bit argument, a byte result.
void Byte_result_function(const Routine_pair& r, int32_t kind, const std::string& name, int32_t bit) {
    Operand_kind_keeper keeper;
    Declare({"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3"});
    Emit_line_label();
    const std::string word = r.word;
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_word, "PP0", 0);
        Request_routine(r.word_flag);
        Emit_call(r.pair_call);
        return Store_result(Result_shape::Byte, kind, name, bit);
    }
    Line_operand x;
    if (!Read_line_operand(x)) return;
    switch (x.kind) {
        case Kind_byte:
            Move_byte_to_w(x.name);
            Request_routine(r.byte_flag);
            Emit_call(r.byte_call);
            break;
        case Kind_word:
            Load_word_to_w_pair(x.name, "PP0");
            Request_routine(r.word_flag);
            Emit_call(r.word_call);
            break;
        case Kind_constant: {
            const uint32_t value = Integer_operand_value(x);
            if (value > 65535u) return Report_error(Error_text, "Values larger than 65535 not supported with " + word);
            if (value < 256u) {
                Load_w_constant(Text(value));
                Request_routine(r.byte_flag);
                Emit_call(r.byte_call);
            } else {
                Load_word_constant_pair(value);
                Request_routine(r.word_flag);
                Emit_call(r.word_call);
            }
            break;
        }
        case Kind_byte_array:
            Load_array_operand(x, Kind_wreg, "");
            Request_routine(r.byte_flag);
            Emit_call(r.byte_call);
            break;
        case Kind_word_array:
            Load_array_operand(x, Kind_word, "PP0");
            Request_routine(r.word_flag);
            Emit_call(r.pair_call);
            break;
        case Kind_bit:
            if (!Copy_bit_argument(x, kind, name, bit))
                Report_error(Error_unsupported_type, "FLOAT");
            return;
        case Kind_dword: return Report_error(Error_text, "DWORD type variables not supported with " + word);
        case Kind_float_constant: return Report_error(Error_text, "Floating point values not supported with " + word);
        case Kind_float: return Report_error(Error_text, "FLOAT type variables not supported with " + word);
        default: return Report_error(Error_unsupported_type, x.text);
    }
    Store_result(Result_shape::Byte, kind, name, bit);
}

// "-" or "~" before an argument: 0 when none.
char Read_prefix() {
    const char c = Peek_char();
    if (c != '-' && c != '~') return 0;
    ++Source.Current_line.cursor;
    return c;
}

uint32_t Apply_prefix(char prefix, uint32_t value) {
    if (prefix == '-') return 0u - value;
    if (prefix == '~') return ~value;
    return value;
}

// W := the prefix applied to W.
void Prefix_w(char prefix) {
    if (prefix == '-') Negate_WRWR();
    if (prefix == '~') Complement_WRWR();
}

// SIN and COS: the angle (a byte) into W, a call of the routine, the signed
// byte result sign-extended into wider targets.
void Trig_function(const char* word, const char* call, const char* flag, int32_t kind, const std::string& name,
                   int32_t bit) {
    Operand_kind_keeper keeper;
    Declare({"PP0"});
    if (Core_12()) Declare({"PP0H"});
    Emit_line_label();
    Request_routine(flag);
    const char prefix = Skip_unary_sign();
    const char sign = prefix == '-' || prefix == '~' ? prefix : 0;
    if (Argument_is_computed()) {
        if (sign == 0) {
            Compile_expression_into(Kind_wreg, "NONE", 0);
        } else {
            Compile_expression_into(Kind_byte, "PP0", 0);
            Emit_movfw("PP0");
            Prefix_w(sign);
        }
    } else {
        Line_operand x;
        if (!Read_line_operand(x)) return;
        switch (x.kind) {
            case Kind_byte:
            case Kind_word:
            case Kind_dword:
                // The low byte of a negation is the negation of the low byte.
                if (sign == '-') Negate_BTWR(x.name);
                else if (sign == '~') Complement_BTWR(x.name);
                else Move_byte_to_w(x.name);
                break;
            case Kind_bit:
                if (sign == '-') Negate_BIWR(x.name, x.bit);
                else if (sign == '~') Complement_BIWR(x.name, x.bit);
                else Move_bit_to_w(x.name, x.bit);
                break;
            case Kind_constant: Load_w_constant(Text(Apply_prefix(sign, Integer_operand_value(x)) & 255u)); break;
            case Kind_byte_array:
                Load_array_operand(x, Kind_wreg, "");
                Prefix_w(sign);
                break;
            case Kind_word_array:
                Load_array_operand(x, Kind_wreg, "WREG");
                Prefix_w(sign);
                break;
            case Kind_float: Move_float_to_w(x.name); break;
            case Kind_float_constant:
                return Report_error(Error_text, std::string("Floating point values not supported with ") + word);
            default: return Report_error(Error_unsupported_type, x.text);
        }
    }
    if (kind == Kind_float) {
        if (std::string(word) == "SIN")
            return Report_error(Error_text, "SIN command cannot return its value to a FLOAT type variable");
        return Report_error(Error_text, "COS command cannot return its value to a FLOAT type veriable");
    }
    Emit_call(call);
    Store_result(Result_shape::Byte, kind, name, bit);
    // The signed byte fills the upper bytes with its sign.
    if (kind == Kind_word || kind == Kind_word_array || kind == Kind_dword) {
        for (const char* high : {"H", "HH", "HHH"}) {
            if (kind != Kind_dword && std::string(high) != "H") break;
            Emit_btfsc_banked(name, 7);
            Emit_decf_f(name + high);
        }
    }
}

}  // namespace

void Sin_function(int32_t kind, const std::string& name, int32_t bit) {
    Trig_function("SIN", "Sin", "Sin_required", kind, name, bit);
}

void Cos_function(int32_t kind, const std::string& name, int32_t bit) {
    Trig_function("COS", "cos", "Cos_required", kind, name, bit);
}

void Ncd_function(int32_t kind, const std::string& name, int32_t bit) {
    static const Routine_pair ncd{"NCD", "Ncd_required", "nc@d", "Ncd_word_required", "ncd@w", "ncd@p"};
    Byte_result_function(ncd, kind, name, bit);
}

void Sqr_function(int32_t kind, const std::string& name, int32_t bit) {
    static const Routine_pair sqr{"SQR", "Sqr_required", "sq@r", "Sqrl_required", "sqr@w", "sqr@p"};
    Byte_result_function(sqr, kind, name, bit);
}

namespace {

// ABS of a FLOAT variable (any prefix ignored): the sign bit cleared. A
// FLOAT target takes the four bytes; an integer target takes the magnitude
// through INT@3232, truncated toward zero.
void Abs_of_float(const std::string& source, int32_t kind, const std::string& name, int32_t bit) {
    if (kind == Kind_float) {
        if (source != name) Move_float_to_float(source, name);
        Emit_bcf_banked(name + "H", 7);
        return;
    }
    Declare({"_SIGN", "_FP_FLAGS", "_AEXP", "TNC_AARGHHH", "TNC_AARGHH", "TNC_AARGH", "TNC_AARG", "_AARGB4"});
    Request_routine(Float_to_int_required);
    Load_aarg_from_float(source);
    Emit_bcf_banked("TNC_AARGHHH", 7);
    Emit_call("INT@3232");
    switch (kind) {
        case Kind_byte: return Store_aarg_to_byte(name);
        case Kind_word:
        case Kind_word_array: return Store_aarg_to_word(name);
        case Kind_dword: return Store_aarg_to_dword(name);
        case Kind_bit: return Store_aarg_to_bit(name, bit);
        default: return Emit_movfw("TNC_AARG");
    }
}

// ABS of an integer constant is a constant, worked out here as the routines
// would give it: the constant (after its prefix) read signed at the width
// of its value, a value below 256 as a signed byte, below 65536 as a signed
// word, else as a signed 32-bit value.
uint32_t Abs_of_constant(char prefix, uint32_t value) {
    const uint32_t v = Apply_prefix(prefix, value);
    int64_t s = static_cast<int32_t>(v);
    if (value < 256u) s = static_cast<int8_t>(v & 255u);
    else if (value < 65536u) s = static_cast<int16_t>(v & 65535u);
    return static_cast<uint32_t>(s < 0 ? -s : s);
}

// A constant result into the target, where Store_result puts a computed one.
void Store_constant_result(uint32_t value, int32_t kind, const std::string& name, int32_t bit) {
    switch (kind) {
        case Kind_byte: return Load_byte_constant(Text(value & 255u), name);
        case Kind_word:
        case Kind_word_array: return Load_word_constant(Text(value & 65535u), name);
        case Kind_dword: return Load_dword_constant(Text(value), name);
        case Kind_bit: return Load_bit_constant(Text(value & 1u), name, bit);
        case Kind_float: return Load_float_constant(Text(value), name);
        case Kind_byte_array:
        case Kind_wreg: return Load_w_constant(Text(value & 255u));
        default: return;
    }
}

}  // namespace

void Abs_function(int32_t kind, const std::string& name, int32_t bit) {
    Operand_kind_keeper keeper;
    Declare({"PP0", "PP0H"});
    Emit_line_label();
    const char prefix = Read_prefix();
    // The byte routine gives the magnitude of a signed byte (0 to 128) in W
    // and PP0; PP0H is left with a copy of the sign, so a wider target
    // takes the byte alone.
    Result_shape shape = Result_shape::Word;
    if (Argument_is_computed()) {
        // A FLOAT value into a FLOAT: worked out in floating point, its sign
        // bit cleared (a prefix changes no magnitude there).
        const auto& answers = Expressions.Prescan;
        if (kind == Kind_float && (answers.Expression_has_float || answers.Expression_has_float_constant)) {
            Compile_expression_into(Kind_float, name, 0);
            Emit_bcf_banked(name + "H", 7);
            return;
        }
        Compile_expression_into(Kind_word, "PP0", 0);
        if (prefix == '-') Negate_WDWD("PP0", "PP0");
        if (prefix == '~') Complement_WDWD("PP0", "PP0");
        Request_routine("Abs_word_required");
        Emit_call("Abs@p");
        return Store_result(shape, kind, name, bit);
    }
    Line_operand x;
    if (!Read_line_operand(x)) return;
    switch (x.kind) {
        case Kind_byte:
            if (prefix == '-') Negate_BTWR(x.name);
            else if (prefix == '~') Complement_BTWR(x.name);
            else Move_byte_to_w(x.name);
            Request_routine("Abs_required");
            Emit_call("Ab@s");
            shape = Result_shape::Byte;
            break;
        case Kind_word:
            if (prefix == 0) {
                Load_word_to_w_pair(x.name, "PP0");
                Request_routine("Abs_word_required");
                Emit_call("Abs@w");
                break;
            }
            if (prefix == '-') Negate_WDWD(x.name, "PP0");
            else Complement_WDWD(x.name, "PP0");
            Request_routine("Abs_word_required");
            Emit_call("Abs@p");
            break;
        case Kind_dword:
            Declare({"PP0HH", "PP0HHH"});
            if (prefix == '-') Negate_DWDW(x.name, "PP0");
            else if (prefix == '~') Complement_DWDW(x.name, "PP0");
            else Move_dword_to_dword(x.name, "PP0");
            Emit_movfw("PP0");
            Request_routine("Abs32_required");
            Emit_call("Abs@w32");
            shape = Result_shape::Dword;
            break;
        case Kind_constant:
            return Store_constant_result(Abs_of_constant(prefix, Integer_operand_value(x)), kind, name, bit);
        case Kind_byte_array:
            Load_array_operand(x, Kind_wreg, "");
            Prefix_w(prefix);
            Request_routine("Abs_required");
            Emit_call("Ab@s");
            shape = Result_shape::Byte;
            break;
        case Kind_word_array:
            Load_array_operand(x, Kind_word, "PP0");
            if (prefix == '-') Negate_WDWD("PP0", "PP0");
            if (prefix == '~') Complement_WDWD("PP0", "PP0");
            Request_routine("Abs_word_required");
            Emit_call("Abs@p");
            break;
        case Kind_bit:
            // Bit 0 is the same in a value and in its negation. A FLOAT
            // takes it as 0.0 or 1.0 (ABS in a FLOAT expression works in
            // floating point).
            if (kind == Kind_float) return Move_bit_to_float(x.name, x.bit, name);
            if (!Copy_bit_argument(x, kind, name, bit)) Report_error(Error_unsupported_type, "FLOAT");
            return;
        case Kind_float_constant: {
            // Its magnitude; an integer target takes it truncated toward 0.
            if (kind == Kind_float) return Load_float_constant(Float_constant_magnitude_text(x), name);
            const double value = std::fabs(x.value().exact);
            if (!(value < 4294967296.0)) return Report_error(Error_unsupported_type, x.text);
            return Store_constant_result(static_cast<uint32_t>(value), kind, name, bit);
        }
        case Kind_float: return Abs_of_float(x.name, kind, name, bit);
        default: return Report_error(Error_unsupported_type, x.text);
    }
    Store_result(shape, kind, name, bit);
}

namespace {

// The bits DCD's value has in a target: bit n is set in them, or the value
// is 0 (a run-time n past them); a constant n past them is refused.
int32_t Dcd_width(int32_t kind) {
    switch (kind) {
        case Kind_word: case Kind_word_array: return 16;
        case Kind_dword: case Kind_float: return 32;
        case Kind_bit: return 1;
        default: return 8;
    }
}

std::string Dcd_width_name(int32_t kind) {
    switch (kind) {
        case Kind_word: case Kind_word_array: return "a WORD";
        case Kind_dword: return "a DWORD";
        case Kind_float: return "a FLOAT";
        case Kind_bit: return "a BIT";
        default: return "a BYTE";
    }
}

}  // namespace

void Dcd_function(int32_t kind, const std::string& name, int32_t bit) {
    Operand_kind_keeper keeper;
    Request_routine("Dcd_required");
    Declare({"PP0", "PP0H", "PP4"});
    Emit_line_label();
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_wreg, "NONE", 0);
    } else {
        Line_operand x;
        if (!Read_line_operand(x)) return;
        switch (x.kind) {
            case Kind_byte:
            case Kind_word: Move_byte_to_w(x.name); break;
            case Kind_constant: {
                // 1 << n, known now.
                const uint32_t n = Integer_operand_value(x);
                const int32_t width = Dcd_width(kind);
                if (n >= static_cast<uint32_t>(width))
                    return Report_error(Error_text, "DCD " + Text(n) + " sets bit " + Text(n) + ", past the " +
                                                        Text(static_cast<uint32_t>(width)) +
                                                        (width == 1 ? " bit of " : " bits of ") +
                                                        Dcd_width_name(kind));
                return Store_constant_result(1u << n, kind, name, bit);
            }
            case Kind_byte_array:
            case Kind_word_array: Load_array_operand(x, Kind_wreg, x.kind == Kind_word_array ? "WREG" : ""); break;
            case Kind_bit:
                // 1 << bit: 1 for a clear bit, 2 for a set one.
                Load_w_constant("1");
                Emit_btfsc_banked(x.name, x.bit);
                Load_w_constant("2");
                if (Core_12()) Emit_movwf("PP0");
                switch (kind) {
                    case Kind_byte: Emit_store_w(name); break;
                    case Kind_word:
                    case Kind_word_array: Store_w_to_word(name); break;
                    case Kind_dword: Store_w_to_dword(name); break;
                    case Kind_float: Store_w_to_float(name); break;
                    case Kind_bit: Store_w_to_bit(name, bit); break;
                    default: break;
                }
                return;
            case Kind_dword: return Report_error(Error_text, "DWORD type variables not supported with DCD");
            case Kind_float_constant: return Report_error(Error_text, "Floating point values not supported with DCD");
            case Kind_float: return Report_error(Error_text, "FLOAT type variables not supported with DCD");
            default: return Report_error(Error_unsupported_type, x.text);
        }
    }
    if (kind == Kind_dword || kind == Kind_float) {
        // Bit n of 32, W = n: the routine's word of bit n - 16 (none for n
        // below 16, where the subtraction wraps past 15) is the high word,
        // its word of bit n the low one.
        Declare({"PP0HH", "PP0HHH"});
        Emit_movwf("PP4");
        Emit_movlw("240");
        Emit_addwf_w("PP4");
        Emit_call("Dc@d");
        Move_byte("PP0", "PP0HH");
        Move_byte("PP0H", "PP0HHH");
        Emit_movlw("16");
        Emit_addwf_w("PP4");
        Emit_call("Dc@d");
        return Store_result(Result_shape::Dword, kind, name, bit);
    }
    Emit_call("Dc@d");
    Store_result(Result_shape::Word, kind, name, bit);
}

void Dig_function(int32_t kind, const std::string& name, int32_t bit) {
    Operand_kind_keeper keeper;
    Declare({"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"});
    Emit_line_label();
    Request_routine("Dig_required");
    // The value into PP0H:PP0.
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_word, "PP0", 0);
    } else {
        Line_operand x;
        if (!Read_line_operand(x)) return;
        switch (x.kind) {
            case Kind_byte: Move_byte_to_word(x.name, "PP0"); break;
            case Kind_word: Move_word_to_word(x.name, "PP0"); break;
            case Kind_bit: Move_bit_to_word(x.name, x.bit, "PP0"); break;
            case Kind_constant: Load_word_constant(Text(Integer_operand_value(x) & 65535u), "PP0"); break;
            case Kind_byte_array:
            case Kind_word_array: Load_array_operand(x, Kind_word, "PP0"); break;
            case Kind_dword: return Report_error(Error_text, "DWORD variable types not supported with DIG");
            case Kind_float_constant: return Report_error(Error_text, "Floating point values not supported with DIG");
            case Kind_float: return Report_error(Error_text, "FLOAT variable types not supported with DIG");
            default: return Report_error(Error_unsupported_type, x.text);
        }
    }
    if (!Expect_comma()) return;
    // The digit number into W.
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_wreg, "NONE", 0);
    } else {
        Line_operand x;
        if (!Read_line_operand(x)) return;
        switch (x.kind) {
            case Kind_byte: Move_byte_to_w(x.name); break;
            case Kind_word: Move_word_to_w(x.name); break;
            case Kind_dword: Move_dword_to_w(x.name); break;
            case Kind_bit: Move_bit_to_w(x.name, x.bit); break;
            case Kind_constant: Load_w_constant(Text(Integer_operand_value(x) & 255u)); break;
            case Kind_float_constant: Load_w_float_constant(x.name); break;
            case Kind_byte_array: Load_array_operand(x, Kind_wreg, ""); break;
            case Kind_word_array: Load_array_operand(x, Kind_wreg, "WREG"); break;
            case Kind_float: Move_float_to_w(x.name); break;
            default: return Report_error(Error_unsupported_type, x.text);
        }
    }
    Emit_call("Dig");
    Store_result(Result_shape::Digit, kind, name, bit);
}

void Div32_function(int32_t kind, const std::string& name, int32_t bit) {
    Operand_kind_keeper keeper;
    Declare({"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3"});
    Emit_line_label();
    switch (Product_before_div32()) {
        case Div32_product::stands: break;
        case Div32_product::wide_or_bit:
            Report_warning(Warning_text, "DIV32 has no product to divide: the multiplication before it has an "
                                         "operand of more than 16 bits or a BIT");
            break;
        case Div32_product::no_multiplication:
            Report_warning(Warning_text, "DIV32 has no product to divide: no multiplication of 16-bit values "
                                         "comes before it");
            break;
    }
    const auto byte_divisor = [] {
        Request_routine("Div32_required");
        Emit_call("dv@32");
    };
    const auto word_divisor = [](bool pair) {
        Request_routine("Div32_word_required");
        Emit_call(pair ? "dv@32p" : "dv@32w");
    };
    const auto constant_divisor = [&](uint32_t value) {
        if (value < 256u) {
            Load_w_constant(Text(value));
            return byte_divisor();
        }
        Load_byte_constant(Text((value >> 8) & 255u), "PP1H");
        Load_w_constant(Text(value & 255u));
        word_divisor(false);
    };
    if (Argument_is_computed()) {
        Compile_expression_into(Kind_word, "PP1", 0);
        word_divisor(true);
    } else {
        Line_operand x;
        if (!Read_line_operand(x)) return;
        switch (x.kind) {
            case Kind_byte: Move_byte_to_w(x.name); byte_divisor(); break;
            case Kind_word: Load_word_to_w_pair(x.name, "PP1"); word_divisor(false); break;
            case Kind_dword: Move_dword_to_word(x.name, "PP1"); word_divisor(true); break;
            case Kind_bit: Move_bit_to_w(x.name, x.bit); byte_divisor(); break;
            case Kind_constant: constant_divisor(Integer_operand_value(x)); break;
            case Kind_float_constant: {
                // Truncated toward 0; its sign is dropped.
                const double value = std::fabs(x.value().exact);
                if (!(value < 4294967296.0)) return Report_error(Error_unsupported_type, x.text);
                constant_divisor(static_cast<uint32_t>(value));
                break;
            }
            case Kind_byte_array: Load_array_operand(x, Kind_wreg, ""); byte_divisor(); break;
            case Kind_word_array: Load_array_operand(x, Kind_word, "PP1"); word_divisor(true); break;
            case Kind_float: Move_float_to_word(x.name, "PP1"); word_divisor(true); break;
            default: return Report_error(Error_unsupported_type, x.text);
        }
    }
    Store_result(Result_shape::Word, kind, name, bit);
}

}  // namespace quarlo
