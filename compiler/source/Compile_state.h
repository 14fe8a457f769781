// The compile state shared by every part of the compiler.
//
// Three records hold what lives for a whole compile; the driver resets them
// at the points the compile needs (start of the compile, start of a pass).
// Other subsystems keep their own tables in their own records (labels,
// macros, variables, device, settings ...), each with its own reset.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "source/Text_list.h"

namespace quarlo {

// The state of one compile (driver, passes, messages).
struct Compile_state {
    int32_t Pass_number = 0;           // 1 to 4; 4 is the output pass
    int32_t Error_count = 0;           // errors counted in this compile
    uint8_t Warning_flag = 0;          // a warning was given in the current pass
    int32_t Code_size = 0;             // program size read from the assembler listing
    // One past the highest program address the assembler placed (words;
    // bytes on the 16-bit core); 0 when the listing shows none.
    int32_t Code_end = 0;
    // One past the last word of the program's own code: what the assembler
    // placed after the library's lines, without the part's data words and
    // the 12-bit GOSUB return stubs (Assembler_run.h); 0 when none.
    int32_t Own_code_end = 0;
    // The least the program takes by the assembler text the compiler wrote
    // (Code_size_estimate.h), counted before the assembler runs.
    int32_t Code_size_at_least = 0;
    uint32_t Line_index = 0;           // index of the next work-buffer line to read
    int32_t Loop_limit = 100000;       // upper bound of Line_index; 10 after a fatal driver error
    int32_t Line_count = 0;            // work-buffer lines that a pass visits
    uint8_t Line_error_flag = 0;       // an error has been recorded for the current line
    uint8_t Failed_flag = 0;           // the compile failed
    uint8_t Assembler_error_flag = 0;  // the assembler reported errors or failed to start
    uint8_t Assembled_flag = 0;        // the assembler ran in this compile
    uint8_t Cancel_flag = 0;           // the user cancelled the compile
    uint8_t Device_known_flag = 0;     // a device name is in force
    uint8_t Default_device_flag = 0;   // no DEVICE statement was met
    uint8_t Hardware_interrupt_flag = 0;  // ON_INTERRUPT named a handler
    uint8_t Usb_statement_flag = 0;       // USBINIT, USBIN or USBOUT was met
    uint8_t Misplaced_block_flag = 0;  // pass 2 stopped at a block word outside its block
    uint8_t Variables_overflow_flag = 0;  // a variable found no RAM in pass 3
    // Names whose declaration was reported: a protected keyword declared all
    // the same, or a DIM item that declared nothing (DWORD on the 12-bit
    // core ...). An error on a later line that uses one is not recorded (the
    // first report says what is wrong).
    std::set<std::string> Reported_declaration_names;

    // File names derived from the source path when the program starts.
    std::string Source_name;
    std::string Asm_file_name;
    std::string Library_file_name;
    std::string Result_file_name;
    std::string Listing_file_name;

    void reset() { *this = Compile_state{}; }
};

// The line being compiled: the text in upper case (all scanning reads it) and
// as written, a cursor and a length of at most 250 characters. Reading at or
// past the length gives a zero byte, as the fixed buffer it stands for did.
struct Current_line_record {
    static constexpr int32_t Max_length = 250;
    std::string upper;     // the line in upper case
    std::string text;      // the line as written
    uint32_t cursor = 0;   // index of the next character to scan
    int32_t length = 0;    // characters of the line, at most 250
    bool cut = false;      // the source line was longer: its end was dropped
    bool had_nul = false;  // the source line held NUL bytes, read as blanks (an error)

    char Upper_at(uint32_t index) const {
        return index < static_cast<uint32_t>(length) && index < upper.size() ? upper[index] : '\0';
    }
    char Text_at(uint32_t index) const {
        return index < static_cast<uint32_t>(length) && index < text.size() ? text[index] : '\0';
    }
    bool At_end() const { return cursor >= static_cast<uint32_t>(length); }
    void clear() { *this = Current_line_record{}; }
};

// The source side: work buffer, current line and its origin, token buffer.
struct Source_state {
    Text_list Work_buffer;            // every program line with its [file][name][line] prefix
    Current_line_record Current_line;
    uint32_t Current_file_number = 0;  // 0 for the main file, k for the k-th included file
    std::string Current_file_name;    // file name without folder
    int32_t Source_line_number = 0;   // 0-based line number in its file
    std::string Raw_line;             // text after the prefix and leading blanks, not capped
    std::string Token_buffer;         // the word last read or peeked by the scanner
    std::string Statement_word;       // first word of the current statement
    // A work-buffer line has been read in this pass: what is written now
    // comes from Current_file_name, Source_line_number.
    bool Line_read_in_pass = false;

    void reset() { *this = Source_state{}; }
};

// Where a stretch of the assembler text came from: the output lines from
// `first` (an index of the output list) up to the next place's first were
// written while the source line `line` (counted from 1) of `file` was
// compiled; line 0 for the lines no source line wrote (the banner, the
// equates). An assembler error on one of them names that line.
struct Output_place {
    uint32_t first = 0;
    int32_t line = 0;
    std::string file;
};

// The progress window's hidden line lists.
struct Output_lists {
    Text_list Output_list;   // assembler text of pass 4 (asmlist)
    Text_list Message_list;  // errors and warnings, saved as the result file (ErrorMemo)
    Text_list Scratch_list;  // loading scratch list (loadfile)
    // The places of the output list's lines, in order (Emit_line notes them).
    std::vector<Output_place> Output_places;

    void reset() { *this = Output_lists{}; }
};

extern Compile_state Compile;
extern Source_state Source;
extern Output_lists Lists;

}  // namespace quarlo
