// The random-program generator of support/Random_program.h, shared by the
// files that write it: its seeded choices, the variables and their model
// values, the expression trees and the models of their values
// (Random_model.cpp), the conditions and their model, and the generator
// itself: the parts, the variables and the program's shape in
// Random_program.cpp, assignments, functions and tables of values in
// Random_assignments.cpp, conditions, blocks and loops in Random_flow.cpp,
// and the other statements (bits, SWAP, INC and DEC, LOOKDOWN, DATA, the
// EEPROM, device registers, the handler's own) in Random_statements.cpp.
//
// Every statement is drawn as text and a run: a function that applies it to
// the model as the chip runs it (a block runs its bodies as its condition
// and its counts say), false when the language leaves its meaning open
// there (a division by 0, an index past its array, a loop that runs too
// long). A statement is kept only when its run is whole; a block's bodies
// are drawn first and run again at every pass.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/Random_program.h"

namespace quarlo::test::random_program {

// ---- seeded choices -------------------------------------------------------------------

// splitmix64: the same numbers from a seed on every machine and library.
class Rng {
public:
    // The seed is mixed first, so that the streams of neighbouring seeds
    // do not overlap.
    explicit Rng(uint64_t seed) : state_(seed) { state_ = next() ^ 0x2545F4914F6CDD1Dull; }
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& one_of(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    uint64_t state_;
};

// ---- variables and their model values -------------------------------------------------

enum class Kind { bit, byte, word, dword, floating };

int Bits(Kind kind);
int Bytes(Kind kind);
uint32_t Mask(int bits);
const char* Kind_text(Kind kind);
float As_float(uint32_t bits);
uint32_t Float_bits(float f);
// A FLOAT's four bytes as the library holds them (name, nameH, nameHH,
// nameHHH as the little-endian bytes of the result).
uint32_t Float_ram(float f);
// A FLOAT stored into an integer: truncated toward zero, the target keeps
// its low bits.
uint32_t Truncated(float f, int bits);

// A device register the program writes and reads back: what a read of it
// gives for the value last written.
enum class Register_read {
    ram,        // the value itself (a timer that does not run)
    port_half,  // a 14-bit PORTB: pins 0-3 outputs (read), pins 4-7 inputs pulled up
    port_six,   // the 12-bit PORTB: six pins, read as written but RB3 (an input)
    latch,      // a PIC18 port, read through its latch (LATB)
    now_only,   // a timer that runs: only a read right after the write
};

struct Variable {
    std::string name;
    Kind kind = Kind::byte;
    int elements = 0;         // an array of BYTE or WORD elements
    int at = -1;              // placed with AT
    bool handler = false;     // the handler's own
    int bcd = 0;              // a BCD array of 2, 3 or 5 elements (BIN2BCD, BCD2BIN only)
    bool text = false;        // a STR array (STR only)
    bool hidden = false;      // a result of the handler: no operand
    bool counter = false;     // a path counter (RB_K...): no operand, no target
    bool declared = true;     // given a DIM line (a device register is not)
    bool probe = false;       // a result a statement leaves for the test: no operand, no target
    std::string chip_name;    // a 12-bit TRIS or OPTION: gpsim's name of the chip's own register (its RAM copy apart)
    std::optional<Register_read> reg;  // a device register: a target only
    std::string read_name;    // a register read through another name (LATB for PORTB)
    std::vector<uint32_t> values;  // one per element; a FLOAT holds its IEEE bits
    std::vector<std::string> set_by;

