// The instruction writer: one operation per PIC instruction or assembler
// pseudo-instruction that the code generators use.
//
// Instruction line: a tab, the mnemonic with a capital initial and the rest
// in lower case, then (when there are operands) one blank and the operands
// joined by "," without blanks: "\tMovlw 5", "\tAddwf PP0H,F",
// "\tBtfsc STATUS,2". A label line is the label alone from column 0.
// Every line goes to Emit_line, which keeps it in pass 4 only; the writers
// run identically in every pass so that bank tracking and label counters
// reach the same state in each.
//
// Writers that name a file register select its RAM bank first
// (Select_bank); the bit writers without "_banked" select nothing. The
// writers marked for the 16-bit core do not test the core.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "source/Instruction_trace.h"

namespace quarlo {

// ---- Instruction table ----------------------------------------------------
//
// One row per mnemonic the writer knows. Operand classes:
//   none      no operand                     Nop, Clrw, Retfie, Option
//   literal   k: a text written unchanged    Movlw 5, Retlw 0
//   file      f                              Clrf X, Movwf X, Mulwf X
//   file_dest f,d with d = W or F            Addwf X,F
//   file_bit  f,b with b = 0..7              Bsf X,3
//   label     a code label                   Goto L, Bz L
//   fsr_lit   n,k                            Lfsr 0,X
//   file_file f,f                            Movff A,B
//   port      a port name                    Tris PORTB
//   file_w    f (the pseudo Movfw f)         Movfw X
// table: the table-pointer operand of Tblrd/Tblwt ("*", "*+", "*-", "+*").
enum class Operand_class : uint8_t { none, literal, file, file_dest, file_bit, label, fsr_lit, file_file, port, file_w, table };

// What an instruction does to the RAM bank or the code page beside its work.
//   none        nothing
//   bank_select sets the bank-select register itself (Movlb)
//   leaves      transfers control (Goto, Call, Return ...): the page bits matter
enum class Flow_effect : uint8_t { none, bank_select, leaves };

// Where an instruction that leaves sends the program:
//   jump    to its label for good (Goto, Bra, B, Lgoto, F@Jump)
//   call    to its label and back (Call, Rcall, Lcall, F@Call)
//   branch  to its label or on to the next instruction (Bz, Bc, Bn ...)
//   leave   back to where the code was called or interrupted (Return,
//           Retlw, Retfie), or to the start (Reset)
// The handler record (Handler_context.h) hears of each as it is written.
enum class Transfer : uint8_t { none, jump, call, branch, leave };

// Cores that have the instruction (bit set): the 12-bit core lacks Addlw,
// Sublw, Retfie and the 16-bit instructions; Tris and Option are 12-bit (and
// accepted, as deprecated forms, on the 14-bit core).
enum Core_mask : uint8_t { Core_mask_12 = 1, Core_mask_14 = 2, Core_mask_16 = 4 };

struct Instruction_row {
    std::string_view mnemonic;  // as written: capital initial, rest lower case
    Operand_class operands;
    bool skips;                 // may skip the next instruction
    bool pseudo;                // an assembler pseudo-instruction (may expand to two words)
    Flow_effect effect;
    Transfer transfer;          // none unless effect is leaves
    uint8_t cores;              // Core_mask bits
    uint8_t bytes_16;           // program bytes on the 16-bit core: 4 for the two-word instructions, else 2
    // Instruction cycles on the 16-bit core when it runs on: a skip that does
    // not skip, a conditional branch not taken (taken: 2).
    uint8_t cycles_16;
    // A macro the runtime library file defines on every core (a page macro:
    // F@Call, F@Jump), not a word of the assembler's own: a program's line
    // may name it as the compiler's do.
    bool library_macro = false;
};

std::span<const Instruction_row> Instruction_table();
// The row of a mnemonic (compared without regard to case); nullptr if unknown.
const Instruction_row* Find_instruction(std::string_view mnemonic);

// ---- Directive table --------------------------------------------------------
//
// The words gpasm reads as its directives (or operators) on every core: in
// column 0 each is taken as the directive, not a label. `places` says what a
// line of it puts in program memory:
//   nothing   no code or data (IF, ORG, MACRO, EQU, CONFIG, ...)
//   bytes     its items as bytes, two to a program word (DB, DE, DATA)
//   words     a program word per item (DW, DT)
//   other     code or data the library writers never write (FILL, DA, BANKSEL,
//             ...); sized as one instruction
enum class Directive_places : uint8_t { nothing, bytes, words, other };

struct Assembler_directive_row {
    std::string_view word;  // upper case, as gpasm spells it
    Directive_places places;
};

std::span<const Assembler_directive_row> Assembler_directive_table();
// The row of a directive (compared without regard to case); nullptr if none.
const Assembler_directive_row* Find_assembler_directive(std::string_view word);

// True when gpasm reads the word (any case) as one of its own on the device's
// core: an instruction or pseudo-instruction of that core, or a directive. A
// variable, constant or label of such a name would not assemble.
bool Is_assembler_word(std::string_view word);
// Lets the instruction trace read a line as the assembler does
// (Install_assembler_word_reader): a word of the device's core, a directive
// and what it lays, by the tables here.
void Install_assembler_words();
// The same on a given core (12, 14 or 18, as Writer_core() gives it).
bool Is_assembler_word_of_core(int32_t core, std::string_view word);
// Every word Is_assembler_word_of_core refuses on the core, upper case,
// sorted: the directives and the core's instructions and pseudo-instructions.
std::vector<std::string> Assembler_words_of_core(int32_t core);
// A name no variable, constant or alias may take: a reserved word, or a word
// the assembler reads as its own on the device's core (one-letter names are
// written to the assembler with a leading '_', so they never clash).
bool Is_protected_name(std::string_view name);
// "\t" + mnemonic [+ " " + operands]: the instruction line format.
std::string Instruction_line(std::string_view mnemonic, std::string_view operands);

// The lines the writer put into the output list in pass 4 whose meaning to
// the assembler it knows, each by its place in the list: an instruction (its
// row), or a "ram_bank = n" line (no row: Bank_line, a value named for the
// library's macros that lays nothing). The count of the words the program
// lays (driver/Code_size_estimate.h) takes them from here instead of reading
// the lines again. Emptied before every pass, with the list.
struct Written_line {
    uint32_t line;  // index in the output list
    const Instruction_row* row;
};
struct Written_lines {
    std::vector<Written_line> lines;

