// User macros: the macro table gathered in pass 1, macro headers and calls.
//
//   name MACRO p1, p2, ... [\ BYTE|WORD|DWORD|FLOAT]    header
//   name a, b, ...                                      call as a statement
//   X = name a, b                                       call as a value
//
// A header becomes an assembler macro with exactly 15 parameter fields,
// followed by three "\tLocal" lines that name the argument type codes. A
// call becomes one invocation with 15 argument fields ("." for a free one),
// framed, while MACRO_PARAMS is on, by "Variable" lines that tell the body
// each argument's type (PRM_n=type), the argument count and where a result
// goes:
//   Variable PRM_1=0,PRM_2=16
//   Variable SHOW_RETURN=0,PRM_COUNT=2
//   \tSHOW PORTB,300,.,.,.,.,.,.,.,.,.,.,.,.,.
//   Variable SHOW_RETURN=0,PRM_COUNT=2
//   Variable PRM_1=0,PRM_2=16
// Argument type codes: BYTE 0, WORD 1, BIT 2, LABEL 3, DWORD 4, FLOAT 5,
// NUM8 8, NUM16 16, NUM32 32, BYTE_ARRAY 20, WORD_ARRAY 21,
// BYTE_ARRAY_PTR 22, WORD_ARRAY_PTR 23.
//
// Limits: 200 macros of at most 32 characters (a further one is an error),
// 15 parameters. A macro that calls itself, directly or through others, is
// an error on the call; a header without its ENDM is an error on the header.
// A second MACRO line of a name is an error on it; a call above the MACRO
// line of its macro (or of a macro its body calls) is an error on the call.
// Each label the compiler makes inside a body is local to the macro, so a
// body expands at any number of calls.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

struct Macro_state {
    static constexpr std::size_t Max_macros = 200;
    static constexpr std::size_t Max_macro_name_length = 32;
    static constexpr int Max_parameters = 15;

    std::vector<std::string> Macro_table;      // upper-case names, in the order met in pass 1
    std::vector<uint8_t> Macro_return_types;   // per name: 0, 1, 4, 22; 255 none
    // The return type of the macro Find_macro last found (1 when none found).
    uint8_t Last_macro_return_type = 1;

    // The macro whose body the pass is in ("" outside a body), with the line
    // (counted from 1) and file of its header.
    std::string Open_macro;
    int32_t Open_macro_line = 0;
    std::string Open_macro_file;
    // The FOR, IF, WHILE and REPEAT blocks open around the open macro's
    // MACRO line.
    int32_t Open_macro_block_depth = 0;
    // Per macro, the macros its body calls: a call that closes a cycle would
    // make the assembler expand for ever.
    std::map<std::string, std::set<std::string>> Calls;
    // Per Macro_table slot, where pass 1 met its MACRO line: the work-buffer
    // index, the line (counted from 1) and the file, and whether the line
    // stands inside a #IF family block (as the pass last met it). The
    // assembler expands a macro only below its definition, and takes one
    // definition a name of the lines it keeps.
    struct Header_place {
        uint32_t index = 0;
        int32_t line = 0;
        std::string file;
        bool conditional = false;
    };
    std::vector<Header_place> Header_places;
    // The macros whose bodies end in CONTEXT RESTORE (or in the invocation
    // of such a macro), each with the trace's instruction lines at that
    // end: the handler's return is written where the macro is invoked, with
    // the saves of the handler that invokes it, so no code may follow it in
    // the body.
    std::map<std::string, uint32_t> Restoring;

    // The names pass 1 could not store (longer than 32 characters, or met
    // when the table was full), and the work-buffer index of the first
    // MACRO line past the limit (-1 for none). The MACRO line is the one
    // error: a call of such a name is passed over without a word.
    std::vector<std::string> Names_refused;
    int64_t First_line_past_limit = -1;

    void reset() { *this = Macro_state{}; }
};

extern Macro_state Macros;

// Called by the line compiler for every "name MACRO" line, in every pass:
// pass 1 stores the name; from pass 2 on a variable of the same name is
// reported, and a name the table could not hold is an error. `conditional`:
// the line stands inside a #IF, #IFDEF, #IFNDEF or #WHILE block. A second
// MACRO line of a name is an error unless one of the two is conditional:
// one definition a branch (for each part) is the assembler's to choose.
void Add_macro(std::string_view name, bool conditional = false);

// 1 when the name is a macro (never in pass 1), else 0; sets
// Last_macro_return_type. report 1 reports "Macro '<name>' not found".
int Find_macro(int report, std::string_view name);

// The last found macro's return type (an Operand_kind, or 255 / 1).
uint8_t Last_macro_return_type();

// A header (when MACRO follows) or a call of the macro `name`; the cursor
// stands after the name. delivers 1: the call's value goes to the
// destination of the given Operand_kind, name and bit number.
void Compile_macro_call(uint8_t delivers, std::string_view name, int32_t destination_kind,
                        std::string_view destination, int32_t destination_bit);

// ENDM, after its line: the body of the open macro ends. A body whose
// CONTEXT RESTORE code follows is refused on the ENDM line.
void End_macro_body();

// CONTEXT RESTORE: true inside a macro's body, which it ends (bank 0
// selected) and which writes nothing of it; each invocation of the macro
// writes the handler's return after it (Macro_state::Restoring).
bool Note_context_restore_in_body();

// EXITM ends the expansion where the assembler meets it, not when the
// program runs: inside a FOR, IF, WHILE or REPEAT block of a body it would
// cut the block's code off. False (with the error on the line) there.
bool Check_exitm_place();

// The start of a pass: no macro body is open.
void Begin_macro_pass();

// After pass 3: a macro whose body no ENDM closes is an error on its header
// line.
void Report_unclosed_macro();

// The statement form used by the dispatcher: Compile_macro_call(0, name, 0, "", 0).
void Compile_macro_statement(std::string_view name);

}  // namespace quarlo