    int count() const { return elements == 0 ? 1 : elements; }
    bool array() const { return elements > 0; }
    std::string element_text(int i) const { return array() ? name + "[" + std::to_string(i) + "]" : name; }
    // What a read of the register (or the variable) gives.
    uint32_t read(uint32_t value) const;
};

// What a statement unit wrote: a variable's element and the value after the unit.
struct Write {
    int var;
    int element;
    uint32_t value;
};

// A statement, as text and as a run on the model (see the head of this file).
struct Unit {
    std::vector<std::string> lines;
    std::string text;  // the statement in words for failure messages (its main line)
    std::function<bool()> run;
    // The warnings the compile gives: a line of `lines` and a part of the
    // warning's text (optional: it may).
    std::vector<Random_warning> warnings;
    std::vector<Write> writes;  // after a run at the top: what it wrote
    bool one_line = true;       // may stand in a one-line body (joined by ":")
};

// ---- expressions ----------------------------------------------------------------------

struct Node {
    enum class Type { variable, element, literal, float_literal, sign, group, function, binary };
    Type type = Type::literal;
    std::string op;          // binary: the operator; sign: "-" or "~"; function: the word; variable, element: the name
    int var = -1;            // variable, element
    int bit = -1;            // variable: a bit of it (name.n), read as a BIT
    std::string index_text;  // element: the index as written
    int index = 0;           // element: a constant index
    int index_var = -1;      // element: a BYTE variable that holds the index (plus index_add, in a byte)
    uint32_t index_add = 0;
    uint32_t value = 0;      // literal: the magnitude written
    char literal_sign = ' '; // literal: "-" or "~" written before it
    std::string text;        // literal, float literal: as written
    float fvalue = 0;        // float literal: as a FLOAT holds it
    double exact = 0;        // float literal: the value written (a comparison takes it whole)
    bool named = false;      // literal, float literal: written by a SYMBOL or CON name (text), its sign within
    std::vector<Node> kids;  // binary 2; sign and group 1; function: its arguments
};

// The node in parentheses of its own.
Node Grouped(Node n);

int Level(const std::string& op);
bool Modular(const std::string& op);
// The text of an expression. A function word takes the rest of its
// expression as its argument, so one that is not at the right end of its
// expression or parentheses is put in parentheses of its own.
std::string Print(const Node& n, bool right_end);
// Operands the pre-scan counts: binary operators + 1, over parentheses,
// not inside function arguments or array indexes.
int Operand_count(const Node& n);
bool Constant_only(const Node& n);
// The step that writes the destination: the outermost binary operator.
const Node* Root_step(const Node& n);
bool Contains(const Node& n, const Node* target);
// The element an element node names now (its index variable read now).
int Element_index(const Node& n, const std::vector<Variable>& vars);
bool Has_kind(const Node& n, Kind kind, const std::vector<Variable>& vars);
bool Has_long_constant(const Node& n);
// A shift by a constant of 32 or more (in a 32-bit step the compile may say
// "Possible Arithmetic overflow in expression").
bool Shifts_past_31(const Node& n);
// A BIT (or name.n) minus a constant above 1 (as 32 bits: -1 is one) as the
// one step of an expression: into a BYTE the compile says "Possible
// incorrect SUBTRACTION".
bool Bit_minus_constant(const Node& n, const std::vector<Variable>& vars);
// The value of an integer expression into a destination of `bits` (kind
// `dest`) now, or nothing when the language leaves it open (`why` says why).
std::optional<uint32_t> Expression_value(const Node& e, Kind dest, int bits, const std::vector<Variable>& vars,
                                         std::string* why);

// ---- the model of integer expressions ------------------------------------------------

struct Held {
    uint64_t v = 0;  // the value, within `bits`
    int bits = 32;   // the width of the place that holds it (a constant: 32)
    bool is_bit = false;
    bool signed_literal = false;
};

// The model follows the language's widths: an expression's last step is
// formed at the width of its destination, every other step at the width of
// the partial results (a DWORD when the destination is a DWORD or FLOAT, an
// operand is a DWORD, or a constant needs 32 bits; else a WORD); a sign
// works at the expression's width (the destination's, a DWORD's when an
// operand is one) or its operand's when that is wider; a function word's
// value lies in a temporary of the width the word gives.
struct Int_model {
    Int_model(const std::vector<Variable>& variables, int destination_bits)
        : vars(variables), dest_bits(destination_bits) {}

    const std::vector<Variable>& vars;
    int dest_bits = 16;
    int partial_bits = 16;  // P
    int sign_bits = 8;      // S
    bool top_function = false;  // the function road: the word writes the destination itself
    const Node* root = nullptr;
    bool ok = true;
    std::string why;  // the first reason the statement is left open

    void refuse(const char* reason) {
        if (ok) why = reason;
        ok = false;
    }
    int Sign_width(int operand_bits) const;
    Held Eval(const Node& n);
    Held Argument(const Node& arg, int bits);
    Held Function(const Node& n);
    Held Step(const Node& n);
};

// ---- the model of FLOAT expressions -------------------------------------------------

// An operand of a FLOAT step: a FLOAT value, or an integer of 8, 16 or 32
// bits (a constant: 32, and `literal`).
struct Float_held {
    bool is_float = false;
    float f = 0;
    bool literal = false;
    int bits = 32;
    uint32_t u = 0;
    bool negated = false;  // an integer variable with a minus before it

