// The variable table: the compiler's one symbol table for everything that has
// a RAM address or a value (device registers, reserved names, user variables,
// bit variables, arrays, constants, aliases, system variables, temporaries),
// the allocation state that hands out RAM addresses, and the storage
// declarations that append entries.
//
// Table entry (one line of the table):
//   name              the name as the program uses it, at most 34 characters
//   base_name         what the assembler text writes for the entry: its own
//                     name, the storage an alias or part stands for, or a
//                     constant's value as written, as decimal text (signed,
//                     wider than 32 bits: read it with Constant_operand_value)
//   address           RAM address of storage, or a constant's 32 bits
//   kind              Operand_kind of the entry
//   bit_number        bit of a BIT entry, element count of an array head, else 0
//   declaration_kind  how the entry was declared (Declaration_kind below)
//   listed            1 for entries the library's variable listing shows
//
// Capacities: 5000 entries, names and base names of at most 34 characters.
// Going past either is reported as an error and the entry is not made.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "symbols/Name_index.h"

namespace quarlo {

// Kinds of operands and of table entries.
enum Operand_kind : int32_t {
    Kind_byte = 0,
    Kind_word = 1,
    Kind_label = 3,
    Kind_dword = 4,
    Kind_bit = 8,
    Kind_expression_in_w = 9,  // array index only: an expression whose value is in W
    Kind_constant = 11,
    Kind_wreg = 12,
    Kind_float_constant = 13,
    Kind_negated_constant = 14,
    Kind_complemented_constant = 15,
    Kind_byte_array = 20,
    Kind_word_array = 21,
    Kind_float = 22,
};

// How a table entry was declared; decides its group in the RAM arrangement
// and its line in the equates.
enum Declaration_kind : uint8_t {
    Decl_register = 1,             // device register, PORTLO..TRISHI, XTAL, reserved name
    Decl_user = 2,                 // user variable (plain form), bit-variable byte
    Decl_system = 3,               // system variable or temporary
    Decl_constant = 4,
    Decl_alias = 5,
    Decl_byte_array_head = 7,
    Decl_word_array_head = 8,
    Decl_word_array_head_high = 9,
    Decl_byte_array_element = 15,
    Decl_word_array_element = 16,
    Decl_at = 18,                  // variable placed AT an address
    Decl_at_byte_array_head = 20,
    Decl_at_word_array_head = 21,
    Decl_at_word_array_head_high = 22,
    Decl_at_byte_array_element = 28,
    Decl_at_word_array_element = 29,
    Decl_no_list = 31,
    Decl_no_list_constant = 32,
    Decl_context_save = 58,
    Decl_usb = 59,
    Decl_handler_save = 60,        // a hardware handler's save byte for a register it keeps
};

struct Variable_entry {
    std::string name;
    std::string base_name;
    int32_t address = 0;
    uint8_t kind = 0;
    uint16_t bit_number = 0;
    uint8_t declaration_kind = 0;
    uint8_t listed = 0;
};

// The operand last classified or looked up. Every classification and lookup
// overwrites it; callers copy what they keep.
struct Operand_record {
    int32_t kind = 0;             // Operand_kind
    int32_t address = 0;          // RAM address or constant value of the entry found
    int32_t bit_number = 0;       // bit of a BIT operand, element count of an array, else 0
    std::string source_name;      // table name of the entry last found; empty when none
    std::string assembler_name;   // what the code generators write for the operand
    // A number classified from the statement's text: its value as written,
    // in decimal, sign and all, past 32 bits too ("-5", "4294967336"), where
    // the assembler name holds the value a statement takes ("251", "40");
    // "" for any other operand. Read through Constant_operand_value.
    std::string written_number;
};

// The index of the array operand last parsed (see Array_index.h).
struct Array_index_record {
    std::string text = "PP0";     // assembler name of the index, "WREG", or "PP0"
    int32_t kind = Kind_byte;     // Operand_kind of the index, or 9 (value in W)
    int32_t bit_number = 0;       // bit of a BIT index
};

// All symbol data of a compile. Reset at the start of a compile; the parts
// that live for one pass are reset by Reset_pass.
struct Symbol_state {
    static constexpr int32_t Max_entries = 5000;
    static constexpr size_t Max_name_length = 34;

    std::vector<Variable_entry> Variable_table;  // the entries; its size is the count
    Name_index Variable_names;                   // name -> first entry, for Find_variable_entry

    // Allocation.
    int32_t Allocation_pointer = 0;     // next RAM address for a counted entry
    int32_t Declared_value = 0;         // address or value of an entry that takes no RAM
    int32_t User_variable_bytes = 0;    // RAM bytes counted by this pass's declarations
    int32_t System_variable_bytes = 0;  // RAM bytes counted by the RAM arrangement
    int32_t Bit_variable_count = 0;     // bits used in the current bit byte, 0 to 8
    int32_t Bit_byte_number = 0;        // n of the current bit byte "B#VR" n
    int32_t Bit_byte_address = 0;       // address of the current bit byte

