// The state shared by the condition of an IF, WHILE or UNTIL while it is
// compiled: the condition scanner that reads it from the current line, the
// operand slots of the relation being compiled, the stack of system
// variables that hold pending truth values, and the condition's own error
// line.
//
// The scanner reads the upper-case copy of Source.Current_line one
// character ahead: Look_ahead holds the character last read and the cursor
// stands right after it. A token is
//   a name     a letter or "_", then letters, digits, "_", '"', "$", "%",
//              "." and "#" (AND, THEN, PORTB.3, ARR are names);
//   a number   a digit, '"', "$", "%", "-" or ".", then name characters,
//              "-" and "." ("A" as a quoted character gives its code);
//   one character otherwise ("=", "<", ">", "!", ":", "'", ...; "" at the
//              end of the line). A two-character relational operator is two
//              tokens, so blanks may stand between its characters.
// Token_start is the cursor position of the token's first character: the
// operand parser returns there to read the operand whole.
//
// Value stack: pending values of AND/OR chains are kept in SPP@15 first,
// then SPP@16, SPP@17 ... (one entry per value still waiting to be combined).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

struct Condition_state_record {
    static constexpr int Value_stack_size = 20;
    static constexpr int First_pending_entry = 9;  // SPP@15

    std::string Token;            // text of the token last read
    char Look_ahead = 0;          // the character read after the token
    uint32_t Token_start = 0;     // cursor position of the token's first character

    std::array<std::string, 5> Operand_text{};  // slot 1 left, slot 2 right
    std::array<std::string, 3> Kind_word{};     // BT, WD, D, BI, NM or FL by slot
    std::array<char, 3> Sign_flag{' ', ' ', ' '};  // '-': a constant written with a minus
    int Slot_index = 1;           // the slot the next operand fills

    std::string Operator_word;    // CPE, CPNE, CPG, CPL, CPGE or CPLE
    std::string Compare_key;      // operator word and the two kind words
    uint8_t Comparison_count = 0; // relations met so far in this condition
    int32_t Prescan_count = 0;    // operand count of the operand being parsed
    uint32_t Operand_end = 0;     // where the operand being parsed ends: the character that ends it
    uint8_t Polarity = 0;         // 1 for the condition after UNTIL
    uint8_t Not_pending = 0;      // the relation being compiled stands after an odd number of NOTs
    uint8_t Value_in_w = 0;       // a value form was compiled: W holds the condition's value
    uint8_t Bare_operand = 0;     // the relation is an operand with no relational operator
    int32_t Saved_temp_depth = 0; // Temp_variable depth when the condition started

    // The block statement's position, named by Condition_error.
    std::string Statement_file;
    int32_t Statement_line = 0;   // counted from 1

    int Value_stack_index = First_pending_entry;

    void reset() { *this = Condition_state_record{}; }
};
extern Condition_state_record Condition_state;

// The system variable of a value-stack entry (0 to 19): SPP@6 .. SPP@25.
std::string Value_stack_name(int entry);

// Sets the state up for a new condition (operand slots blank, slot 1,
// value stack at SPP@15, counts 0) with the polarity, and saves the depth of
// the compiler's temporaries.
void Set_up_condition(uint8_t polarity);
// The operand slots 1 and 2 blank again, the next operand in slot 1.
void Clear_operand_slots();

// The scanner.
void Condition_next_char();
void Condition_skip_blanks();
void Condition_next_token();
// The token is one of the words that join relations.
bool Is_logical_operator(std::string_view token);

// The error line of the condition and block statements: recorded in pass 3
// only, once per source line, at most 21 errors in all, with the block
// statement's line and file:
//   Error at Line [n]<TAB>In file [f]<TAB>*** text ! ***
// The rest of the current line is skipped in every pass.
void Condition_error(std::string_view text);
std::string Condition_error_line(std::string_view text);

}  // namespace quarlo
