// What a hardware interrupt handler keeps for the program it interrupts,
// and why.
//
// The handler's vector keeps W, STATUS and BSR on the 16-bit core; W,
// STATUS, PCLATH and FSR on the 14-bit core. Beyond that a handler keeps,
// in save bytes of its own (HS@ or LS@ and the register's name, system
// variables):
//   - the library's work bytes and the compiler's temporaries its own code
//     names (the code it reaches without a call), on the 16-bit core also
//     FSR0, PRODL/PRODH, TBLPTR/TABLAT and PCLATH/PCLATU (which a computed
//     jump writes before its write of PCL) when its code changes them; all
//     of them when code it reaches by any road calls a routine;
//   - every register of a peripheral the library drives in several steps
//     (the EEPROM and code memory, the A/D converter) that the handler
//     reaches: through a statement of its own, or of code it GOSUBs,
//     CALLs, GOTOs or BRANCHes to (at any depth, wherever the code stands),
//     that asks for a routine of the peripheral, or through a line that
//     names one of the peripheral's registers (by the register's name, an
//     alias, a variable or an array placed AT or below it, its number).
// A handler that reaches none of these keeps none and costs nothing more.
//
// Passes 2 and 3 learn it (in a program with a hardware handler, and in
// every program of the 12-bit core, whose calls it checks as well): every
// label of the program (a BASIC label, a label an ASM block writes from
// column 0) opens a region (the code up to the next label); a region
// records, as its code is written,
// the peripherals its statements ask for, the labels its calls and jumps
// go to (a table's as its statement writes it), whether it calls a
// routine, and whether its code runs on into the next region: it does
// unless its last instruction leaves for good (a return, a jump no skip
// guards); a label of the compiler's own after that leave (an IF's, a
// loop's end) or a short jump past the region's end lets the code run on.
// A macro's body lays no code where its MACRO line stands: what it
// reaches is recorded apart as the body is compiled, and counts in every
// region that invokes the macro (directly or through a macro that does);
// its labels open no region. A jump or call to a place that is no region
// and no label of the compiler's own or routine of the library (a number,
// a label a macro writes, a constant or a variable of the program), and a
// write of PCL (by its name, its number, an alias or a variable AT it, a
// BASIC store) that no table of the compiler's own stands around, go where
// the compiler cannot follow: the handler keeps every peripheral and work
// byte.
// At the end of the pass the regions the
// handler's label reaches, by any road, settle what it keeps: the
// peripherals of all of them; the work bytes of all when one of them calls
// (a routine reached by GOTO, BRANCH or an early return as by GOSUB);
// the registers named in those it reaches without a call; pass 4 writes the
// saves from what pass 3 settled. Pass 2 settles it the same way, so that
// the save bytes pass 3 will reserve are among the names it foresees
// (Pass_agreement.h).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "writer/Mnemonics.h"

