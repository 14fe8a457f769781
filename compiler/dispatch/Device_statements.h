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

// A line of the program's assembler (an ASM block's, an @ line): a
// __CONFIG or CONFIG directive that writes the watchdog's enable field
// (Watchdog_fuse_field_of_part) feeds the watchdog record as a CONFIG
// statement does, fuses read as names of the device's symbols (gputils'
// leading underscore dropped), constants or numbers:
//   __CONFIG fuse & fuse ...           12- and 14-bit: the first word
//   __CONFIG word, fuse & fuse ...     _CONFIG1 / 0x2007; PIC18 _CONFIG2H / 0x300003
//   CONFIG setting = value, ...        WDT = OFF (the fuse WDT_OFF_2H)
// A line that leaves the field on without DECLARE WATCHDOG ON is warned
// of; one whose fuses the record cannot work out leaves the watchdog
// unknown.
void Note_assembler_config(std::string_view line);

}  // namespace quarlo
