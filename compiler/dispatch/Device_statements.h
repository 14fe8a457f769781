// Device and interrupt set-up statements.
//
//   DEVICE [=] name                     the target part (acts in pass 1 too; the last one holds)
//   CONFIG [=] fuse, fuse, ...          "\t__CONFIG " + fuses joined by "&"
//   ORG value                           "\tOrg " + value
//   SET_OSCCAL [value]                  oscillator calibration at start-up
//   CONTEXT SAVE | RESTORE              end of a hardware interrupt handler
//   ON_INTERRUPT [GOTO] label           hardware handler (acts in pass 1 too)
//   ON_LOW_INTERRUPT [GOTO] label       low-priority handler, 16-bit core
//   ON DEBUG [GOTO] label               debug record before statements
//   ON INTERRUPT [GOTO] label           the polled BASIC interrupt
//   ON_SOFT_INTERRUPT [GOTO] label      the same
//
// The polled BASIC interrupt writes, at the statement:
//   Bsf INTCON,7 ; jump INT@LBL2 ; INT@LBL1 ; Btfsc INTCON,7 ; Return ;
//   jump label ; INT@LBL2
// and from then on the dispatcher calls INT@LBL1 before most statements.
#pragma once

#include <string_view>

#include "symbols/Hardware_registers.h"

namespace quarlo {

void Compile_device();
void Compile_config();
void Compile_org();
void Compile_set_osccal();
void Compile_context();
void Compile_on_interrupt();
void Compile_on_low_interrupt();
void Compile_on_debug();
void Compile_on_soft_interrupt();

// The pass loop's note of a label definition (handler: one of the hardware
// handler labels). A handler keeps, for the interrupted program, every
// register its own code changes beyond what its vector keeps (W, STATUS and
// BSR on the 16-bit core; W, STATUS, PCLATH and FSR on the 14-bit core): the
// library's work bytes and the compiler's temporaries it names, on the
// 16-bit core also FSR0, PRODL/PRODH and TBLPTR/TABLAT; all of them when it
// calls a routine. Pass 3 reads the handler's lines, from its label to the
// first label after a return, for those registers and reserves a save byte
// for each (HS@ and the register's name, a system variable); pass 4 saves
// them after the handler's label and the handler's return (CONTEXT RESTORE
// on the 14-bit core) gives them back. A handler that uses none costs
// nothing more. Pass 2 reads the lines the same way, so that the save bytes
// pass 3 will reserve are among the names it foresees (Pass_agreement.h).
void Note_label_for_interrupts(std::string_view label, bool handler);
// After passes 2 and 3: closes the last handler's reading and settles what
// a handler that calls a routine keeps: every work byte of the pass 3
// table, which in pass 2 (whose table holds the whole fixed set) are the
// work bytes its statements asked for. A handler whose statement chose, by
// where a variable lies, the road without the call (Note_road_that_calls)
// reserves the same save bytes and keeps nothing, so that the arrangement
// is the same on either road.
void Finish_interrupt_contexts();

}  // namespace quarlo