    // The integer as a FLOAT takes it: a BYTE or WORD unsigned, a DWORD signed.
    int64_t integer() const { return bits == 32 ? static_cast<int64_t>(static_cast<int32_t>(u)) : u; }
};

// FLOAT steps round to single precision; two integer operands into a FLOAT
// are first a 32-bit signed integer.
struct Float_model {
    Float_model(const std::vector<Variable>& variables, bool with_float, const Node* root_step)
        : vars(variables), has_float(with_float), root(root_step) {}

    const std::vector<Variable>& vars;
    bool has_float = true;  // a FLOAT variable in the expression: partial results are FLOATs
    const Node* root = nullptr;
    bool ok = true;
    std::string why;

    void refuse(const char* reason) {
        if (ok) why = reason;
        ok = false;
    }
    void Check_range(float f);
    float To_float(const Float_held& h);
    Float_held Eval(const Node& n);
};

// ---- conditions -------------------------------------------------------------------------

// One relation of a condition: two operands and a relational operator, or
// a bare operand (op empty: true when not zero), NOT before it.
struct Relation {
    Node left;
    Node right;
    std::string op;  // "=", "<>", "<", "<=", ">", ">=" or ""
    bool negated = false;
};

// Relations joined by AND (binding first), then OR and XOR from left to
// right; NOT turns its own relation round.
struct Condition {
    std::vector<Relation> relations;
    std::vector<std::string> joins;  // between relations i and i + 1
};

std::string Print(const Condition& c);
// The condition's truth now; nothing when its value is left open.
std::optional<bool> Holds(const Condition& c, const std::vector<Variable>& vars);
// The warning a relation draws (a negative constant against an unsigned
// operand in = or <>): "" for none.
std::string Condition_warning(const Condition& c, const std::vector<Variable>& vars);

// The kind a condition operand is compared as ("BIT", "BYTE", "WORD",
// "DWORD", "FLOAT", "constant", "a signed constant", "an expression", "an
// element").
std::string Operand_class(const Node& n, const std::vector<Variable>& vars);

// ---- the generator ---------------------------------------------------------------------

// The statement families a program takes: a part's bank 0 holds the
// library's own bytes, so a program takes some families, not all at once.
struct Families {
    bool floats = false;
    bool bcd = false;
    bool str = false;
    bool div32 = false;
    bool lookup = false;
    bool functions = false;
    bool flow = false;       // IF, FOR, WHILE and REPEAT blocks
    bool bits = false;       // SETBIT, CLEARBIT, LOADBIT, GETBIT, name.n
    bool data = false;       // DATA, READ and RESTORE
    bool eeprom = false;     // EWRITE and EREAD
    bool registers = false;  // PORTB and a timer as targets
    bool named = false;      // SYMBOL and CON constants where literals stand
    int max_operands = 4;
};

extern const std::vector<uint32_t> Byte_values;
extern const std::vector<uint32_t> Word_values;
extern const std::vector<uint32_t> Dword_values;
extern const std::vector<std::string> Float_texts;

Families Choose_families(Rng& rng, int core, bool handler);

class Generator {
public:
    Generator(uint64_t seed, const Random_part& part);
    Random_program Make();

private:

    bool wide() const { return part_.core != 12; }
    bool interrupt() const { return part_.core != 12; }

    // The features of the statement being drawn: kept when it is taken.
    void Feature(const std::string& name) { pending_.push_back(name); }
    void Keep_features(bool taken);

    int Add(const std::string& name, Kind kind, int elements = 0, bool handler = false);
    uint32_t Random_value(Kind kind);
    std::string Literal_text(uint32_t v);
    std::string Value_text(const Variable& v, uint32_t value) const;
    std::vector<int> Of(Kind kind, bool handler = false) const;
    std::vector<int> Arrays(bool handler = false) const;
    std::vector<Kind> Integer_kinds() const;
    int Target(const std::vector<Kind>& kinds, bool registers = false);
    bool Has_kind(const Node& n, Kind kind) const { return random_program::Has_kind(n, kind, vars_); }

    // The model state and its runs.
    struct Model_state {
        std::vector<std::vector<uint32_t>> values;
        std::vector<std::vector<std::string>> set_by;
        std::map<int, uint32_t> eeprom;
        int data_pointer = 0;
        int loop_steps = 0;
    };
    Model_state Save() const;
    // Values back as saved; variables added since start from 0.
    void Restore(const Model_state& state);
    // Sets a variable's element; a write to a variable a loop holds fixed
    // (its counter, limit or step) spoils the run.
    void Set(int var, int element, uint32_t value);
    // Runs a unit at the top of the program: true when taken (its writes
    // noted), else the model and the variables are as before.
    bool Take(Unit& unit);
    // What drawing a unit may add to the program and gives back when the
    // unit is not taken: its variables and its path counters.
    struct Draw_mark {
        std::size_t vars = 0;
        int counters = 0;
    };
    Draw_mark Mark() const { return {vars_.size(), counters_}; }
    void Undo(const Draw_mark& mark) {
        vars_.resize(mark.vars);
        counters_ = mark.counters;
    }
    // Runs a drawn unit once on the model and puts the model back: whether
    // it can run here.
    bool Try(const Unit& unit);

