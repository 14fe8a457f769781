// The shared pieces of the table statements (LOOKUP, LOOKDOWN, BRANCH and
// their long forms): the first operand, which may be computed first, the
// list of byte entries, the destination, and the computed jump into a table
// of Retlw or Goto words that must not cross a boundary the jump cannot pass.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/Operand_classification.h"

namespace quarlo {

// The value of a constant table entry of `bytes` bytes (1: LOOKUP and
// LOOKDOWN, 2: LOOKUPL and LOOKDOWNL), written or named, for its range
// check: a negative one at the entry's width (-2 is 254 in a byte entry,
// 65534 in a 16-bit one; a magnitude the width does not hold gives a value
// past it), a complement at the entry's width as well (~5 is 250 in a byte
// entry, 65530 in a 16-bit one), any other as it is; a number written past 32 bits is past every
// range, never its low bits.
uint64_t Constant_entry_value(const Operand_constant& value, int bytes);

// The index or search value of a table statement. kind 255 is a value that
// was computed into the BYTE temporary `name` before the table code.
struct Table_operand {
    std::string name;
    int32_t kind = 0;
    int32_t bit = 0;
    std::string text = {};  // as written, for a message
    Operand_constant constant = {};  // a constant's record as written (-1 negative), named or not
};
inline constexpr int32_t Kind_computed = 255;

struct Table_destination {
    std::string name;
    int32_t kind = 0;
    int32_t bit = 0;
    int32_t array_kind = -1;  // 20 or 21: the worker stores into PP7, then the element
    uint32_t element_at = 0;  // cursor of the element text
    // The road where the table found its value, when a store runs there
    // (the element store, or the store the function form's caller offered):
    // the workers jump to it after their store. "" : they jump to E.
    std::string found = {};
};

// Draws the next label of the table counter with the prefix.
std::string Draw_table_label(std::string_view prefix);

// Jumps to the end label unless the bytes above the low byte of a WORD or
// DWORD index are 0 (with high_byte false: only the bytes above its low
// WORD): an index past the table, whatever its width, goes on after it.
void Check_high_bytes(const Table_operand& x, const std::string& end, bool high_byte = true);

// Reads the first operand: a function word or an expression is compiled
// into a BYTE temporary (kind 255, read back from it), an array element is
// loaded into one, anything else is classified. A floating-point operand is
// "Floating point not supported with <statement>". false: the statement ends.
// With a WORD target name, a computed value goes there instead (kind 255,
// all 16 bits kept).
bool Read_table_operand(std::string_view statement, Table_operand& operand, const std::string& word_target = "");

// ", [" then the byte entries up to "]": constants 0 to 255 and quoted
// texts, one entry a character. false: the statement ends (reported).
bool Read_byte_entries(std::string_view statement, std::string_view long_form, std::vector<int>& entries);

// ", destination" of the statement form.
bool Read_table_destination(Table_destination& destination);

// Stores W into the destination by its kind (nothing for W itself).
void Store_w_to_destination(const Table_destination& destination);

// The element store after the table, for an array-element destination.
void Store_destination_element(const Table_destination& destination);

// A table that yields nothing (an index past the list, a value not found)
// leaves its destination as it was: the store into the caller's destination
// runs only on the road where the table found its value, between the table
// and E. The statement form stores there into an array element; a caller
// of the function form whose value is formed in a place of its own (a
// register's temporary or W, an element's temporary) hands its store to the
// table word's compiler as an argument of that call (see
// Compile_function_then_store), which runs it on the found road only.
using Found_store = std::function<void()>;

// After the destination is read: the found road's label, when a store runs
// there.
void Plan_found_road(Table_destination& destination, const std::string& end, const Found_store& found_store);
// The label a worker jumps to after its store: the found road or E.
const std::string& Found_label(const Table_destination& destination, const std::string& end);
// After the entries: the found road with its store (the caller's, else the
// element store), then E.
void Close_table(const Table_destination& destination, const std::string& end, const Found_store& found_store);

// True when the kind is one a worker stores into.
bool Destination_kind_supported(int32_t kind);

// Keeps the Addwf PCL,F that follows and the table of `words` words after it
// reachable by the computed jump: inside one 256-word block on the 14-bit
// core, in the lower half of a 512-word page on the 12-bit core (where the
// PCL write clears bit 8 of the program counter).
void Emit_computed_jump_guard(int words);

// The computed jump of the 12- and 14-bit cores into the table whose label
// `table` follows: the table's page (STATUS page bits, or PCLATH), W := the
// offset by `load_offset`, bank 0, the guard for `words` words, Addwf PCL,F.
void Emit_table_jump(const std::string& table, int words, const std::function<void()>& load_offset);

// The 16-bit core: the upper, high and low byte of the program address `at`
// (an assembler expression) into the three registers, upper first (PCLATU,
// PCLATH, PCL for a jump; TBLPTRU, TBLPTRH, TBLPTRL for a table read).
void Emit_address_16(const std::string& at, const char* upper, const char* high, const char* low);

// W := the index (BYTE, WORD and DWORD: the low byte; BIT: 0 or 1; a
// constant: its value).
void Load_index_to_w(const Table_operand& index);

}  // namespace quarlo
