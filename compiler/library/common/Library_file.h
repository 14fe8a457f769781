// What every core's library writer writes with: the file record of one
// call of a writer (its lines, its size, the register cache), the line sink
// the routine writers write through, the register names as addresses, the
// writer's failures and warnings, and the sections of the file that the
// three cores write alike (file list, variable listing, banner, device
// equates, float equates, the routine rows).
//
// Register operands of the routines are written as decimal RAM addresses
// (Library_register); a name the program never declared is reported as an
// error instead of being written as some stale address. The routine writers
// write their lines through the shorthand of Library_emission.h.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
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
    // The USART's reload is for the 16-bit generator (BAUDCON's BRG16 set
    // by the start-up), whatever its value.
    bool Usart_brg16 = false;
    std::string Inc_path;                  // INC folder with a trailing "/"
    bool Failed = false;                   // a failure ended the file early
    bool Unwritten = false;                // the file could not be written whole (a full disk)
    // Set while the routine blocks are written only to learn the registers
    // they name (Declare_routine_registers): a missing work register is
    // declared, nothing is reported.
    bool Declaring_registers = false;

    void reset() { *this = Library_file_record{}; }
};
extern Library_file_record Library;

// What the writer reads from parts that may not exist yet, each with a plain
// default: the EEPROM data bytes of EDATA (none). Register_address, for
// tests only: the address the routines are given for a register, from the
// one the variable table gives (none: that one).
struct Library_services {
    std::function<std::vector<uint8_t>()> Eeprom_data;
    std::function<int32_t(std::string_view name, int32_t address)> Register_address;
    void reset() { *this = Library_services{}; }
};
extern Library_services Library_hooks;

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
// declared") with an error, once for the file, and "0" is written so the
// file stays readable.
std::string Library_register(std::string_view name);
// The same address as a number, for a writer that computes with it (a bank,
// a bit of the address) rather than writing it.
int32_t Library_register_address(std::string_view name);
// The check that the library reaches each of its own bytes where the file
// says it lies: every address the routines, the macros and the start-up
// code were given for a name (Library_register_address) that the file also
// gives an equate "NAME = address" (a system variable, NO_LIST variable,
// context-save, USB or handler save byte) must be the equate's address. ""
// when every one agrees; else the text of the first that does not, for the
// driver's internal error (the program would write one byte and read
// another).
std::string Library_address_disagreement();

// True for the library's own work registers, which the compiler declares
// as system variables: GPR, BPF, BPFH, RPFH, CSTR@CT, GEN to GEN4H (GENL and
// GEN2L on the 16-bit core), PP0 to PP8 and PPZ with their H, HH and HHH
// bytes, TNC@RND and TNC@RNDH, and the
// graphic display's GLCD_ registers (Glcd_display.h).
bool Is_library_work_register(std::string_view name);
// True when the name is declared (without a report).
bool Library_has_register(std::string_view name);
// A port named by a pin setting, as the device's header names it: a part
// with one port (GPIO) has no PORTA or PORTB, and a setting that names
// either (the defaults do) means its GPIO.
std::string Library_port(std::string_view port);

// A failure of the writer, one more error, named at the line of the
// program's first statement ("Error at Line [n] ... *** text! ***"): the
// program asked for what cannot be written. Without a statement, on a line
// of its own ("\ttext.").
void Library_failure(const std::string& text);
// A failure of a file the writer reads from the INC folder or writes (the
// library file itself), which no line of the program can mend: the message
// on a line of its own as it stands, one more error.
void Library_file_failure(const std::string& message);
// A failure of the writer that DECLAREs asked for: named at the line of the
// first of `options` the program declared (a DECLARE's option word, DEVICE
// or ON_INTERRUPT), else as Library_failure names it.
void Library_option_failure(std::initializer_list<std::string_view> options, const std::string& text);
// A warning of the writer ("\tWarning!\t*** text ***"), listed once however
// often the file is written.
void Library_warning(const std::string& text);
// Sets Library.Inc_path: the INC folder with a trailing "/".
void Set_library_inc_path();

// ---- Sections the writers of every core share --------------------------------

// ";{", the ";FILE Fn = path" lines of the source and its includes, ";}".
void Write_library_file_list();
// ";[Variable Listing]" .. ";[End Listing]".
void Write_library_variable_listing();
// The banner between NOLIST and LIST.
void Write_library_banner();
// XTAL = .., _CORE = .. up to the bank bounds and "ram_bank = 0".
void Write_library_device_equates();
// The bank bounds: BANK0_START and BANK0_END, then BANKn_START and
// BANKn_END of each bank 1 to 3 the part has. BANKn_END is the last byte
// variables take (Variable_bank_end: the bytes kept at the bank's top lie
// above it), the end the library's routines walk to.
void Write_library_bank_equates();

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
// write_block, when given, writes each block in place of its own writer (a
// core that adapts another core's text runs the writer through its adapter).
using Block_writer = void (*)(const Library_block& block);
void Write_routine_rows(std::span<const Library_row> rows, Block_writer write_block = nullptr);

// Ends the file early after a failure: what was written is kept; returns
// result as the library size.
uint32_t Close_after_failure(uint32_t result);

// Saves the lines as the library file (Compile.Library_file_name). When it
// cannot be written whole: "Unable to Create Library file <path>: <reason>"
// as a library failure, Unwritten set (the driver then removes the file and
// the assembler file that includes it), false.
bool Save_library_file();

}  // namespace quarlo
