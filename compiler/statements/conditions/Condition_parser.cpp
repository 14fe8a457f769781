/*
 * Parses a condition by recursive descent and emits its code as it reads, one token ahead, with no
 * tree in between. The OR level calls the AND level, which calls the NOT level and then a single
 * relation. A relation parses its operands into slots 1 and 2 of Condition_state, and
 * Compile_comparison then chooses between a jump to the label and a value in W. That choice rests
 * on the token after the relation and on Comparison_count, so both must be up to date before it
 * runs. Pending left values wait on a small stack of system variables while the right side is
 * compiled.
 */
#include "statements/conditions/Condition_parser.h"

#include "source/Compile_state.h"
#include "source/Messages.h"
#include "source/Scanner.h"
#include "writer/Mnemonics.h"
#include "symbols/Operand_classification.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_table.h"
#include "statements/conditions/Compare_dispatcher.h"
#include "statements/conditions/Condition_operands.h"
#include "statements/conditions/Condition_state.h"

namespace quarlo {

namespace {

// The left side's temporaries are free again once its value is pushed.
void Start_right_side() {
    Clear_operand_slots();
    Symbols.Temp_depth = Condition_state.Saved_temp_depth;
}

// The value of the right side combined with the pending left value.
void Combine(const std::string& op) {
    if (op == "AND") Compile_and();
    else if (op == "NAND") Compile_nand();
    else if (op == "OR") Compile_or();
    else if (op == "XOR") Compile_xor();
    else if (op == "NOR") Compile_nor();
}

// The name of the entry the next pop combines with.
std::string Pop_condition_value() {
    // A push stores first and steps the index afterwards, so a pop steps back first and then names
    // the entry. The index never goes below First_pending_entry here.
    auto& s = Condition_state;
    if (s.Value_stack_index > Condition_state_record::First_pending_entry) s.Value_stack_index -= 1;
    s.Slot_index = 1;
    return Value_stack_name(s.Value_stack_index);
}

// One right side of a logical operator of either level.
void Parse_logical_right_side(const std::string& label, void (*right_side)(const std::string&)) {
    auto& s = Condition_state;
    // The operator is copied because reading the right side overwrites Token. The push must come
    // before the right side is compiled, since that code uses W, where the left value still
    // stands.
    const std::string op = s.Token;
    Start_right_side();
    Push_condition_value();
    Condition_next_token();
    right_side(label);
    Combine(op);
}

bool Is_or_level(const std::string& token) { return token == "OR" || token == "XOR" || token == "NOR"; }
bool Is_and_level(const std::string& token) { return token == "AND" || token == "NAND"; }

// Sets the operator word and compiles the relation of slots 1 and 2.
void Compile_relation(const char* operator_word, const std::string& label) {
    Condition_state.Operator_word = operator_word;
    Build_compare_key();
    Compile_comparison(Condition_state.Compare_key, label);
}

}  // namespace

void Push_condition_value() {
    auto& s = Condition_state;
    const std::string name = Value_stack_name(s.Value_stack_index);
    Declare_system_variable(name);
    Emit_movwf(name);
    if (s.Value_stack_index < Condition_state_record::Value_stack_size - 1) s.Value_stack_index += 1;
}

void Compile_and() { Emit_andwf_w(Pop_condition_value()); }
void Compile_or() { Emit_iorwf_w(Pop_condition_value()); }
void Compile_xor() { Emit_xorwf_w(Pop_condition_value()); }
// Xorlw 1 inverts only because both values are exactly 1 or 0: 1 and 1 give 1, then 0; 1 and 0
// give 0, then 1.
void Compile_nand() {
    Compile_and();
    Emit_xorlw("1");
}
void Compile_nor() {
    Compile_or();
    Emit_xorlw("1");
}

// A relation compiled as a jump form was already turned around by NOT.
void Compile_not() {
    if (Condition_state.Value_in_w) Emit_xorlw("1");
}

void Parse_or_term(const std::string& label) { Parse_logical_right_side(label, Parse_condition_term); }
void Parse_xor_term(const std::string& label) { Parse_logical_right_side(label, Parse_condition_term); }
void Parse_nor_term(const std::string& label) { Parse_logical_right_side(label, Parse_condition_term); }

// For A = 1 OR B = 2 AND C = 3 the value of A = 1 is pushed, then the term pushes that of B = 2
// one entry higher and leaves that of C = 3 in W. Andwf takes the upper entry and Iorwf the lower
// one, so AND binds first.
void Parse_condition(const std::string& label) {
    auto& s = Condition_state;
    Parse_condition_term(label);
    while (Is_or_level(s.Token)) {
        if (s.Token == "OR") Parse_or_term(label);
        else if (s.Token == "XOR") Parse_xor_term(label);
        else Parse_nor_term(label);
    }
}

void Parse_condition_term(const std::string& label) {
    auto& s = Condition_state;
    Parse_not_factor(label);
    while (Is_and_level(s.Token)) Parse_logical_right_side(label, Parse_not_factor);
}

void Parse_not_factor(const std::string& label) {
    auto& s = Condition_state;
    // Pairs of NOT cancel out, so NOT NOT A compiles as A. Not_pending has to be set before the
    // relation, because a jump form reads it while it is being compiled, and cleared afterwards so
    // that it does not turn the next relation around.
    uint8_t negated = 0;
    while (s.Token == "NOT" || s.Token == "!") {
        negated ^= 1;
        Condition_next_token();
    }
    s.Not_pending = negated;
    Parse_relation(label);
    if (negated) Compile_not();
    s.Not_pending = 0;
}

bool Parse_second_char_operand(char second) {
    auto& s = Condition_state;
    // When the token does not match, it stays current and becomes the start of the right operand.
    if (s.Token.size() != 1 || s.Token[0] != second) return false;
    Condition_next_token();
    return true;
}

// True when a blank stands before the current token.
static bool Blank_before_token() {
    const auto& s = Condition_state;
    return s.Token_start == 0 || Is_blank(Source.Current_line.Upper_at(s.Token_start - 1));
}

void Parse_right_operand() {
    auto& s = Condition_state;
    // Counted before the relation is compiled, so the first relation of a condition sees 1 and a
    // later one 2 or more. Parsing the operand moves the slot index on to 3, hence the reset to 1.
    s.Comparison_count += 1;
    s.Slot_index = 2;
    Parse_condition_operand();
    s.Slot_index = 1;
}

// "==" is written together: the second "=" of "B = = 1" is one too many, left
// where the value is expected and reported there ("< =" and "> =" stay "<="
// and ">=").
void Parse_equal(const std::string& label) {
    if (!Blank_before_token()) Parse_second_char_operand('=');
    Parse_right_operand();
    Compile_cpe(label);
}

void Parse_not_equal(const std::string& label) {
    // The result is ignored on purpose: a lone "!" and "!=" both mean not equal.
    Parse_second_char_operand('=');
    Parse_right_operand();
    Compile_cpne(label);
}

void Parse_less(const std::string& label) {
    if (Parse_second_char_operand('=')) return Parse_less_equal(label);
    if (Parse_second_char_operand('>')) {
        Parse_right_operand();
        return Compile_cpne(label);
    }
    Parse_right_operand();
    Compile_cpl(label);
}

void Parse_less_equal(const std::string& label) {
    Parse_right_operand();
    Compile_cple(label);
}

void Parse_greater(const std::string& label) {
    if (Parse_second_char_operand('=')) {
        Parse_right_operand();
        return Compile_cpge(label);
    }
    Parse_right_operand();
    Compile_cpg(label);
}

void Parse_relation(const std::string& label) {
    auto& s = Condition_state;
    // An operand that is refused leaves its kind word empty, and Compile_comparison then emits
    // nothing; a kind left from the relation before would hide that.
    s.Kind_word[1].clear();
    s.Kind_word[2].clear();
    s.Slot_index = 1;
    s.Bare_operand = 1;
    Parse_condition_operand();
    const std::string op = s.Token;
    if (op == "=" || op == "<" || op == ">" || op == "!") {
        s.Bare_operand = 0;
        Condition_next_token();
        if (op == "=") return Parse_equal(label);
        if (op == "<") return Parse_less(label);
        if (op == ">") return Parse_greater(label);
        return Parse_not_equal(label);
    }
    // An operand alone holds when it is not zero.
    s.Comparison_count += 1;
    // Slot 2 is filled by hand as the constant 0, with a blank sign so that no earlier minus
    // applies to it.
    s.Operand_text[2] = "0";
    s.Kind_word[2] = "NM";
    s.Sign_flag[2] = ' ';
    s.Slot_index = 1;
    Compile_cpne(label);
}

void Compile_cpe(const std::string& label) { Compile_relation("CPE", label); }
void Compile_cpne(const std::string& label) { Compile_relation("CPNE", label); }
void Compile_cpg(const std::string& label) { Compile_relation("CPG", label); }
void Compile_cpl(const std::string& label) { Compile_relation("CPL", label); }
void Compile_cpge(const std::string& label) { Compile_relation("CPGE", label); }
void Compile_cple(const std::string& label) { Compile_relation("CPLE", label); }

void Compile_comparison(const std::string& key, const std::string& label) {
    auto& s = Condition_state;
    // An operand that could not be read was reported where it stood.
    if (s.Kind_word[1].empty() || s.Kind_word[2].empty()) return;
    uint8_t mode = Compare_value;
    // A value is needed when a logical operator follows or when this is not the first relation. In
    // A = 1 AND B = 2 the first relation sees AND, and the second, with no operator after it, has
    // a count of 2.
    if (!Is_logical_operator(s.Token) && s.Comparison_count < 2) {
        // With Polarity 0 the jump is taken when the relation fails; one NOT makes the result 1
        // and the jump is taken when it holds.
        const uint8_t jump_when_true = s.Polarity ^ s.Not_pending;
        mode = jump_when_true ? Compare_jump_if_true : Compare_jump_if_false;
    }
    // Both operands are classified into the same Current_operand record, so the left name and bit
    // number are copied out before the right operand replaces them.
    Classify_operand(0, s.Operand_text[1]);
    const std::string left = Symbols.Current_operand.assembler_name;
    const int left_bit = Symbols.Current_operand.bit_number;
    Classify_operand(0, s.Operand_text[2]);
    const std::string right = Symbols.Current_operand.assembler_name;
    const int right_bit = Symbols.Current_operand.bit_number;
    s.Value_in_w = mode == Compare_value ? 1 : 0;
    Dispatch_compare(mode, key, left, left_bit, right, right_bit, label);
}

}  // namespace quarlo