namespace quarlo {

// The peripherals a handler keeps whole when it reaches them.
enum class Peripheral : uint8_t {
    Eeprom_and_code_memory,  // EEADR and EECON1 serve both
    Converter,               // the A/D converter
};

struct Peripheral_row {
    Peripheral kind;
    // The requirement flags of the routines that drive it (Requirement_flags.h).
    std::vector<std::string_view> requests;
    // Its registers, kept in this order (the part's own only).
    std::vector<std::string_view> registers;
    // A line that reaches one of its registers by address (its name, a
    // variable or array AT it, its number) uses it even in a program that
    // asks for none of its routines; the converter's return calls its
    // routine, so there it counts only in a program that has the routine.
    bool by_address_alone;
};
const std::vector<Peripheral_row>& Peripheral_rows();
// True for a register of one of the peripherals above.
bool Is_peripheral_register(std::string_view reg);

// Request_routine's note: the flag asked for in the region being compiled.
void Note_routine_request(std::string_view flag);
// The writers' notes of the region being compiled, each made before its
// line is written, so that a skip written just before guards it:
//   Note_transfer: an instruction (or the page macro standing for one)
//   that sends the program to the label it names; a jump to "$ + n" goes
//   n units forward (words; bytes on the 16-bit core, at least as many as
//   the instructions it passes) and may land past the region's end.
//   Note_code_label: a label line of the compiler's own (an IF's, a
//   loop's end): a jump may land there.
//   Note_register_written: a register (a name, a number) an instruction
//   of the compiler's writes.
void Note_transfer(Transfer kind, std::string_view target);
void Note_code_label();
void Note_register_written(std::string_view reg);
// While one stands, a write of PCL is a computed jump of the compiler's own
// (the table of a BRANCH, BRANCHL, LOOKUP or READ), whose targets its
// statement notes where it writes them: no unknown flow.
class Own_computed_jump {
public:
    Own_computed_jump();
    ~Own_computed_jump();
    Own_computed_jump(const Own_computed_jump&) = delete;
    Own_computed_jump& operator=(const Own_computed_jump&) = delete;
};
// The statement compilers' notes of the region being compiled: a label a
// computed jump's table goes to (BRANCH, BRANCHL: on the 14-bit core its
// entries are Retlw pairs, no jump); a register named by its number (POKE,
// PEEK).
void Note_jump_target(std::string_view label);
void Note_register_address(int64_t address);
// A line of the program's own instructions (ASM, @, a mnemonic
// statement), read once (Read_user_line) and handed to every record as it
// is written: before it, the handler record (its label opens a region as a
// BASIC label does; its calls, jumps and returns count as the writers' do;
// a write to PCL makes the flow unknown, so that a handler reaching it keeps
// every peripheral and work byte); after it, the bank tracking
// (Note_user_instruction) and the page-bit trace (Writes_page_bits).
void Write_program_line(const std::string& text);
// The macro compiler's notes: a body begins (before its header's lines)
// and ends (after its ENDM line, the definition's last); a call of the
// macro (before its invocation line, `line`, is written). A jump or call
// in the body to one of its parameters goes to the invocation's argument
// there; a 12-bit call of one is checked on the invocation's line.
void Open_macro_body(std::string_view name);
void Close_macro_body();
void Note_macro_invocation(std::string_view name, std::string_view line);
// A statement that may call a library routine on one of its roads, chosen
// by where a variable lies, says so before it asks: a handler reaching it
// reserves what a call needs kept.
void Note_road_that_calls();
// The 12-bit core: a RETURN, which pops the GOSUB stack (only the library's
// gosub macro pushes it); a call of a label the program writes (CALL,
// SCALL, LJUMP, a call in its own instruction lines: `word` names it,
// `target` is its text), a hardware Call whose routine must end with
// RETLW. At the end of pass 3 such a call whose label's code reaches a
// RETURN (its own lines up to a leave, and what they jump to or run on
// into) is refused on its line: the RETURN would go back through another
// GOSUB's return or the stack's empty bytes. For it every program of the
// 12-bit core learns its regions, as one with a hardware handler does.
void Note_stack_return();
void Note_hardware_call_12(std::string_view word, std::string_view target);
// The notes of a label definition (label in upper case), a BASIC label's
// from the pass loop, an ASM block's label's from the inline assembler:
// before its line is written, the region before it ends and the label's
// begins; after its line (written: as the program writes it; handler: one
// of the hardware handler labels), pass 4 writes the handler's saves.
void Open_label_region(std::string_view label);
// The label (upper case) is a hardware handler's: the ON_INTERRUPT label,
// on the 16-bit core also the high- and low-priority labels. Its line keeps
// the bank the interrupt found, and its saves follow it, whether a BASIC
// label or an ASM block's label from column 0 writes it.
bool Is_interrupt_handler_label(std::string_view label);
void Note_label_for_interrupts(std::string_view label, std::string_view written, bool handler);
// After passes 2 and 3: closes the last region and settles what each
// handler keeps. A handler that calls a routine keeps every work byte of
// the pass 3 table, which in pass 2 (whose table holds the whole fixed set)
// are the work bytes its statements asked for. A handler whose statement
// chose, by where a variable lies, the road without the call
// (Note_road_that_calls) reserves the same save bytes and keeps nothing,
// so that the arrangement is the same on either road.
void Finish_interrupt_contexts();
// Before each pass and each compile: no region learnt yet.
void Reset_handler_regions();

}  // namespace quarlo
