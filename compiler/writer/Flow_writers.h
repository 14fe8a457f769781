// Flow writers, page guards and debug records.
//
// Calls and jumps return to bank 0 before they leave and, on a device with
// more than one code page (every 16-bit-core device counts as two), go
// through the library file's page macros F@Call and F@Jump. Conditional jumps
// on one bit go through Emit_bit_jump, which makes the jump from bank 0 so
// the code at the label can rely on bank 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo {

// Per-line state of the line labels.
struct Flow_state {
    uint8_t Line_label_pending_flag = 0;  // set before each non-empty source line
    uint8_t Label_on_line_flag = 0;       // the line began with a label definition
    bool In_low_interrupt_handler = false;  // after ON_LOW_INTERRUPT's label, before another handler's
    // From a hardware handler's label until a label after its return (or
    // another handler's label): the handler's own code.
    bool In_interrupt_handler = false;
    bool Handler_returned = false;  // a return was written since the handler's label
    // The registers each handler (0 high, 1 low; the 14-bit core's one
    // handler is 0) keeps for the interrupted program beyond what its vector
    // or return keeps (W, STATUS and BSR; on the 14-bit core also PCLATH and
    // FSR), settled at the end of passes 2 and 3 from the code the handler
    // writes and the code it reaches (pass 3's stand; Handler_context.h):
    // saved at its label, given back before its return.
    std::vector<std::string> Kept_registers[2];
    // Passes 2 and 3: the handler's code gives its kept registers back
    // (RETFIE or CONTEXT RESTORE inside it).
    bool Handler_gives_back[2] = {false, false};
    int Scanned_handler = -1;                 // passes 2 and 3: the handler whose own code is being compiled

    void reset() { *this = Flow_state{}; }
};
extern Flow_state Flow;

// Bank reset, then Goto label (F@Jump on several pages).
void Emit_jump(std::string_view label);
// "\tF@Jump label" always; no bank reset.
void Emit_long_jump(std::string_view label);
// Bank reset, then Call routine (F@Call on several pages).
void Emit_call(std::string_view routine);
// A Goto to the label written in the rest of the statement (upper case),
// refused at assembly when the label lies in another code page (below);
// `word` names the statement in the refusal.
void Emit_goto_operand(std::string_view word);
// A refusal that only the assembler can make, which alone knows where a
// label lies: when the condition holds there, one error naming the
// statement's word, the target, the reason and the statement's line
// ("SCALL cannot reach SUB: it lies in another code page"); no code.
void Refuse_at_assembly_when(const std::string& condition, std::string_view word, const std::string& target,
                             std::string_view reason);
// A plain Goto or Call takes its page from the page bits, which the
// statement leaves as they are (JUMP, BRA, BZ and its family, GOTO (label),
// SCALL): on a 12- or 14-bit device of several code pages a target in
// another page than the instruction's own is refused at assembly. Written
// right before the instruction (it lays no code).
void Refuse_target_in_another_page(std::string_view word, const std::string& target);
// "\tset@page destination": the page bits for a jump to the destination
// (the library's macro; nothing on a device of one page).
void Emit_set_page(std::string_view destination);
// True where a Goto takes its page from page bits that a call may have left
// at another page (a 12- or 14-bit core with several code pages): a call
// leaves the page bits at the routine's page, so a short jump ($ + n) there
// needs its page bits set first, or a form without a jump.
bool Short_jumps_need_page_bits();
// The instructions set@page writes for a destination other than its own
// address: one per page bit of the device, 0 where short jumps need none.
int Page_bit_lines();
// A fresh label for a short jump's page bits ("PG@LB" and a number).
std::string Page_jump_label();
// Skips the next instruction word: Goto $ + 2 (Bra $ + 4 on the 16-bit
// core), with the page bits set first where they are needed.
void Emit_skip_next_word();
// Jump to label when register,bit is set (when_set 1) or clear (0).
void Emit_bit_jump(uint8_t when_set, std::string_view reg, int bit, std::string_view label);
// Keeps a computed-jump table of the given number of entries (a text) from
// crossing a 256-word boundary.
void Emit_table_page_guard(std::string_view entries);
// Continues at the next 512-word boundary when in the upper half of a block.
void Emit_even_page_align();
// The call of the ON DEBUG routine with its return address.
void Emit_debug_record(std::string_view routine);

// Where the 16-bit library's low-priority vector keeps W, STATUS and BSR
// (system variables in the access bank, declared by ON_LOW_INTERRUPT).
inline constexpr const char* Low_interrupt_save_registers[] = {"LS@W", "LS@S", "LS@B"};

// The RAM byte where handler 0 (high) or 1 (low) keeps a register.
std::string Interrupt_save_name(int handler, std::string_view reg);
// The handler's kept registers copied into its save bytes (at its label),
// and back in reverse order (before its return, which the restore marks):
// the peripherals' first, so the work bytes a conversion run again uses
// come back after it. EECON1 comes back without RD and WR (a 1 there
// would start a read or a write); ADCON0 through rd@adr, which starts a
// conversion the interrupted program had running again.
void Emit_handler_saves(int handler);
void Emit_handler_restores(int handler);
// The return from the hardware interrupt handler on the 14-bit core (CONTEXT
// RESTORE, and RETFIE inside the handler): the registers the handler keeps
// come back first, then FSR, PCLATH, STATUS and W from what the vector
// saved, then "Retfie".
void Emit_interrupt_return_14();
// The return from a hardware interrupt handler on the 16-bit core. The
// registers the handler keeps come back first (Kept_registers). In the
// ON_LOW_INTERRUPT handler W, STATUS and BSR come back from what the low
// vector saved, then "Retfie"; in any other handler the shadow registers
// give them back ("Retfie 1"): a high-priority interrupt inside the low
// handler takes the shadow registers for itself.
void Emit_interrupt_return_16();
// The return from the hardware interrupt handler on the device's core (the
// one above of its core): CONTEXT RESTORE, where it stands or where a macro
// whose body ends in it is invoked.
void Emit_interrupt_return();
// The line label (F<file>_<line> equ $) of the current source line, once.
void Emit_line_label();

}  // namespace quarlo
