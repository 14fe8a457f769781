#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

// The instruction trace.
//
// What the instruction lines written so far end with, kept alike in every
// pass (Emit_line notes every line, kept or not). A skip guards exactly one
// instruction, so a statement written after a user's own skip must know it.
// Instruction lines begin with a blank or a tab; lines from column 0
// (labels, "ram_bank = n"), comments and ORG are no instructions. A macro line
// whose word holds "@" (F@Jump, set@page) stands for two or more words.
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
    uint32_t Instruction_count = 0;  // a macro line counts 2
    uint32_t Instruction_lines = 0;  // every instruction line counts 1
    // While set, every written line is kept in Captured as well (the lines
    // of an interrupt handler, read for the registers it changes).
    bool Capturing = false;
    std::vector<std::string> Captured;
    // Called with each line before it is noted (a table that holds back
    // its odd last byte writes it before the next line that takes place).
    void (*Before_line)(std::string_view line) = nullptr;

    void reset() { *this = Instruction_trace_state{}; }
};
extern Instruction_trace_state Instruction_trace;

// Notes one written line (without line breaks) in the trace.
void Note_emitted_line(std::string_view line);
// The instruction word of a line in lower case; "" for a line from column
// 0, a comment or an empty line.
std::string Instruction_word(std::string_view line);
// The word may skip the next instruction (btfss ... skpnz, any case).
bool Is_skip_word(std::string_view word);

}  // namespace quarlo
