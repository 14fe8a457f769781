// The compiler on a terminal: the command line, the compile, the report and
// the exit status.
//
//   quarlo_cc <source> [-q] [-m]
//
// Options may stand anywhere; "--" ends them; "-h", "--help" and "--version" print
// to standard output and exit 0; an unknown option, a second source or no
// source at all (then "NO BASIC FILE LOADED") is a usage error: a message on
// standard error and exit status 2.
//
// A source that is missing, a folder, not a regular file or not readable is
// one line on standard error ("quarlo_cc: <source>: <reason>"), exit status
// 1, and nothing is written; so is a source that is one of the compile's
// own outputs (Source_output_clash). Otherwise the compile writes its result file
// (<source>.TNE) beside the source in every case. Standard error shows the
// status line while the compile runs (only when it is a terminal), the
// message boxes, and a cancel. Standard output gets, after a failed compile,
// the report (unless -m is given and there is no warning), after a compile
// with warnings each warning line, on a terminal each of these lines again as
// "file:line: error: text" or "file:line: warning: text", and then the final
// state (program, device, code and variables used, state text) - except with
// -q after a compile without errors, assembler errors or warnings, which
// prints nothing. Ctrl-C cancels
// the compile. Exit status: 0 after a successful compile, else 1.
#pragma once

#include <cstdio>
#include <string>

namespace quarlo {

// Where the terminal compiler prints. status_line: standard error is a
// terminal (draw the status line); editor_lines: standard output is a
// terminal (print each message also as "file:line: error: text").
struct Terminal_output {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool status_line = false;
    bool editor_lines = false;
};

// A line of the result file in the form editors and build tools read:
// "file:line: error: text" or "file:line: warning: text" for a message at a
// source line (the file as source names it when it is the source, else the
// included file's path), "source: error: text" for a message without a line,
// "file:line: note: text" for an assembler message; "" for a line that is no
// message (the summary and state lines).
std::string Editor_message_line(const std::string& line, const std::string& source);

int Run_terminal_compiler(int argc, const char* const* argv, const Terminal_output& output);

}  // namespace quarlo
