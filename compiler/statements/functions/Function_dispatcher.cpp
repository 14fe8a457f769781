/*
 * Maps a BASIC function word to the routine that compiles it, and runs that routine for a target
 * given as kind, assembler name and bit. Row_of finds the table row by token code, and the other
 * lookups go through it. Control arrives by three roads: Compile_function_term compiles a word
 * straight from the scanner, Compile_function_then_store adds the caller's store step, and the
 * hook set by Install_function_compilers hands compilers to the expression code. That hook must be
 * installed before an expression containing a function word is compiled.
 */
#include "statements/functions/Function_dispatcher.h"
#include "writer/Writer_context.h"

#include <array>

#include "symbols/Device_file.h"
#include "source/Keyword_table.h"
#include "source/Scanner.h"
#include "symbols/Variable_table.h"
#include "expressions/Expression_parser.h"
#include "statements/functions/Arithmetic_functions.h"
#include "statements/assign/Bit_statements.h"
#include "statements/io/Count_servo_statements.h"
#include "statements/io/Glcd_statements.h"
#include "statements/io/Bus_statements.h"
#include "statements/tables/Data_statements.h"
#include "statements/functions/Inkey_function.h"
#include "statements/tables/Lookup_lookdown.h"
#include "statements/io/Memory_statements.h"
#include "statements/functions/Peek_function.h"
#include "statements/io/One_wire_statements.h"
#include "statements/io/Pulse_statements.h"
#include "statements/functions/Random_functions.h"
#include "statements/io/Shift_statements.h"
#include "statements/io/Serial_input.h"