    // Expressions.
    void Index(Node& n, const Variable& array);
    Node Variable_node(int i);
    Node Literal_node(uint32_t v, char sign = ' ');
    Node Float_literal_node(const std::string& text);
    // The BYTE and WORD variables, the integer operands set beside a float
    // constant.
    std::vector<int> Byte_and_word_operands();
    // A float constant beside a variable drawn from `ints` by one of + - * /,
    // the constant first two times in five: "V op K" or "K op V".
    Node Beside_integer(Node constant, const std::vector<int>& ints);
    // The name of a SYMBOL or CON constant of the value (a decimal text),
    // declared at the program's head, one per value; a literal node written
    // by its name (not one written with ~).
    std::string Named(const std::string& value);
    Node Named_literal(Node n);
    bool Name_it(int percent) { return families_.named && rng_.chance(percent); }
    Node Leaf(bool handler, bool allow_function, int& functions);
    Node Signed(Node n);
    Node Function_node(bool handler);
    Node Integer_tree(int operands, bool handler, bool allow_function, int& functions);
    std::optional<uint32_t> Integer_value(const Node& e, Kind dest, int bits, std::string* why = nullptr) const {
        return Expression_value(e, dest, bits, vars_, why);
    }

    // The program's parts.
    void Declare();
    void Place_at();
    void Add_registers();
    void Make_data_table();
    Unit Starting_values();
    std::vector<std::string> Handler(std::vector<Random_result>& results);

    // Statements (Random_assignments.cpp). Statement draws one and marks it
    // when it writes a device register (Mark_register_write): false when no
    // mark number is left.
    std::optional<Unit> Statement(int depth);
    std::optional<Unit> Any_statement(int depth);
    bool Mark_register_write(Unit& unit, bool may_skip);
    std::optional<Unit> Expression_statement(bool into_element);
    std::optional<Unit> Bit_statement();
    std::optional<Unit> Constant_statement();
    std::optional<Unit> Single_statement();
    std::optional<Unit> Function_statement();
    std::optional<Unit> Float_statement();
    std::optional<Unit> Div32_statement();
    std::optional<Unit> Div32_without_product();
    std::optional<Unit> Lookup_statement();
    // The destination of a table statement (LOOKUP, LOOKDOWN ...): a
    // variable, a device register or an array element (type element), its
    // text; var -1 for none. Table_store sets it, and Table_miss notes a
    // table that yields nothing there; each false when an element's index
    // lies past its array.
    Node Table_destination(const std::vector<Kind>& kinds, std::string& text);
    bool Table_store(const Node& destination, uint32_t value);
    bool Table_miss(const Node& destination);
    std::optional<Unit> Bcd_statement();
    std::optional<Unit> Str_statement();

    // Named constants and float constants in the combinations of
    // Named_constant_combinations (Random_named.cpp): one as a statement;
    // a few after the program's own statements, from their own stream.
    std::optional<Unit> Named_combination(const std::string& combination);
    void Add_named_combinations(std::vector<Unit>& units);
    // The combinations of Named_operator_combinations (Random_named.cpp),
    // after the named combinations, from a stream of their own: a named
    // constant beside an operator, or a table of named items read back.
    std::optional<Unit> Operator_combination(const std::string& combination);
    std::optional<Unit> Table_combination(const std::string& combination);
    void Add_operator_combinations(std::vector<Unit>& units);

    // Number texts, constants' byte names, 12-bit floating point and
    // handler variables named as 16-bit core registers in the combinations
    // of Text_and_name_combinations (Random_faults.cpp), from a stream of
    // their own: the handler's counts in such variables (14-bit core),
    // float constants written with an exponent after the program's own
    // statements, and lines the compiler must refuse put into the finished
    // program.
    void Add_register_named_handler_variables(std::vector<std::string>& handler_lines);
    std::optional<Unit> Exponent_statement(const std::string& combination);
    std::optional<Unit> Peek_statement();
    // Float constants written with an exponent, then (14- and 16-bit cores)
    // a PEEK of a named address, run after the program's own statements.
    void Add_late_statements(std::vector<Unit>& units);
    // A constant whose name ends in H (RB_CH), for a refused constant of its
    // stem (RB_C), whose high byte would have that name.
    void Declare_high_byte_constant();
    void Add_text_and_name_refusals();

