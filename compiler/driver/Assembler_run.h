// Running the assembler (gpasm) and reading its results.
//
// gpasm is looked up on PATH and run with an argument vector, never a shell:
//   gpasm -i -k -a inhx8m -w 2 -r dec <X.ASM>      (inhx32 on the 16-bit core)
// with its standard output discarded. Before the run the old X.ERR, X.HEX
// and X.LST are deleted, so no stale file can report a success. gpasm writes
// its outputs beside the assembler file with lower-case extensions (x.err,
// x.hex, x.lst); they are renamed to X.ERR, X.HEX and X.LST.
//
// Error file: one message a line, no header; a line beginning "Er"
// ("Error[113]   X.ASM 3 : ...") is an error, "Warning[...]" lines are not.
// Listing: the line holding "MEMORY WORDS USED" ("MEMORY BYTES USED" on the
// 16-bit core), compared in upper case; gpasm writes
// "Program Memory Words Used:     7". The number stands after the first
// ":" and the character after it; the last such line counts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quarlo {

// Message boxes of the assembler run.
inline constexpr const char* Assembler_missing_text = "Unable to Find gpasm\r\nMake sure gputils is installed and gpasm is on the PATH";
inline constexpr const char* Assembler_start_text = "Unable to Run gpasm\r\nMake sure gputils is installed and gpasm is on the PATH";

// The argument vector for an assembler file on a core (12, 14 or 18).
std::vector<std::string> Assembler_arguments(const std::string& asm_file, int core);

// Runs gpasm on Asm_file_name; 1 when it ran to its end (whatever its exit
// status, kept in Driver.Assembler_exit_status), 0 when it could not be found
// or started (a message box says which) or an old output could not be
// deleted.
int Run_assembler();

// Loads the error file into the scratch list: 0 no error lines, 2 error
// lines, 1 no error file.
int Count_assembler_errors();

// Reads Code_size from the listing file (0 when the listing or its size
// line is missing) and Code_end: one past the highest program address used,
// from its memory map (ID, configuration and EEPROM data words left out)
// and from its lines, which also show code that ran on into those words
// (any line that lays words but the directives that write the part's data
// words, Part_memory.h); 1 when the listing exists. `core` selects the words or
// bytes line. gpasm's size line never counts past the program memory: on
// the 12- and 14-bit cores the words its memory map marks used below the
// configuration area count when they are more, so a program too large for
// the device shows its whole size. On the 12-bit core a program's code laid
// over the GOSUB return stubs at the top of memory (gpasm overwrites them)
// sets Code_end past the end, by the words laid over them. Words that
// gpasm lists as bytes in the part's data EEPROM area (code run on to the
// 16F877A's 0x2100, the 12F519's 0x400) count as the words they are, at
// their word addresses.
// Also Own_code_end: one past the highest word of the program's own code,
// the words the listing lays after the assembler file's first LIST line
// (the library file is included before it, and lays the 12-bit reset
// vector and the 14-bit float routines moved to the top), without the
// part's data words and the 12-bit GOSUB return stubs.
int Read_listing_code_size(int core);

// The listing's symbol table: each name (in upper case: the assembler runs
// without regard to case) with its value, a label's its address (bytes on
// the 16-bit core). Empty when there is no listing.
std::map<std::string, uint32_t> Read_listing_symbols();

// Read_listing_code_size, then on the 16-bit core the EEPROM data bytes
// (which gpasm counts among the program bytes) are taken off, never below 0.
void Adjust_code_size(int core, int32_t eeprom_data_bytes);

// The first line of a successful result file: device name (without a
// "_USB" suffix of 16C765_USB and 16C745_USB), code size and variables used,
// each followed by ",".
std::string Success_first_line(const std::string& device_name, int32_t code_size, int32_t variables_used);

}  // namespace quarlo
