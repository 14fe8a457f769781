// The keyword table: every reserved or recognised word of the BASIC dialect.
//
// One constant table, in lookup order (the first equal entry wins), each row
// { word, code, class }:
//   word   upper-case letters, digits and '_';
//   code   token code; the words of a synonym group share one code (PRINT and
//          LCDOUT, REPEAT and SIN, UNTIL and COS, ENABLE with DT and DW,
//          RESUME and DE, BANK3_START to BANK15_END, the assembler directives
//          RES to UDATA ...), every other word has a code of its own;
//   class  Keyword_statement (0): statement, option, device-description and
//          type words; Keyword_function (1): words usable in an expression,
//          and LOW; Keyword_dword (3): DWORD and FILE_REF; Keyword_assembler
//          (6): assembler words and directives, ROL, ROR, the DJNZ family and
//          the context-save names.
// Reserved (not usable as a label, macro or variable name): classes 0, 3 and
// 6, and the class-1 words MAX, MIN and REV.
//
// The editor highlights from the same table (Keyword_table below).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarlo {

enum Keyword_word_class : int8_t {
    Keyword_none = -1,
    Keyword_statement = 0,
    Keyword_function = 1,
    Keyword_dword = 3,
    Keyword_assembler = 6,
};

struct Keyword_entry {
    std::string_view word;
    int16_t code;
    int8_t word_class;
};

inline constexpr std::size_t Keyword_table_size = 313;
inline constexpr int Keyword_distinct_codes = 254;

// The table itself, in lookup order.
extern const std::array<Keyword_entry, Keyword_table_size> Keyword_table;

// The class of the word last looked up by Keyword_code (-1 when that word
// was no keyword). One value shared by every caller: read it right after
// your own lookup.
struct Keyword_lookup_record {
    int32_t Keyword_class = -1;
    void reset() { *this = Keyword_lookup_record{}; }
};
extern Keyword_lookup_record Keyword_lookup;

// The code of the entry whose word equals the text (whole text, case
// sensitive, first match in table order); -1 when none. Sets
// Keyword_lookup.Keyword_class to that entry's class, or -1.
int Keyword_code(std::string_view word);

// True for a word that may not be used as a label, macro or variable name.
// Makes one Keyword_code lookup (so Keyword_class is set as by it).
bool Is_reserved_word(std::string_view word);


// The code of a word without touching Keyword_class; -1 when no keyword.
// For callers that compare a word with a code: Keyword_code_of("PRINT").
int Keyword_code_of(std::string_view word);

}  // namespace quarlo
