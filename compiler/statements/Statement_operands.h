// What every statement family reads its operands with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "symbols/Operand_classification.h"
#include "symbols/Variable_table.h"

namespace quarlo {

// One operand as read from the line and classified.
struct Line_operand {
    std::string text;       // as read from the line; a named constant's
                            // value text (Classify_statement_operand)
    int32_t kind = 0;       // Operand_kind after classification
    std::string name;       // assembler name
    int32_t bit = 0;        // bit of a BIT operand
    uint32_t start = 0;     // cursor position of its first character
    // An array element written in parentheses, "(BA[1])": its index is
    // read when the element is loaded, and the closing parenthesis after it.
    bool closed_after_index = false;
    // A constant's record as written, the same for a number and for a
    // SYMBOL or CON name: whether it is negative (-5), past 32 bits.
    Operand_constant written_constant;

    // A constant's value (kind Kind_constant or Kind_float_constant) as the
    // statement takes it (-5 is 251), the same for a number and for a
    // SYMBOL or CON name.
    Operand_constant value() const { return Constant_operand_value(kind, name); }
};

// Whether the argument at the cursor is worked out when the program runs:
// an expression of two or more operands that are not all integer
// constants (Prescan_expression, whose answers stay). A constant written
// as an expression is no such argument: the readers below take it as the
// number it folds to. The cursor stays.
bool Argument_is_computed();

// The text of the number a constant argument stands for, where it is
// written as more than one number or name: a constant expression folded by
// the integer constant evaluator ("60000 + 10000" reads as "70000",
// "4294967295 + 1" as "4294967296", past 32 bits, "~0 - 1" as "-2"), a
// constant in parentheses, or a sign before a named constant, which is the
// signed number written there ("-K" with SYMBOL K = 32 reads as "-32", "~K"
// as "~32"; before a constant declared negative or as a complement the
// sign folds: "-K" of K = -5 is "5"). The cursor ends on the character
// that ended it. Anything else gives nothing and leaves the cursor.
// A fold past 32 bits is warned of, as a number past 32 bits is where it is
// pre-scanned; with `whole` it is not: a token reader takes the folded
// number whole and judges it as it judges the same number written (a table
// entry, an address, a STEP or a bit count refused alone, a column taken).
std::optional<std::string> Read_folded_constant(bool whole = false);
// Read_folded_constant for a reader that takes a number's sign apart (the
// number items of output statements, a side of a condition, the right side
// of an assignment): the number's sign ('-' or '~') into sign, its
// magnitude as the text ("~0 - 1" gives '-' and "2", "~K" gives '~' and
// "32"); nothing read and sign unchanged when there is no such constant.
std::optional<std::string> Read_folded_magnitude(char& sign);
// Whether Read_folded_constant would read the argument at the cursor (a
// pre-scan; the cursor stays at the argument, its blanks skipped).
bool Constant_expression_ahead();

// The text Read_argument_text would read at the cursor, left unread (the
// cursor stays); nothing when the argument is worked out when the program
// runs (Argument_is_computed).
std::optional<std::string> Peek_argument_text();

// The text of one operand read from the line, unclassified: the number a
// constant written as more than a number or a name folds to
// (Read_folded_constant), else the token (Get_token_dot). A token reader
// takes the fold whole (`whole`), as it takes the number written; a reader
// whose number written is pre-scanned warns of the fold as the pre-scan
// warns of the number.
std::string Read_argument_text(bool whole = true);

// Read_argument_text for a reader that takes a number by its low 32 bits
// (a column, a mode, a count, a byte stored): a number written past them, a
// named constant declared past them and a fold past them are each warned
// of, as where the pre-scan reads them, and the text is the number whole.
std::string Read_low_bits_argument_text();

// Reads one operand with Get_token_dot (a constant expression through
// Read_folded_constant, as the number it folds to) and classifies it
// (Classify_statement_operand: a named constant reads as its value). An
// empty operand is error 15 ("Variable or Value is Missing"): false. With
// `whole` a fold past 32 bits is taken whole, unwarned (Read_argument_text).
bool Read_line_operand(Line_operand& operand, bool whole = false);
// Read_line_operand for an output item, which may stand in parentheses,
// straight after a number modifier ("DEC(X)", "DEC3 (W)") or alone ("(X)"):
// the operand inside them is the item, read as it is written bare, the ')'
// is stepped over (after an array element's index, when the element is
// loaded: Load_array_operand). No ')' after it is error 19. False after a
// report.
bool Read_item_operand(Line_operand& operand);
// Read_line_operand for a reader that takes a number by its low 32 bits,
// warned of past them (Read_low_bits_argument_text).
bool Read_low_bits_operand(Line_operand& operand);
// The classification of Read_line_operand of a text already read (the
// start stays as set).
void Classify_line_operand(const std::string& text, Line_operand& operand);

// A statement's argument, which may be an expression. At the statement's
// end, or for an empty token, "Variable or Value is Missing" is reported
// (missing); a port the device lacks is reported (missing); an expression
// computed at run time is left unread (expression, Argument_is_computed);
// otherwise the operand is read as Read_line_operand reads it (a constant
// expression as the number it folds to) and classified into text and operand
// (Classify_statement_operand), and a floating-point constant is refused
// (missing): every argument read so is a pin, a count, an amount or a
// variable.
enum class Statement_operand : uint8_t { missing, expression, operand };
Statement_operand Read_argument_operand(std::string* text, Operand_record* operand);

// A port the device lacks ("LOW PORTC.0" on a part with port B alone) is
// named as such, before the operand's own messages; true after the error.
bool Port_missing(const std::string& text);

// A register given by a constant address, written or named, that 32 bits
// hold: one written past them (4294967336) names no register, never the one
// at its low 32 bits, and is refused with "<what>: the <device> has no RAM
// at address <as written>", a named constant quoted as the number written
// in its place (`what` ends with the name: "POKE K"). False after the
// report.
bool Address_within_32_bits(const Operand_constant& address, const std::string& what, std::string_view written);

// A register given by a constant address, written or named (POKE, PEEK,
// SET, CLEAR): an address of the part's data memory, bank bits included
// (0 to 511 on the 16F877A, 0 to 127 on the 16F505, 0 to 4095 on the
// PIC18). Past it the bits an instruction keeps would name another
// register (POKE 512 on the 16F877A would write INDF), so it is refused
// with "<what>: the <device> has no RAM at address <n>" (a negative
// address as written); so is an address inside it where the part has
// neither RAM nor a register (0x600 on the 18F452, 0x150 on the 16F628A),
// which a write would not keep; past 32 bits as Address_within_32_bits.
// False after the report.
bool Address_on_part(const Operand_constant& address, const std::string& what, std::string_view written);

}  // namespace quarlo