    void reset() { lines.clear(); }
};
extern Written_lines Writer_lines;
// Notes the next line of the output list as written for `row` (nullptr: a
// "ram_bank = n" line); pass 4 only.
void Note_written_line(const Instruction_row* row);

// ---- Writers with a W and an F form (select the bank) ----------------------
// The _w form writes ",W", the _f form ",F"; the third takes a destination
// flag: nonzero selects F.
void Emit_addwf_w(std::string_view reg);  void Emit_addwf_f(std::string_view reg);  void Emit_addwf(std::string_view reg, uint8_t to_f);
void Emit_andwf_w(std::string_view reg);  void Emit_andwf_f(std::string_view reg);  void Emit_andwf(std::string_view reg, uint8_t to_f);
void Emit_comf_w(std::string_view reg);   void Emit_comf_f(std::string_view reg);   void Emit_comf(std::string_view reg, uint8_t to_f);
void Emit_decf_w(std::string_view reg);   void Emit_decf_f(std::string_view reg);   void Emit_decf(std::string_view reg, uint8_t to_f);
void Emit_decfsz_w(std::string_view reg); void Emit_decfsz_f(std::string_view reg); void Emit_decfsz(std::string_view reg, uint8_t to_f);
void Emit_incf_w(std::string_view reg);   void Emit_incf_f(std::string_view reg);   void Emit_incf(std::string_view reg, uint8_t to_f);
void Emit_incfsz_w(std::string_view reg); void Emit_incfsz_f(std::string_view reg); void Emit_incfsz(std::string_view reg, uint8_t to_f);
void Emit_iorwf_w(std::string_view reg);  void Emit_iorwf_f(std::string_view reg);  void Emit_iorwf(std::string_view reg, uint8_t to_f);
void Emit_rlf_w(std::string_view reg);    void Emit_rlf_f(std::string_view reg);    void Emit_rlf(std::string_view reg, uint8_t to_f);
void Emit_rrf_w(std::string_view reg);    void Emit_rrf_f(std::string_view reg);    void Emit_rrf(std::string_view reg, uint8_t to_f);
void Emit_subwf_w(std::string_view reg);  void Emit_subwf_f(std::string_view reg);  void Emit_subwf(std::string_view reg, uint8_t to_f);
void Emit_swapf_w(std::string_view reg);  void Emit_swapf_f(std::string_view reg);  void Emit_swapf(std::string_view reg, uint8_t to_f);
void Emit_xorwf_w(std::string_view reg);  void Emit_xorwf_f(std::string_view reg);  void Emit_xorwf(std::string_view reg, uint8_t to_f);
// Movf: Movfw reg (W form), Movf reg,F (F form: W unchanged, Z from the value).
void Emit_movfw(std::string_view reg);
void Emit_test_register(std::string_view reg);
void Emit_movf(std::string_view reg, uint8_t to_f);

// ---- Other register writers (select the bank) -------------------------------
void Emit_clrf(std::string_view reg);
void Emit_movwf(std::string_view reg);
// Setf on the 16-bit core; Movlw 255, Movwf elsewhere (W then holds 255).
void Emit_setf(std::string_view reg);
void Emit_btfss_banked(std::string_view reg, int bit);
void Emit_btfsc_banked(std::string_view reg, int bit);
void Emit_bsf_banked(std::string_view reg, int bit);
void Emit_bcf_banked(std::string_view reg, int bit);
// 16-bit core only.
void Emit_btg(std::string_view reg, int bit);
void Emit_mulwf(std::string_view reg);
void Emit_tstfsz(std::string_view reg);
void Emit_cpfseq(std::string_view reg);
void Emit_cpfsgt(std::string_view reg);
void Emit_cpfslt(std::string_view reg);
void Emit_infsnz_w(std::string_view reg);
void Emit_subwfb_w(std::string_view reg);
// reg + W + carry. The 12- and 14-bit cores have no Addwfc: the F form is a
// labelled sequence; the W form exists on the 16-bit core only and is an
// internal error elsewhere.
void Emit_addwfc(std::string_view reg, uint8_t to_f);
void Emit_addwfc_f(std::string_view reg);
void Emit_addwfc_w(std::string_view reg);

// The register a bit is set, cleared or toggled in. On the 16-bit core a
// port's bit is written in its latch (LATB for PORTB): Bsf PORTB,0 reads
// every pin of the port and writes the levels back into the latch, so a pin
// held low by its load, or an analogue pin (which reads 0), would lose the 1
// the program latched. Bsf, Bcf and Btg write there, so every statement's
// bit store writes the latch alike; tests of a bit (Btfsc, Btfss) keep the
// port: they read the pin.
std::string Bit_written_register(std::string_view reg);

// ---- Writers that select no bank -------------------------------------------
void Emit_btfss(std::string_view reg, int bit);
void Emit_btfsc(std::string_view reg, int bit);
void Emit_bsf(std::string_view reg, int bit);
void Emit_bcf(std::string_view reg, int bit);
void Emit_movlw(std::string_view literal);
void Emit_addlw(std::string_view literal);
void Emit_sublw(std::string_view literal);
void Emit_andlw(std::string_view literal);
void Emit_iorlw(std::string_view literal);
void Emit_xorlw(std::string_view literal);
void Emit_retlw(std::string_view literal);
void Emit_mullw(std::string_view literal);   // 16-bit core
void Emit_movlb(std::string_view literal);   // 16-bit core
void Emit_lfsr(int fsr, std::string_view literal);                 // 16-bit core
void Emit_movff(std::string_view source, std::string_view target);  // 16-bit core
// Plain Goto: no bank reset, no page handling (the flow writers do those).
void Emit_goto(std::string_view label);
void Emit_bra(std::string_view label);  // 16-bit core
void Emit_bz(std::string_view label);
void Emit_bnz(std::string_view label);
void Emit_bc(std::string_view label);
void Emit_bnc(std::string_view label);
void Emit_tris(std::string_view port);
void Emit_option();
void Emit_nop();
void Emit_clrw();
void Emit_retfie();
// Retfie 1 (16-bit core): W, STATUS and BSR come back from the shadow registers.
void Emit_fast_retfie();
// Plain Call and Return: no bank reset, no page handling, no debug stack
// (the flow writers and the RETURN statement do those).
void Emit_plain_call(std::string_view label);
void Emit_plain_return();
// Clrwdt only while the WATCHDOG setting is on.
void Emit_clrwdt();

// ---- STATUS-flag shorthands --------------------------------------------------
// 14- and 16-bit cores: the assembler's shorthand; 12-bit core: the plain bit
// instruction on STATUS (carry bit 0, digit carry bit 1, zero bit 2).
void Emit_clrc();  void Emit_setc();
void Emit_clrdc(); void Emit_setdc();
void Emit_clrz();  void Emit_setz();
void Emit_skpc();  void Emit_skpnc();
void Emit_skpdc(); void Emit_skpndc();
void Emit_skpz();  void Emit_skpnz();

// ---- Composite operations ----------------------------------------------------
void Emit_incf_jump_if_zero(std::string_view reg, uint8_t to_f, std::string_view label);
// Decf reg, bank 0 again, then a jump to label while not zero: the back
// jump of a counted loop whose head (a label) is entered in bank 0.
void Emit_decf_jump_if_not_zero(std::string_view reg, uint8_t to_f, std::string_view label);
// Selects reg's bank; Movlw literal; Movwf reg.
void Load_register_literal(std::string_view literal, std::string_view reg);
// The RETURN statement: through the software stack on the 12-bit core.
void Emit_return();
// A label line of the compiler's own, no bank reset: a jump of the code
// around it may land there (the handler record hears of it). The line may
// hold an instruction after the label. Inside a macro's body the label is
// declared local to the macro first.
void Emit_label_line(std::string_view label);
// The label line, then a return to bank 0.
void Emit_label(std::string_view label);

}  // namespace quarlo
