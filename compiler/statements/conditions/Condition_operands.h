// The operands of a condition. The comparison generators compare variables,
// BIT variables and constants only, so every other operand is first computed
// into a compiler temporary ("TNC@VAR" + depth) and compared as a plain
// variable:
//   a user macro with a result        into a temporary of its return type;
//   an in-line command (ADIN, EREAD, INKEY ...)  into a BYTE or WORD temporary;
//   an array element                  into a BYTE or WORD temporary, negated
//                                     or complemented there after "-" or "~";
//   an expression (two operands or more)  into a WORD temporary (DWORD or
//                                     FLOAT when one of its operands is);
//   a variable with "-" or "~" before it  into a temporary of its own kind;
//   a variable or a constant          as it stands; a constant's "-" goes to
//                                     the compare dispatcher as the slot's
//                                     sign flag.
// Each operand leaves its text and kind word in the current slot of
// Condition_state and the slot index goes up by one. An operand that has no
// kind word (a label, W, a keyword that is no in-line command) is reported
// as an unsupported type, never compared in silence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

// Parses the operand whose first token the scanner has just read (from the
// token's start) into the current slot, then reads the token after it.
void Parse_condition_operand();
// The operand forms, from the cursor at the operand's first character.
void Parse_condition_factor();
// The in-line command named by the scanner's token, into a temporary.
void Compile_inline_operand();
// The temporary at the current depth, declared with its bytes on its first
// use in the pass (0 BYTE, 1 WORD, 4 DWORD, 22 FLOAT); the depth is not changed.
std::string Make_condition_temp(int32_t kind);

// The size of the temporary an in-line command word is computed into
// (0 BYTE, 1 WORD), or -1 for a word that is no in-line command.
int32_t Inline_command_kind(std::string_view word);
// The kind word of an Operand_kind (BT, WD, D, BI, NM, FL), empty for a kind
// that cannot be compared.
std::string Condition_kind_word(int32_t kind);

}  // namespace quarlo
