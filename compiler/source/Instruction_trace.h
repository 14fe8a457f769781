#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

// How the assembler reads a word where an instruction may stand.
enum class Assembler_word : uint8_t {
    unknown,      // not the assembler's own: a label in column 0, a macro after a blank
    instruction,  // one instruction of the device's core
    several,      // its own word for several instructions or words (BZ on the 14-bit core, BANKSEL, DW)
    no_code,      // a directive that lays nothing (IF, ERROR, ORG, EQU)
};
// A word as the assembler reads it on the device's core, and what a line of
// it does to the flow, as the instruction table's columns say.
struct Assembler_word_reading {
    Assembler_word kind = Assembler_word::unknown;
    bool skips = false;   // may skip the next instruction (the skip column)
    // Always leaves for its destination (the transfer column: a jump or a
    // leave; the 12-bit core's GOSUB macro, which comes back through a
    // jump with its return's page bits): after it the page bits are the
    // code's own.
    bool leaves = false;
    // The instructions a line of it stands for, 2 for any more than one: a
    // word of the core 1, its pseudo-instructions and macros 2 (a library
    // page macro, F@Call or F@Jump, is one Call or Goto on the 16-bit core).
    uint8_t instructions = 2;
};
// The instruction trace.
//
// What the instruction lines written so far end with, kept alike in every
// pass (Emit_line notes every line, kept or not). A skip guards exactly one
// instruction, so a statement written after a user's own skip must know it.
// A line is read as the assembler reads it: after a blank or a tab its first
// word is the instruction; from column 0 (a line of the program's ASM block
// as written, a label, "ram_bank = n") the first word is the instruction
// when the assembler knows it as one of the core's, else it is a label and
// the word after it is the instruction. A directive that lays nothing (IF,
// ERROR, ORG, EQU), a comment and a label alone are no instructions. A word
// that stands for several instructions (a macro: set@page, the 12-bit
// Gosub, a program's own, F@Jump but on the 16-bit core; the assembler's
// two-word pseudo-instructions; BANKSEL, DW) counts two.
struct Instruction_trace_state {
    bool Last_instruction_skips = false;
    // The page bits (PCLATH's on the 14-bit core, STATUS's on the 12-bit
    // core) may stand for another code page than the code's own: since the
    // last instruction that always jumps (a jump lands where its page bits
    // say, so there they are the code's own), a call came back (it leaves
    // the routine's page bits, or what the routine set), page bits were set
    // for a jump a skip may pass over, PCLATH was written, or an ORG moved
    // the code on.
    bool Page_bits_moved = false;
    // False on a core whose jumps and calls reach every address (the
    // 16-bit core): there the page bits are not followed line by line.
    bool Pages_traced = true;
    uint32_t Instruction_count = 0;  // a macro line counts 2
    uint32_t Instruction_lines = 0;  // every instruction line counts 1
    // While set, every written line is kept in Captured as well (the lines
    // of an interrupt handler, read for the registers it changes).
    bool Capturing = false;
    std::vector<std::string> Captured;
    // Called with each line before it is noted (a table that holds back
    // its odd last byte writes it before the next line that takes place).
    void (*Before_line)(std::string_view line) = nullptr;
    // The instruction word of the next line and its reading, when its
    // writer knows them (the instruction writer's line of a row): the line
    // is not read again. Taken by the next line noted.
    bool Next_word_known = false;
    std::string_view Next_word;
    Assembler_word_reading Next_reading;

    void reset() { *this = Instruction_trace_state{}; }
};
extern Instruction_trace_state Instruction_trace;

// The instruction writer owns the tables that answer it and installs its
// reader (any case, the device's core); until then a word after a blank is
// one instruction (a macro when it holds "@") and a line from column 0
// holds none.
using Assembler_word_reader = Assembler_word_reading (*)(std::string_view word);
void Install_assembler_word_reader(Assembler_word_reader reader);

// Notes one written line (without line breaks) in the trace.
void Note_emitted_line(std::string_view line);
// The instruction word of a line in lower case, as the assembler reads the
// line (above); "" for a line without one.
std::string Instruction_word(std::string_view line);
// The line from its instruction word on (a label before it left out); ""
// for a line without one.
std::string_view Instruction_text(std::string_view line);
// The word may skip the next instruction on the device's core (btfss ...
// skpnz, any case), as the instruction table's skip column says.
bool Is_skip_word(std::string_view word);

}  // namespace quarlo
