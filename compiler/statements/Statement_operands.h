// What every statement family reads its operands with.
#pragma once

#include <cstdint>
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
    // A constant's record as written, the same for a number and for a
    // SYMBOL or CON name: whether it is negative (-5), past 32 bits.
    Operand_constant written_constant;

    // A constant's value (kind Kind_constant or Kind_float_constant) as the
    // statement takes it (-5 is 251), the same for a number and for a
    // SYMBOL or CON name.
    Operand_constant value() const { return Constant_operand_value(kind, name); }
};

// Reads one operand with Get_token_dot and classifies it
// (Classify_statement_operand: a named constant reads as its value). An
// empty operand is error 15 ("Variable or Value is Missing"): false.
bool Read_line_operand(Line_operand& operand);

// A statement's argument, which may be an expression. At the statement's
// end, or for an empty token, "Variable or Value is Missing" is reported
// (missing); a port the device lacks is reported (missing); an expression
// of two or more operands is left unread (expression); otherwise the
// operand is read with Get_token_dot and classified into text and operand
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
