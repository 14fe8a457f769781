// The compile driver: one whole compile of one source file.
//
// Compile_program empties the symbol tables, loads the source with its
// INCLUDE files, runs the four passes with their preparations, writes the
// head and END of the assembler file in pass 4, reports the errors only the
// driver can see, saves the assembler file, has the library file written,
// runs the assembler, checks that the program fits, and always ends by
// saving the message list as the result file (<source>.TNE).
//
// Result file, first line:
//   success                     Device_name "," Code_size "," variables used ","
//   errors, fatal, size, cancel "ERROR"
//   assembler errors            "ASSEMBLER ERROR" and the driver's lines;
//                               Show_report then makes it "ASSEMBLER ERRORS"
//                               and every line of the assembler's error file
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "driver/Progress_display.h"
#include "library/Library_writers.h"

namespace quarlo {

// What the driver keeps beside the compile state (Compile_state.h): the
// command-line switches, the names of the assembler's outputs, and the
// report that a failed compile shows.
struct Driver_state {
    std::string Hex_file_name;    // <source>.HEX
    std::string Error_file_name;  // <source>.ERR
    uint8_t Quiet_flag = 0;                 // -q
    uint8_t Report_warnings_only_flag = 0;  // -m
    uint8_t Ran_once_flag = 0;
    int Assembler_exit_status = 0;  // gpasm's exit status (-1: could not start, -2: stopped at its time limit)
    // gpasm is stopped after this many seconds (a program that makes it
    // expand macros for ever, for instance); the compile then fails.
    int Assembler_time_limit_seconds = 300;
    // The report window's text after a failed compile (Show_report).
    std::vector<std::string> Report;
    // The result file's lines as this compile wrote them (or tried to).
    std::vector<std::string> Result;
    // Why the compile touched no file at all (an output's name on the source
    // or on a file it includes, a cancel while it waited for the compile lock
    // of the folder), "" when it ran; Refusal_place is "path:line" of the
    // INCLUDE line it names, "" for the source.
    std::string Refusal;
    std::string Refusal_place;

    void reset() { *this = Driver_state{}; }
};

extern Driver_state Driver;

// What the driver calls in units that may be replaced (tests put their own
// in). Write_library: writes the library file for a core (12, 14 or 18) and
// returns its size (words; bytes on the 16-bit core); default:
// Write_library_12, Write_library_14 or Write_library_16.
// Run_assembler: runs the assembler as Run_assembler (Assembler_run.h) does
// and returns what it returns; default: Run_assembler. The fuzz entry puts
// an in-process stand-in here, so no program is started per input.
struct Driver_services {
    std::function<int32_t(int core)> Write_library;
    std::function<int()> Run_assembler;
    void reset() { *this = Driver_services{}; }
};

extern Driver_services Driver_hooks;

// Sets Source_name and the names derived from it: Result_file_name
// (.TNE), Asm_file_name (.ASM), Library_file_name (.TNC), Hex_file_name
// (.HEX), Error_file_name (.ERR) and Listing_file_name (.LST), all beside
// the source with the extension replaced.
void Set_source_name(const std::string& source);

// The whole compile; true when the compile, the library and the assembly
// succeeded and the result file was written. `port` receives what the
// progress display shows. One compile at a time runs in a source's folder:
// a second waits for the first (a message box says so). A source that is one
// of the compile's own outputs (Source_output_clash), or includes one, is
// refused before any file is deleted or written, the result file too:
// false, with Driver.Refusal saying why. Else the earlier outputs go and the
// result file says the compile is under way until the compile writes it.
bool Compile_program(Progress_port& port);

// Why the source cannot be compiled because it is one of the files the
// compile writes, deletes or has the assembler clear beside it (the
// assembler, library, result, HEX, listing, error and symbol files and the
// assembler's object file name): its name is one of theirs, in any letter
// case, or it is the same file (device and inode) as one that exists. One
// line naming the clash; "" when there is none.
std::string Source_output_clash();

// The display of the running compile (a port that shows nothing outside a
// compile).
Progress_port& Progress();

// Serves pending events: the display's, then a pending cancel request.
void Process_pending_events();

// Asks for a cancel; safe to call from a signal handler. The compile serves
// it at its next pending-events point.
void Request_cancel();
// The request flag itself (the assembler run kills gpasm when it is set).
const std::atomic<bool>& Cancel_request();
// The Cancel action: the running pass ends at its next line, Cancel_flag is
// set, the output list is cleared and nothing is assembled.
void Cancel_compile();

// Fills Driver.Report after a failed compile: nothing after a cancel;
// after assembler errors "ASSEMBLER ERRORS" and every line of the error
// file, followed by the driver's own lines when the error file holds no
// error line (gpasm could not run, or failed without saying why), which
// also replaces the result file; else the result file without its first
// line. The result file's lines are the ones the compile meant to write
// (Driver.Result), whether or not the folder took them. Returns 1 when the
// report was filled from the result file's lines.
int Show_report();


}  // namespace quarlo
