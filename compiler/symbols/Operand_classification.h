// Operand classification, variable lookup and number texts.
//
// Classify_operand turns an operand text of the source (COUNT, W.HIGHBYTE,
// FLAGS.3, $1F, -5, 2.5 ...) into Symbols.Current_operand: its Operand_kind,
// address, bit number and the assembler name the code generators write.
//
// Number texts: decimal; "$" or a leading 0X hexadecimal; "%" or a leading 0B
// base 2. Texts come from the upper-case scan copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/Variable_table.h"

namespace quarlo {

// Fills Symbols.Current_operand from the text. report 1 reports an undefined
// name and declares the built-in system names on first use, and takes the
// operand as one the statement reads or drives: a port, or a bit of one,
// warns of each of its pins left analogue
// (Warn_if_port_operand_left_analogue). Report_name_only reports as 1 for a
// name that is declared or addressed, not read or driven. The text is not
// changed.
void Classify_operand(int report, std::string_view text);
// The report of Classify_operand for a name that no statement reads or
// drives by it: SYMBOL and DIM ... AS aliases, a DECLARE's pin or port, a
// DATA item or constant expression that takes a variable's address, an
// assembler mnemonic's register, and the writer's bank lookups
// (Variable_address).
inline constexpr int Report_name_only = 2;

// Classify_operand (report 1) for an operand a statement reads. A SYMBOL or
// CON name of a constant is then read as its value written in its place:
// the value's text is classified in turn and becomes the text, so that a
// statement takes a named constant exactly as the number (the same code,
// checks and messages), never its name.
void Classify_statement_operand(std::string& text);

// True when the name (after Prefix_short_name) is an entry, or is a built-in
// system name that report 1 declared before pass 4; fills Current_operand
// from the entry (also from one just declared). report 1 reports
// " Variable ' <name> ' not defined". The caller's text is not changed: a
// caller that needs the stored form applies Prefix_short_name itself.
bool Lookup_variable(int report, std::string_view name);

// The address that Classify_operand (report 1) finds for the name. The
// Current_operand kind, address, bit number and assembler name are as they
// were before the call. This is what the instruction writer uses to find a
// register's RAM bank.
int32_t Variable_address(std::string_view name);

// The next non-blank character of the statement; a '-' or '~' is consumed.
char Skip_unary_sign();

// A value's one sign: '-' or '~' is consumed into sign, else sign is 0 and
// nothing moves. A sign straight after the sign ("--5", "-~B") is no value,
// as in an expression: "Value Expected", false. (Read as one signed literal
// the "-5" after the first sign would be taken, and the first sign dropped.)
bool Read_one_sign(char& sign);

// The direction register of a port: GPIO gives TRISB, PORTA..PORTG give
// TRISA..TRISG; anything else reports "Unknown PORT" and gives TRISB.
std::string Port_to_tris(std::string_view port_name);

// The output latch of a port on the 16-bit core: PORTA..PORTK give
// LATA..LATK where the device declares the latch; any other name comes back
// as it stands.
std::string Port_to_latch(std::string_view port_name);

// Puts "_" before a one-character name that starts with a letter or '_' and
// is no label, and before every name whose second character is '#'.
std::string Prefix_short_name(std::string_view name);
void Prefix_short_name_in_place(std::string& name);
// A stored name as the program writes it: a one-letter name without the "_"
// that Prefix_short_name put before it.
std::string Shown_name(std::string_view stored);

// The value of a number text. A number past 32 bits gives its low 32 bits.
uint32_t Evaluate_constant(std::string_view text);
int32_t Binary_text_value(std::string_view text);
// The length of the number at the start of a number text: the digits of its
// base after a "$", "%", 0X or 0B prefix (any decimal digit for base 2, which
// Binary_text_value checks itself).
size_t Number_text_length(std::string_view text);
int32_t Hex_text_value(std::string_view text);

// The value of a constant: the one record every reader of a constant asks,
// for a number written in the statement and for a SYMBOL or CON name alike.
// A constant keeps the value it was written with, from the scanner to the
// constant table: an integer as a signed value wider than 32 bits (-2 and
// 4294967294 are two constants, with the same 32 bits), a float as its
// exact decimal text. How to use it: classify the operand, then
// Constant_operand_value(Symbols.Current_operand) (or the kind and the
// assembler name); read
//   written      the value as written (signed, wider than 32 bits: a number
//                the statement wrote past 32 bits keeps its magnitude);
//   negative()   whether it was written negative;
//   folded()     the value it gives in a constant expression (~5 is -6
//                there, as ~5 written in the expression is);
//   as_number()  the value a number written with that sign in a statement
//                stands for: a negative value at the width of its magnitude
//                (-5 is 251, -300 is 65236, -70000 its 32-bit two's
//                complement), any other as it is. A reader that takes the
//                constant where a statement takes a number (a count, an
//                address, a time-out, an item) takes this;
//   bits         its 32 bits (a negative value as its two's complement);
//   bits_at(n)   the low n bytes of those bits; byte(i) the i-th byte;
//   exact        the exact value (a float's as written, not rounded);
//   float_text   a float's decimal text (for Encode_float_constant).
// Never read a constant from the text the program wrote, which for a named
// constant is its name, nor guess its sign from its bits.
struct Operand_constant {
    bool is_float = false;
    // An integer constant's value as written; a float constant's value
    // truncated toward zero.
    int64_t written = 0;
    // The written value's low 32 bits (a float's truncated value's).
    uint32_t bits = 0;
    // The exact value: a float constant's as written (not rounded to a
    // FLOAT), an integer constant's written value.
    double exact = 0;
    // A float constant's decimal text, what the float constant loaders and
    // Encode_float_constant take; "" for an integer constant.
    std::string float_text;
    // Written as a complement ('~' before a magnitude), and that magnitude
    // (0 for any other constant): a reader that takes the written ~N its own
    // way (an expression, a condition) takes the named one so.
    bool complement = false;
    uint64_t complemented = 0;

