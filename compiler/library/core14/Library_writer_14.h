// The library file writer of the 14-bit core: after pass 4 it writes
// <source>.TNC, the assembler include file that the program's assembler
// file includes before its own code, and returns its size in program words.
//
// The file, in writing order:
//   LIST, ;{ ;FILE F1 = <source> ;FILE Fi = <include> ;}      file list
//   ;[Variable Listing] ;N,AAAA,DT_BYTE,1 ... ;[End Listing]   variables
//   NOLIST, the banner (star line, "", "", two text lines, star line), LIST
//   CONFIG_REQ = 1, WATCHDOG_REQ = 1 (column 0; each when in force)
//   \tLIST  P = <dev>,f = INHX8M ,w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255
//   \t#include "<INC>/P<dev>.lpb"
//   device equates (XTAL = 4, _CORE = 14 ... BANKn_START/END, ram_bank = 0)
//   float equates (TAEQB@32_REQ = 1 ...), the CONFIG line
//   the macros f@call f@jump set@page s@b r@b, #include "<INC>/REG_LD14.INC",
//   the system-variable equates (NAME = address)
//   HSERIAL equates, the USB section, the EEPROM data (\tOrg 8448, \tDE n)
//   \torg 0, the reset vector, the interrupt vector
//   the routine blocks in their fixed order (Requirement_table.h), i@nt last
//   the floating-point include; the library size is taken here
//   the array routines, read@dat, Start@ and the start-up code
//
// Words are counted from "\torg 0" on: one per instruction line written
// with Library_instruction, fixed sizes for tables and includes added with
// Add_library_words; the org line for address 4 sets the count to 4.
//
// Register operands of the routines are written as decimal RAM addresses
// (Library_register); a name the program never declared is reported as an
// error instead of being written as some stale address.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/common/Requirement_table.h"
#include "source/Text_list.h"

namespace quarlo {

// The state of one call of the writer.
struct Library_file_record {
    Text_list Lines;                       // the file's lines, saved at the end
    uint32_t Library_word_counter = 0;     // program words from the reset vector on
    uint8_t Page_size_code = 0;            // 2, 4 or 8 (0: no page lines)
    std::map<std::string, int32_t> Register_cache;  // INDF .. PCLATH, GPR .. PP7H
    bool Float_library_needed = false;
    uint16_t Float_library_size = 0;
    bool Bpf_used = false;
    std::string Inc_path;                  // INC folder with a trailing "/"
    bool Failed = false;                   // a failure ended the file early
    // Set while the routine blocks are written only to learn the registers
    // they name (Declare_routine_registers): a missing work register is
    // declared, nothing is reported.
    bool Declaring_registers = false;

    void reset() { *this = Library_file_record{}; }
};
extern Library_file_record Library;

// What the writer reads from parts that may not exist yet, each with a plain
// default: the EEPROM data bytes of EDATA (none).
struct Library_services {
    std::function<std::vector<uint8_t>()> Eeprom_data;
    void reset() { *this = Library_services{}; }
};
extern Library_services Library_hooks;

// Writes the library file of the program (Compile.Library_file_name) and
// returns the library size in words: 0 when the file cannot be created or
// LIBRARY is off, 10 after a missing include file.
uint32_t Write_library_file_14();

// Adds one word to the count.
void Count_library_word();
// Adds a fixed number of words (a table, an include file).
void Add_library_words(uint32_t words);

// A line that assembles to no program word (label alone, equate, directive,
// macro text).
void Library_line(std::string_view text);
// An instruction line: counted as one word.
void Library_instruction(std::string_view text);

// The decimal RAM address of a register or system variable the routines
// write by address. A name that is not declared is reported ("... is not
// declared") with an error, and "0" is written so the file stays readable.
std::string Library_register(std::string_view name);
// True for the library's own work registers, which the compiler declares
// as system variables: GPR, BPF, BPFH, RPFH, CSTR@CT, GEN to GEN4H, PP0 to
// PP8 and PPZ with their H, HH and HHH bytes, TNC@RND and TNC@RNDH, and the
// graphic display's GLCD_ registers (Glcd_routines.h).
bool Is_library_work_register(std::string_view name);
// The routine blocks of rows 1 to 51 and the late rows (array routines,
// data-table reader) for the flags set, with their pre-sets.
void Write_routine_blocks_14();
// True when the name is declared (without a report).
bool Library_has_register(std::string_view name);
// A port named by a pin setting, as the device's header names it: a part
// with one port (GPIO) has no PORTA or PORTB, and a setting that names
// either (the defaults do) means its GPIO.
std::string Library_port(std::string_view port);

// The word subtraction aH:a - bH:b over library registers (status, a ... as
// Library_register gives them), the borrow carried by an incfsz into W whose
// skip leaves out a subtraction of 256. destination ",w": the registers stay,
// the high difference is in W and the carry is set when aH:a >= bH:b;
// ",f": the difference replaces aH:a. Six instructions.
void Subtract_word_14(const std::string& status, const std::string& a, const std::string& a_high, const std::string& b,
                      const std::string& b_high, const char* destination);

// A failure of the writer: the line in the message list, one more error.
void Library_failure(const std::string& message);
// A warning of the writer ("\tWarning!\t*** text ***"), listed once however
// often the file is written.
void Library_warning(const std::string& text);
// Sets Library.Inc_path: the INC folder with a trailing "/".
void Set_library_inc_path();

// ---- Sections the 16-bit writer shares -------------------------------------

// ";{", the ";FILE Fn = path" lines of the source and its includes, ";}".
void Write_library_file_list();
// ";[Variable Listing]" .. ";[End Listing]".
void Write_library_variable_listing();
// The banner between NOLIST and LIST.
void Write_library_banner();
// XTAL = .., _CORE = .. up to the bank bounds and "ram_bank = 0".
void Write_library_device_equates();

// A piece of a floating-point include shared by several routines, its size
// and the pieces it needs in turn.
struct Float_piece {
    char name;
    uint16_t words;
    std::string_view needs;
};
// A routine of a floating-point include: its selecting equate, its flag, its
// own size and the pieces it needs.
struct Float_equate {
    std::string_view line;
    std::string_view flag;
    uint16_t words;
    std::string_view pieces;
};
// Writes the equates of the requested float routines and sets
// Float_library_needed and Float_library_size (each piece counted once).
void Write_float_equates(std::span<const Float_equate> equates, std::span<const Float_piece> pieces);

// The routine blocks of the rows whose flags are set, each row's pre-set
// first. A requested block whose writer is not part of the compiler yet is
// an error: the program would call a routine the file does not hold.
// after_block, when given, is called after each block with the block and the
// index of its first line.
using After_block = void (*)(const Library_block& block, std::size_t first_line);
void Write_routine_rows(std::span<const Library_row> rows, After_block after_block = nullptr);

// Ends the file early after a failure: what was written is kept; returns
// result as the library size.
uint32_t Close_after_failure(uint32_t result);

}  // namespace quarlo