    // RAM arrangement results.
    uint8_t Variables_in_bank0_flag = 1;  // every variable lies in bank 0
    int32_t System_variable_count = 0;    // system variables counted when they did not fit
    // 16-bit core: a hardware handler's save bytes that lie outside the RAM
    // (the rest of the variables fit); 0 when they all fit.
    int32_t Handler_saves_outside_ram = 0;
    // The first variable the arrangement found no place for in the RAM (its
    // name as the program writes it, and its bytes); "" when every one fits.
    std::string Unplaced_variable;
    int32_t Unplaced_bytes = 0;
    // A declaration since the table was last emptied was refused because the
    // device's RAM was used up by count; the RAM bytes of the entries refused
    // so, and the bytes the program's variables need then (those refused,
    // User_variable_bytes and System_variable_bytes, as the last refusal of
    // the pass left them; the RAM refusal gives the figure).
    bool Refused_for_ram = false;
    int32_t Refused_ram_bytes = 0;
    int32_t Ram_bytes_needed = 0;

    // Classification.
    Operand_record Current_operand;

    Array_index_record Array_index;

    // Temporaries: a stack of "TNC@VAR" + depth names.
    int32_t Temp_depth = 0;
    std::string Temp_name;

    // The addresses the RAM arrangement gave the variables of an earlier
    // run of pass 3 over the same program, by name: a declaration of one of
    // these names whose address the arrangement gives takes that address at
    // once, so that the statements of pass 3 see the addresses of pass 4.
    // Lives for the compile.
    std::unordered_map<std::string, int32_t> Arranged_addresses;
    // System variables (and handler save bytes) that runs of pass 3 on
    // arranged addresses declared, in the order first met: each later run
    // declares them again before its statements, so that a statement that
    // chooses other code on new addresses cannot take away the bytes the
    // addresses were arranged with. Lives for the compile.
    std::vector<Variable_entry> Kept_system_entries;

    // Port aliases: low port, high port, low TRIS, high TRIS (up to six
    // characters each). Set by the register declaration of each pass and
    // kept from one pass to the next.
    std::array<std::string, 4> Port_aliases{"PORTB", "PORTA", "TRISB", "TRISA"};
    void reset() { *this = Symbol_state{}; }
    // The values that start afresh in every pass.
    void Reset_pass() {
        User_variable_bytes = 0;
        Bit_variable_count = 0;
        Bit_byte_number = 0;
        Temp_depth = 0;
    }
};

extern Symbol_state Symbols;

// Empties the table (count 0); no system byte is counted any more.
void Clear_variable_table();

// Appends one entry whose kind, bit number and base name come from
// Current_operand. Counted entries take Allocation_pointer (and add one to
// User_variable_bytes), the others Declared_value; an entry whose address
// the RAM arrangement gives takes its address in Arranged_addresses when it
// has one. From pass 3 on, an entry
// that finds the device's RAM used up sets Variables_overflow_flag and is
// refused ("Too Many Variables used for this device"), except a system
// variable (kind 3), which is made without a report so that the count of the
// system bytes the program needs is whole. Returns false when no entry was
// made.
bool Add_variable(bool counted, std::string name, uint8_t declaration_kind, uint8_t listed);

// Appends an entry named and based by name, at Allocation_pointer, with kind
// and bit number from Current_operand, listing flag 0.
bool Add_register_symbol(std::string_view name, uint8_t declaration_kind);

// Gives every entry of the table whose address the arrangement gives its
// address in Arranged_addresses, where it has one: the system variables a
// pass declares and arranges before its statements, when the claims of its
// AT declarations are not known yet, lie where the arrangement of the whole
// program puts them.
void Take_arranged_addresses();

// Moves an address that lies in the gap after bank 0, 1 or 2 (the bytes
// kept at the bank's top, device registers, or a bank the part lacks) to
// the start of the next bank the part has.
void Skip_gaps_of(int32_t& pointer);
// Moves Allocation_pointer and Declared_value out of the gaps between RAM
// banks 0 to 3.
void Skip_bank_gaps();

// True when the name is an entry: reported as "Duplicate Variable '<name>' "
// except in pass 4, where every declaration finds the name pass 3 made.
bool Check_duplicate_variable(std::string_view name);

// The RAM bytes the library keeps for itself: one byte for each system
// variable (the GOSUB stack and its pointer, the TRIS and OPTION shadows,
// the work bytes and temporaries).
std::set<int32_t> Library_ram_bytes();

// Index of the first entry with this exact name, or -1.
int32_t Find_variable_entry(std::string_view name);

// Storage declarations. The cursor of the current line stands after the type
// word; an optional AT address, NO_LIST or SYSTEM may follow.
void Declare_byte_variable(std::string_view name);
void Declare_word_variable(std::string_view name);
void Declare_dword_variable(std::string_view name);
void Declare_float_variable(std::string_view name);
// A BIT variable, packed eight to a byte "B#VR" n.
void Declare_bit_variable(std::string_view name);
// A constant of the value as written (a decimal text, signed, wider than 32
// bits, or a float's text): the Current_operand kind at the call picks the form
// (13 a float constant, any other an integer constant). An optional NO_LIST
// may follow the value on the line.
void Declare_constant(std::string_view name, std::string_view value_text);
// Arrays of count elements, with an optional AT address [NON_BANKED].
void Declare_byte_array(std::string_view name, uint32_t count);
void Declare_word_array(std::string_view name, uint32_t count);

}  // namespace quarlo
