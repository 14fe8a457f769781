// Constant tables in program memory and the statements that read them.
//
//   DATA item [, item ...]     the table READ and RESTORE work on; the first
//                              DATA of a program also writes the reader
//                              (Dat@rd1) and the WORD pointer, then T@Start;
//                              every DATA statement's bytes belong to the
//                              table in source order, also those of a DATA
//                              statement after other statements
//   LDATA item [, ...]         a table of the same bytes, no reader
//   CDATA item [, ...]         raw program words (14-bit: DATA/DE lines) or
//                              bytes (16-bit: DB lines)
//   READ var                   the next bytes of the DATA table, low first
//   RESTORE [offset]           the pointer to the offset (0 without one)
//                              READ and RESTORE may stand before the DATA
//                              statements (a table at the program's end):
//                              the pointer is then taken and set to 0
//                              before the program's first statement
//   READ, LREAD as functions   see Read_function and Lread_function
//
// item: a quoted text (its characters as written), a constant expression, a
// constant, a float constant (four bytes, exponent first), a variable (its
// RAM address) or a label (0). A value below 256 takes one byte, below
// 65536 two, else four, low byte first. On the 14-bit core every byte is a
// Retlw (a text a DT line of at most 70 characters); on the 16-bit core the
// bytes are DB lines of at most 20.
//
// Messages: "End Quote Expected"; "Value cannot be seperated into two 14-bit
// words"; "There is NO data to READ"; "There is NO data to RESTORE"; "LABEL
// names not supported as variable with RESTORE. Use LREAD instead"; "LABEL
// names not supported as part of expression in RESTORE. Use LREAD instead";
// warnings for an odd byte count of a 16-bit table and for a float constant
// in a 14-bit CDATA table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/Data_tables.h"

namespace quarlo {

// One item of a table or EDATA list (Table_item), read at the cursor.
// constants_only: a variable or label is refused with "Only constant values
// allowed in an EDATA statement". False after a reported error.
bool Read_table_item(bool constants_only, Table_item& item);
// The bytes of a value: one, two or four, low byte first.
std::vector<uint8_t> Value_bytes(uint32_t value);

// Before the first statement of a pass: takes the DATA pointer and sets it
// to 0 when the pass before read its table before the first DATA statement.
void Open_data_table_at_start();

void Compile_data();
void Compile_ldata();
void Compile_cdata();
void Compile_read();
void Compile_restore();

// The READ and LREAD functions (target kind, name, bit; kind 12: into W):
// READ [offset] the next bytes of the DATA table (the offset first sets the
// pointer); LREAD address the bytes of an LDATA table at a label's address
// plus an offset (14-bit core: through the library's read@dat; a part of
// more than 64 KB loads TBLPTRU from the address's upper bits as well).
void Read_function(int32_t kind, const std::string& target, int32_t bit);
void Lread_function(int32_t kind, const std::string& target, int32_t bit);
// The bytes a read (LREAD, READ) takes into a target of the kind: 2 for a
// WORD, 4 for a DWORD or FLOAT, else 1.
int64_t Read_bytes(int32_t kind);

// A read of `places` program places (LREAD's bytes, CREAD's program words
// on the 14-bit core and bytes on the 16-bit core; `unit` names one) at the
// address at the cursor, when that is the label of an LDATA or CDATA table
// alone or plus a constant offset: a read that runs past the table's end
// is refused on its line with "<statement> at <address as written> reads
// <n> <unit>s: <label> holds <m> <unit>s (offsets 0 to <m - 1>)". An
// address of any other form is read as it comes. The cursor stays. False
// after the report.
bool Table_read_within(std::string_view statement, int64_t places, std::string_view unit);

}  // namespace quarlo
