// The compiler on a terminal: the command line, the compile, the report and
// the exit status.
//
//   quarlo_cc <source> [-q] [-m]
//
// Options may stand anywhere; "--" ends them; "--help" and "--version" print
// to standard output and exit 0; an unknown option, a second source or no
// source at all (then "NO BASIC FILE LOADED") is a usage error: a message on
// standard error and exit status 2.
//
// The compile writes its result file (<source>.TNE) beside the source in
// every case. Standard error shows the status line while the compile runs
// (only when it is a terminal), the message boxes, and a cancel. Standard
// output gets, after a failed compile, the report (unless -m is given and
// there is no warning), and then the final state (program, device, code and
// variables used, state text) - except with -q after a compile without
// errors, assembler errors or warnings, which prints nothing. Ctrl-C cancels
// the compile. Exit status: 0 after a successful compile, else 1.
#pragma once

#include <cstdio>

namespace quarlo {

int Run_terminal_compiler(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                          bool status_line);

}  // namespace quarlo
