// The line translation of the 16-bit core: the 14-bit forms that the shared
// routine writers emit, rewritten as PIC18 instructions, and the size of a
// line in bytes.
//
// Rewrites (one 14-bit line gives one or more PIC18 lines):
//   the forms of Pic18_forms_16    rlf/rrf f,d -> rlcf/rrcf f,d; movfw f ->
//                                  movf f,W; clrw -> clrf WREG; f@call,
//                                  f@jump -> call, goto; set@page dropped
//   INDF / FSR by name             INDF0 / FSR0L
//   movlw X / movwf FSR            lfsr 0,X / movlw X (all of FSR0)
//   a RAM-bank step (Bank_step_16) dropped: the SFRs are in the access bank
//   PCLATH loads                   dropped: Bra, Rcall, Goto and Call reach
//                                  all program memory (a dropped line that a
//                                  skip guards becomes a nop, so the skip
//                                  still passes over one instruction)
//   goto/call to a label of the    bra/rcall; "$ + n" (n 14-bit words)
//   block, goto/call $ + n         becomes the byte distance
// Everything else passes unchanged: the assembler's STATUS shorthands (skpz,
// setc ...) mean the same on PIC18, and registers written by address are
// PIC18 addresses already (the library's register cache maps FSR and INDF
// to FSR0L and INDF0).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

// One library line taken apart: an optional label from column 0, the
// mnemonic (or directive) and its operands. The comment (from a ';' outside
// quotes) is left out.
struct Library_line_16 {
    std::string label;
    std::string mnemonic;                          // as written
    std::string operands;                          // trimmed
    std::size_t operands_at = std::string::npos;   // where the operands begin in the line
    bool equate = false;                           // NAME = value, NAME equ value
    // The operand before the first comma outside quotes, trimmed (it begins
    // at operands_at).
    std::string First_operand() const;
};
Library_line_16 Parse_line_16(std::string_view line);

// Writes `text` over the line's first operand.
void Replace_first_operand_16(std::string& line, const Library_line_16& parsed, std::string_view text);

// A RAM-bank step of the 14-bit text: Bsf or Bcf of STATUS (by name or
// address) on RP0, RP1 or IRP (bits 5, 6, 7, by name or number). `bit` is
// 0 when the line is none.
struct Bank_step_16 {
    int bit = 0;
    bool set = false;
};
Bank_step_16 Bank_step_of_16(const Library_line_16& line);

// A 14-bit form that has a PIC18 form: written as a library macro (for the
// program code) when `macro`, rewritten by the translator when `rewritten`,
// and `bytes` long on this core.
struct Pic18_form_16 {
    std::string_view form_14;     // the 14-bit mnemonic
    std::string_view parameters;  // its operands as the PIC18 lines name them
    std::string_view form_16;     // the PIC18 lines, '\n' between them ("{STATUS}": its address)
    uint8_t bytes;
    bool macro;
    bool rewritten;
    bool watchdog_only = false;   // the lines are written only while WATCHDOG is on
};
std::span<const Pic18_form_16> Pic18_forms_16();
// The row of a form (compared without regard to case); nullptr if none.
const Pic18_form_16* Find_pic18_form_16(std::string_view mnemonic);
// The form's PIC18 lines, its parameter list replaced by `operands` (as a
// whole, so the operands pass as written) and `label` before the first
// (the label alone for a form of no lines).
std::vector<std::string> Lines_of_form_16(const Pic18_form_16& form, const std::string& label,
                                          const std::string& operands);

// The PIC18 lines of one library line.
std::vector<std::string> Translate_line_16(std::string_view line);

// Translates lines[from ..] (one routine block) in place. `faults`, when
// given, gets each line the translation cannot carry: a relative jump
// ("$ + n") whose destination lies outside the block, and a load of FSR0L in
// a block that never loads FSR0H.
void Translate_lines_16(std::vector<std::string>& lines, std::size_t from,
                        std::vector<std::string>* faults = nullptr);
// Translates the library file's lines from first_line on in place (for a
// native block that writes a shared 14-bit block as part of its own, too); a
// fault of the translation is reported as a library failure.
void Translate_library_lines_16(std::size_t first_line);

// The bytes a PIC18 line assembles to: 0 for labels, equates, comments and
// the directives that place nothing; the data directives' bytes; a form's
// bytes; an instruction's from the instruction table (2 when unlisted).
uint32_t Line_bytes_16(std::string_view line);

// True for a mnemonic (either case) that skips the next instruction.
bool Is_skip_16(std::string_view mnemonic);

}  // namespace quarlo