    bool negative() const { return written < 0; }
    // Written past what 32 bits hold: above 4294967295, or below
    // -2147483648; bits are then the low 32 bits of what was written.
    bool past_32_bits() const { return written > 0xFFFFFFFFll || written < -0x80000000ll; }
    uint32_t as_number() const;
    // The value the number written in its place gives in a constant
    // expression, as the integer evaluator takes a literal: the magnitude's
    // low 32 bits, then its sign at 32 bits (~5 is -6, -5 is -5,
    // 4294967336 is 40); wrapped as the evaluator wraps (Wrapped_value).
    int64_t folded() const;
    // The number as a statement writes it, in decimal: "~5" for a
    // complement, "-5", "4294967336"; a message that quotes a named
    // constant quotes this, as it quotes the number written in its place.
    std::string as_written() const;
    uint32_t bits_at(int bytes) const { return bytes >= 4 ? bits : bits & ((1u << (8 * bytes)) - 1u); }
    uint8_t byte(int index) const { return static_cast<uint8_t>(bits >> (8 * index)); }
};
// A value the wrapping operators of a constant expression (+ - * & | ^ and
// the signs) gave, taken in 64 bits: kept with its sign while it lies in
// -2^31 .. 2^32-1, else its low 32 bits, as the operation wraps modulo 2^32.
int64_t Wrapped_value(uint64_t v);

// kind Kind_constant or Kind_float_constant with the classified operand's
// assembler name; any other kind gives an integer 0.
Operand_constant Constant_operand_value(int32_t kind, std::string_view assembler_name);
// The classified operand's: a number written in the statement as written
// (-5 negative, 4294967336 past 32 bits), a named constant as declared.
Operand_constant Constant_operand_value(const Operand_record& operand);
// The value a number written with a sign ('-' or '~') before its magnitude
// stands for: at the width of the magnitude (-5 is 251, ~5 is 250, -1000 is
// 64536, -0 is 0; past 65535, 32 bits).
uint32_t Signed_number_value(char sign, uint32_t magnitude);
// The same as written: a magnitude past 65535 keeps its sign (-70000 is
// -70000, ~70000 is -70001; a complement at 32 bits, so ~4294967040 is
// 255); a number without a sign (sign 0) is itself.
int64_t Written_number_value(char sign, uint32_t magnitude);

// True for the 56 names that a report-1 lookup declares as system variables.
bool Is_builtin_system_name(std::string_view name);


}  // namespace quarlo
