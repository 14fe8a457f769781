// The line translation of the 16-bit core: the 14-bit forms that the shared
// routine writers emit, rewritten as PIC18 instructions, and the size of a
// line in bytes.
//
// Rewrites (one 14-bit line gives one or more PIC18 lines):
//   rlf f,d / rrf f,d          rlcf f,d / rrcf f,d
//   clrw                       clrf WREG
//   movfw f                    movf f,W
//   INDF / FSR                 INDF0 / FSR0L
//   movlw X / movwf FSR        lfsr 0,X / movlw X (all of FSR0)
//   bsf/bcf STATUS,RP0|RP1|IRP dropped: the SFRs are in the access bank
//   PCLATH page selection      dropped: Bra, Rcall, Goto and Call reach
//                              all program memory (a dropped line that a
//                              skip guards becomes a nop, so the skip
//                              still passes over one instruction)
//   skpz, skpnz, skpc, skpnc,  btfss/btfsc STATUS,Z|C
//   setc, clrc, setz, clrz     bsf/bcf STATUS,C|Z
// Numeric register operands of SFRs that exist on both cores (STATUS, FSR,
// INDF, PCL, PCLATH) are written by address on the 14-bit core; they are
// mapped to the PIC18 names. Lines already in PIC18 form pass unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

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

// The bytes a PIC18 line assembles to: 0 for labels, equates, directives
// and comments; 2 per instruction; 4 for Movff, Lfsr, Goto and Call.
uint32_t Line_bytes_16(std::string_view line);

// Where a library line's mnemonic and first operand begin ("label
// mnemonic operands" or "\tmnemonic operands"): npos where it has none.
struct Line_fields_16 {
    std::size_t mnemonic = std::string::npos;
    std::size_t mnemonic_end = std::string::npos;  // npos: the line ends there
    std::size_t operands = std::string::npos;
};
Line_fields_16 Fields_of_line_16(const std::string& line);

// True for a mnemonic (either case) that skips the next instruction.
bool Is_skip_16(std::string_view mnemonic);

}  // namespace quarlo