    // Statements (Random_flow.cpp, Random_statements.cpp).
    Node Condition_operand(bool handler, bool constant_allowed);
    void Constant_beside(Node& constant, const Node& other, const std::string& op);
    Condition Draw_condition(bool handler, int relations);
    int New_counter();
    Unit Counter_line(int counter, uint32_t add);
    std::vector<Unit> Body(int depth, int statements, bool one_line);
    Unit Block(const std::vector<std::string>& head, const std::vector<Unit>& units);
    std::optional<Unit> If_statement(int depth);
    std::optional<Unit> Choice_chain(int depth);
    std::optional<Unit> For_statement(int depth);
    std::optional<Unit> While_statement(int depth, bool repeat);
    std::optional<Unit> Inc_dec_statement();
    std::optional<Unit> Swap_statement();
    std::optional<Unit> Lookdown_statement();
    std::optional<Unit> Bit_position_statement();
    std::optional<Unit> Bit_of_name_statement();
    std::optional<Unit> Read_statement();
    std::optional<Unit> Eeprom_statement();
    std::optional<Unit> Register_statement();
    std::optional<Unit> Port_bit_statement();
    std::optional<Unit> Shadow_statement();
    std::optional<Unit> Timer16_statement();
    bool Handler_statement(std::vector<std::string>& lines, int made);
    // The EEPROM, code memory and the A/D converter read by the handler
    // and, in a loop that waits out a few of its interrupts, by the main
    // program, each on an address or channel of its own, drawn from a
    // stream of their own after the program's statements (an EEPROM byte
    // no EWRITE of the program may write): the handler's lines go before
    // its return (or into a subroutine it calls), the others into `reads`.
    struct Peripheral_reads {
        std::vector<std::string> head;   // EDATA and the main program's variables
        std::vector<std::string> setup;  // before the interrupts start (the converter's settings)
        std::vector<std::string> loop;   // the main program's loop, before it waits for the end
        std::vector<std::string> tail;   // the code words, where no statement runs
    };
    void Add_handler_peripherals(std::vector<std::string>& handler_lines, Peripheral_reads& reads);
    std::optional<Random_refusal> Refusal();

    Rng rng_;
    Rng combinations_rng_;
    Rng faults_rng_;
    Rng peripherals_rng_;
    std::set<int> eeprom_written_;  // every EEPROM byte an EWRITE of the program may write
    Rng operators_rng_;
    Rng handler_calls_rng_;  // whether the handler's peripheral reads stand in a subroutine it calls
    // Else the road by which the handler reaches them: in its own lines, by
    // GOTO, BRANCH or BRANCHL into code after its return, or in a
    // subroutine there after an IF ... THEN RETURN not taken.
    Rng handler_roads_rng_;
    std::string high_byte_stem_;  // the stem of the constant Declare_high_byte_constant declared
    bool named_register_ = false;  // the combination drawn writes a device register
    Random_part part_;
    Random_program program_;
    std::vector<Variable> vars_;
    Families families_;
    std::vector<std::string> pending_;
    std::set<int> frozen_;     // variables the running loop holds fixed
    bool spoiled_ = false;     // the running statement wrote one of them
    std::vector<std::pair<int, int>> touched_;  // what the running top unit wrote
    std::string running_;      // the text of the running top unit
    int counters_ = 0;         // path counters made
    int loop_steps_ = 0;       // body runs of the program's loops so far
    int div32_free_ = -1;      // a variable only a DIV32 with no product writes
    bool no_products_ = false; // the program multiplies nothing (its DIV32 has no product)
    bool register_target_ = false;   // the statement being drawn writes a device register
    bool register_may_skip_ = false; // ... or may leave it unwritten (a table that yields nothing)
    std::map<int, uint32_t> eeprom_;   // the EEPROM bytes the program wrote
    int data_pointer_ = 0;             // where READ reads next
    std::vector<uint8_t> data_bytes_;  // the DATA table
    std::vector<std::string> data_items_;
    std::map<int, uint8_t> edata_;              // the EEPROM bytes the EDATA table lays down
    std::vector<std::string> table_lines_;     // EDATA, LDATA and CDATA tables, after the DATA table
    std::map<std::string, std::pair<std::string, bool>> named_;  // value -> name, CON (else SYMBOL)
    std::vector<std::string> constant_lines_;                     // their declarations
};

}  // namespace quarlo::test::random_program
