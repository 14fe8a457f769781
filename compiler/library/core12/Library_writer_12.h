// The library file writer of the 12-bit core: after pass 4 it writes
// <source>.TNC, the assembler include file that the program's assembler
// file includes before its own code, and returns the number of library
// words the program needs in the first 256 words of program memory.
//
// The file, in writing order:
//   LIST, ;{ ;FILE F1 = <source> ;FILE Fn = <include> ;}      file list
//   ;[Variable Listing] ;N,AAAA,DT_BYTE,1 ... ;[End Listing]   variables
//   NOLIST, the banner as ONE comment line ending in "LIST"
//   CONFIG_REQ = 1, WATCHDOG_REQ = 1 (column 0; each when in force)
//   \tLIST  P = <dev>, f = INHX8M, w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255
//   \t#include "<INC>/P<dev>.lpb"                  (no P for RF509AG, RF509AF)
//   device equates (XTAL, _CORE ... BANKn_START/END, ram_bank = 0, G@C = 0)
//   the CONFIG line, the system-variable equates (NAME = address)
//   \t#Define TRISIO TRISB, the 29 macros (Library_macros_12.h)
//   the reset vector (org M-1 with the OSCCAL value or a nop; org 0; goto Start@)
//   the routine blocks in the order of the block table (Routine_rows_12.h);
//   i@nt last
//   Start@ and the start-up code (not counted in the result)
//
// Instruction lines are "\tmnemonic operands" or "label mnemonic operands"
// with register operands as decimal RAM addresses; each counts one word
// (Library_writer_14.h: Count_library_word, Library_instruction).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "library/common/Requirement_table.h"

namespace quarlo {

// The working values of one call of the 12-bit writer.
struct Library_12_record {
    bool Bpf_in_use = false;        // BPF declared, or a busin/busout/print block written
    bool Sleep_written = false;     // a sn@ze or dl@s block written: e@sleep, wake-up code
    bool Shift_written = false;     // a sh@in or sh@ot block written: s@tg
    int32_t Sst_address = 0;        // S@ST, the bottom of the GOSUB return stack
    int32_t Sstp_address = 0;       // S@STP, its pointer
    // Timing values of the serial, delay and sound routines (computed only
    // when XTAL and SERIAL_BAUD are not 0).
    int64_t Serial_bit_time = 0;    // 1000000 / SERIAL_BAUD - 52 / XTAL
    int64_t Millisecond_loop = 0;   // 1000 - 36 / XTAL
    int64_t Sound_value = 0;        // 50 - 224 / XTAL

    void reset() { *this = Library_12_record{}; }
};
extern Library_12_record Library12;

// One row of the writing order: the flag that selects the block (or a
// working condition), the block's labels, the flags it sets in turn
// (blank-separated) and its writer. A pre-set row writes nothing and sets
// its flags when the condition holds. A writer of nullptr is a routine that
// is not part of this compiler yet: requesting it is an error. The working
// conditions, and the flags a block sets only under a condition, are the
// writer's own, by the row's flag and number.
struct Library_row_12 {
    int number;
    std::string_view flag;
    std::string_view labels;
    std::string_view sets_in_turn;
    Library_block_writer writer;
    bool preset = false;
};

// Writes the library file of the program (Compile.Library_file_name) from
// the rows the writers' dispatch hands it (library/Routine_rows_12.h) and
// returns the library words before the start-up code; 0 when the file was
// not written (the failure is in the message list with one more error).
uint32_t Write_library_file_12(std::span<const Library_row_12> rows);
// The routine blocks for the flags set, with the timing values they take.
void Write_routine_blocks_12(std::span<const Library_row_12> rows);

// A register's decimal RAM address as R (Library_emission.h) gives it, but
// without a report, for macro definitions the program may never expand: an
// undeclared name gives "0".
std::string Macro_reg12(std::string_view name);

// The decimal address of a port register; a one-port device's port B is
// its GPIO. Reported like R when the device has no such port.
std::string Port_reg12(std::string_view port);

// One instruction line, counted as one word: "\t" + text, or with a label
// "label text"; a {NAME} field names a fixed register as in a template line
// (T, Library_emission.h).
void Ins12(std::string_view text);
void Ins12(std::string_view label, std::string_view text);

// Ports of the device: port B always, A and C when present.
bool Port_a_present_12();
bool Port_c_present_12();
// The letters of the ports the device has, in order A to E: port B always
// ("B" on a one-port device, "BC" with ports B and C, "ABCDE").
std::string Ports_present_12();

}  // namespace quarlo
