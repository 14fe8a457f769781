// Assembler-level statements written among the BASIC statements:
//
// # directives, copied for the assembler ("rest" is the rest of the
// statement as written; an empty rest is error 15):
//   #ERROR "text"   "\tError \"Line[n] text\""   (n: work-buffer line + 1)
//   #INCLUDE rest   "\t#Include " + rest          #IF rest      "\tif " + rest
//   #ELSE           "\telse"                      #ENDIF        "\tendif"
//   #DEFINE rest    "\t#define " + rest           #UNDEFINE rest "\t#undefine " + rest
//   #IFDEF rest     "\tifdef " + rest             #IFNDEF rest  "\tifndef " + rest
//   #WHILE rest     "\twhile " + rest             #ENDW         "\tendw"
// A #IF, #IFDEF, #IFNDEF or #WHILE left open at the end of its file is an
// error on its line.
//
// PIC mnemonics as statements (91 words, ANDWF to LJUMP), one or two
// instruction lines each; operands may be BASIC variables and constants:
//   literal   MOVLW 5, MOVLW -5, MOVLW HIGH 1000, MOVLW (5 + 3) as written
//   file      CLRF X, ANDWF X,W (",W" for W or 0, else ",F")
//   bit       BCF PORTB,3, BCF STATUS,C, BCF FLAG (a BIT variable)
// Instructions a core lacks are refused on their line and write nothing:
// error 11 on the 12-bit core, error 16 for the 16-bit core's own words, and
// "<word> not supported with 16-bit core devices" for OPTION, TRIS, RLF, RRF,
// BDC and BNDC there. SCALL is a plain Call of its text (Compile_call).
//
// Decrement-or-increment-and-jump words on a BYTE variable:
//   DJNZ var, label  (IJNZ DJZ IJZ DJNC IJNC DJC IJC)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarlo {

// Reads one operand behind the statement word into Token_buffer: mode 0
// literal, 1 file register, 2 register and bit. False when the operand was
// refused (the error is reported).
bool Read_mnemonic_operand(int mode);

void Compile_error_directive();
void Compile_include_directive();
void Compile_if_directive();
void Compile_else_directive();
void Compile_endif_directive();
void Compile_define_directive();
void Compile_undefine_directive();
void Compile_ifdef_directive();
void Compile_ifndef_directive();
void Compile_while_directive();
void Compile_endw_directive();

// #IF, #IFDEF, #IFNDEF and #WHILE blocks are closed in their own file: one
// still open at the end of its file is an error on its line (pass 3).
// Begin_directive_pass: none is open at the start of a pass;
// Close_file_directives: the end of the file of that number (its end
// marker); Report_open_directives: after the pass, those of the main file.
void Begin_directive_pass();
// True while a #IF, #IFDEF, #IFNDEF or #WHILE block of the pass is open.
bool Directive_block_open();
void Close_file_directives(uint32_t file_number);
void Report_open_directives();

// The # directive of a statement word, in the dispatcher's order; nullptr
// when the word is none.
using Statement_compiler = void (*)();
Statement_compiler Find_directive(std::string_view word);

// A mnemonic statement: its word and its compiler.
struct Mnemonic_statement {
    std::string_view word;
    void (*compile)(std::string_view word);
};
inline constexpr std::size_t Mnemonic_statement_count = 91;
// The mnemonic row of a word (compared as text), nullptr when none.
const Mnemonic_statement* Find_mnemonic_statement(std::string_view word);
// Compiles the mnemonic statement of the row (writes the line label first).
void Compile_mnemonic_statement(const Mnemonic_statement& row);

// DJNZ, IJNZ, DJZ, IJZ, DJNC, IJNC, DJC, IJC; the word selects the step and
// the jump.
void Compile_decrement_jump(std::string_view word);

// The words of the decrement-or-increment-and-jump family in order.
inline constexpr std::array<std::string_view, 8> Decrement_jump_words = {"DJNZ", "IJNZ", "DJZ",  "IJZ",
                                                                         "DJNC", "IJNC", "DJC", "IJC"};

}  // namespace quarlo
