// LOOKUP and LOOKDOWN: a table of Retlw entries read by a computed jump
// (12- and 14-bit cores; the 12-bit core reaches it through v@g) or by table
// reads (16-bit core). LOOKUP index, [entries], destination stores the entry
// at the index; LOOKDOWN value, [entries], destination stores the position
// of the first entry equal to the value. Out of range or not found leaves
// the destination unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "statements/tables/Table_front_end.h"

namespace quarlo {

// function_form 0: the statement form, the destination read from the line;
// 1: the function form, the destination given by the caller. found_store:
// the function form's caller's store, run on the road where the table found
// its value only (empty: the table stores into the destination itself).
void Parse_lookup(int function_form, int32_t kind, const std::string& name, int32_t bit,
                  const Found_store& found_store);
// LOOKUPL: entries up to 65535, texts and variables read when it runs.
void Parse_lookupl(int function_form, int32_t kind, const std::string& name, int32_t bit,
                   const Found_store& found_store);
// LOOKDOWNL value, [relation] [entries], destination: the first entry in
// the relation to the value (equal when none is written).
void Parse_lookdownl(int function_form, int32_t kind, const std::string& name, int32_t bit,
                     const Found_store& found_store);
void Parse_lookdown(int function_form, int32_t kind, const std::string& name, int32_t bit,
                    const Found_store& found_store);

}  // namespace quarlo
