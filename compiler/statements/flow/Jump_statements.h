// GOTO, GOSUB and CALL, and the unique labels of END, STOP and the
// time-out points of other statements.
//
//   GOTO label        page-safe jump (F@Jump on devices of several pages)
//   GOTO (text)       "\tGoto text" as written, no page or bank handling
//   GOSUB label       page-safe call; 12-bit core: the library's gosub macro;
//                     with DEBUG_STACK (and DEBUG_STACK_ADDR) declared the
//                     return address is recorded for a debugger
//   CALL label        page-safe call of the label (not looked up)
//   CALL (text)       "\tCall text" as written
//   SCALL text        "\tCall text" as written, no page handling (also
//   SCALL (text)      with the text in brackets); a target in another code
//                     page, or on the 12-bit core in an upper half of one,
//                     is refused by the assembler on the statement's line
// On a 12- or 14-bit part of several pages, after code that may have left
// the page bits on another page (Instruction_trace.h, Page_bits_moved),
// SCALL sets them for its own Call first; right after a skip it warns.
// On the 12-bit core a CALL or SCALL comes back through RETLW only: one of a
// label whose code reaches a RETURN (the GOSUB stack's) is refused on its
// line at the end of pass 3 (Note_hardware_call_12, Handler_context.h).
#pragma once

#include <string>

namespace quarlo {

void Compile_goto();
void Compile_gosub();
// mode 1: CALL; mode 0: SCALL.
void Compile_call(int mode);

// "Pb@lb" + the next label number, for a label placed later.
std::string Next_unique_label();
// Writes Next_unique_label() as a label here (bank reset) and returns it.
std::string Place_unique_label();

}  // namespace quarlo