namespace quarlo {

namespace {

// The leading 1 picks the function form of a compiler shared with a statement; the wrapper hides
// it so that the signature fits a table row.
void Adin_function(int32_t kind, const std::string& name, int32_t bit) { Compile_adin(1, kind, name, bit); }
void Pulsin_function(int32_t kind, const std::string& name, int32_t bit) { Compile_pulsin(1, kind, name, bit); }
void Pot_function(int32_t kind, const std::string& name, int32_t bit) { Compile_pot(1, kind, name, bit); }
void Rcin_function(int32_t kind, const std::string& name, int32_t bit) { Compile_rcin(1, kind, name, bit); }
// A table word's function form: the caller's found-road store goes with
// the call (empty: the table stores into the target itself).
void Lookup_table(int32_t kind, const std::string& name, int32_t bit, const Found_store& store) {
    Parse_lookup(1, kind, name, bit, store);
}
void Lookupl_table(int32_t kind, const std::string& name, int32_t bit, const Found_store& store) {
    Parse_lookupl(1, kind, name, bit, store);
}
void Lookdownl_table(int32_t kind, const std::string& name, int32_t bit, const Found_store& store) {
    Parse_lookdownl(1, kind, name, bit, store);
}
void Lookdown_table(int32_t kind, const std::string& name, int32_t bit, const Found_store& store) {
    Parse_lookdown(1, kind, name, bit, store);
}
// The table compiler is a template argument, so every instantiation is a plain function with the
// three-parameter signature of the compiler column.
template <Table_compiler table>
void Without_store(int32_t kind, const std::string& name, int32_t bit) {
    table(kind, name, bit, {});
}
// The core is tested when the word is compiled, not when the table is built, because the table is
// constant while the device depends on the program.
void Rsin_by_core(int32_t kind, const std::string& name, int32_t bit) {
    if (Device.Device_core == 12) return Rsin_function_12bit(kind, name, bit);
    Rsin_function(kind, name, bit);
}
void Eread_by_core(int32_t kind, const std::string& name, int32_t bit) {
    if (Core_16()) return Eread_function_16bit(kind, name, bit);
    Eread_function(kind, name, bit);
}

// One row per function word; a row without a compiler is a word whose
// compiler is not built yet. Words are compared by token code, so the row's
// word stands for its synonyms too. Compilers that serve a statement form as
// well are called here in their function form. A table word (a word that
// may yield nothing) has its table compiler too: it takes the caller's store.
struct Function_row {
    std::string_view word;
    Function_compiler compiler;
    // Stays null for a word that yields a value on every road; Compile_function_then_store
    // branches on this.
    Table_compiler table = nullptr;
};

// The size must match the rows: one row too many does not compile, and one too few leaves an empty
// row at the end that Row_of would also search. Order matters only if two rows share a token code,
// where the first wins.
const std::array<Function_row, 33> Function_rows = {{
    {"ADIN", Adin_function},
    {"BUSIN", Busin_function},
    {"COUNT", Count_function},
    {"CREAD", Cread_function},
    {"DIG", Dig_function},
    {"EREAD", Eread_by_core},
    {"INKEY", Inkey_function},
    {"LCDREAD", Lcdread_function},
    {"LOOKDOWN", Without_store<Lookdown_table>, Lookdown_table},
    {"LOOKUP", Without_store<Lookup_table>, Lookup_table},
    {"LOOKDOWNL", Without_store<Lookdownl_table>, Lookdownl_table},
    {"LOOKUPL", Without_store<Lookupl_table>, Lookupl_table},
    {"PEEK", Peek_function},
    {"PIXEL", Pixel_function},
    {"POT", Pot_function},
    {"PULSIN", Pulsin_function},
    {"RANDOM", Random_function},
    {"RCIN", Rcin_function},
    {"READ", Read_function},
    {"RSIN", Rsin_by_core},
    {"SHIN", Shin_function},
    {"SIN", Sin_function},
    {"COS", Cos_function},
    {"OREAD", Oread_function},
    {"HRSIN", Hrsin_function},
    {"ABS", Abs_function},
    {"NCD", Ncd_function},
    {"DCD", Dcd_function},
    {"SQR", Sqr_function},
    {"DIV32", Div32_function},
    {"HBUSIN", Hbusin_function},
    {"LREAD", Lread_function},
    {"GETBIT", Getbit_function},
}};

const Function_row* Row_of(std::string_view word) {
    const int code = Keyword_code_of(word);
    // An unknown word has to stop here, or its negative code would match a row whose own word is
    // missing from the keyword table.
    if (code < 0) return nullptr;
    for (const auto& row : Function_rows)
        if (Keyword_code_of(row.word) == code) return &row;
    return nullptr;
}

}  // namespace

// Null means either no row or a row without a compiler; Is_dispatched_function_word tells these
// apart, since it asks only for the row.
Function_compiler Function_compiler_for(std::string_view word) {
    const Function_row* row = Row_of(word);
    return row != nullptr ? row->compiler : nullptr;
}

bool Is_dispatched_function_word(std::string_view word) { return Row_of(word) != nullptr; }

// False comes back before a token is taken, so the caller can still try the word as something
// else. True means the word was handled, not that it compiled without errors, as the compilers
// return nothing and report errors themselves.
bool Compile_function_term(std::string_view word, int32_t kind, const std::string& name, int32_t bit) {
    const Function_compiler compiler = Function_compiler_for(word);
    if (compiler == nullptr) return false;
    // Reading the argument can overwrite both kinds while the surrounding statement still needs
    // them. The arithmetic compilers restore only the operand kind, so the index kind depends on
    // this copy.
    const int32_t operand_kind = Symbols.Current_operand.kind;
    const int32_t index_kind = Symbols.Array_index.kind;
    Get_token();
    compiler(kind, name, bit);
    Symbols.Current_operand.kind = operand_kind;
    Symbols.Array_index.kind = index_kind;
    Peek_char();
    return true;
}

void Compile_function_then_store(std::string_view word, const Value_compiler& compiler, int32_t kind,
                                 const std::string& name, int32_t bit, const Found_store& store) {
    const Function_row* row = Row_of(word);
    // A table word may find no match, and a store placed after it would then run with no value.
    // The table therefore receives the store and places it on the found road, and the compiler
    // passed in is ignored.
    if (row != nullptr && row->table != nullptr) return row->table(kind, name, bit, store);
    compiler(kind, name, bit);
    // Called without a test for empty, so a word that is not a table word needs a real store here.
    // Unlike Compile_function_term, this road neither takes a token nor restores the kinds.
    store();
}

void Install_function_compilers() {
    // A hook already in place (a test's stand-in for the function compilers)
    // is kept.
    if (Factor_hooks.Function_word) return;
    // Captures nothing and searches the table on each call; an empty result tells the expression
    // code that the word has no compiler.
    Factor_hooks.Function_word = [](std::string_view word) -> Value_compiler {
        const Function_compiler compiler = Function_compiler_for(word);
        if (compiler == nullptr) return {};
        return compiler;
    };
}

}  // namespace quarlo
