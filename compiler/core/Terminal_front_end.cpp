/*
 * Turns a command line into one compile and an exit status. Run_terminal_compiler has the
 * arguments parsed into a Command_line, then copies the switches and source name into shared state
 * before Compile_program runs. The outcome is read back from the Driver and Compile records, which
 * decide whether the report and the final state are printed. A std::exception thrown on the way
 * becomes a result file, a message and status 1.
 */
#include "core/Terminal_front_end.h"

#include <exception>
#include <string>

#include "core/Compile_driver.h"
#include "core/Compile_state.h"
#include "core/Progress_display.h"

namespace quarlo {

namespace {

constexpr const char* Application_title = "QUARLO+ Compiler Ver 2.0";

void Print_usage(std::FILE* to) {
    std::fprintf(to,
                 "Usage: quarlo_cc <source.bas> [-q] [-m]\n"
                 "  -q  print nothing after a compile without errors, assembler errors or warnings\n"
                 "  -m  do not print the report after a failed compile unless there are warnings\n"
                 "      --help     show this text\n"
                 "      --version  show the version\n");
}

struct Command_line {
    std::string source;
    bool quiet = false;
    bool report_warnings_only = false;
};

// 0 to compile; -1 to end with status 0; else the status to end with.
int Read_command_line(int argc, const char* const* argv, Command_line& command, std::FILE* out, std::FILE* err) {
    // Cleared by "--"; every later argument is then taken as a source name, so a file called "-q"
    // can still be compiled.
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
            continue;
        }
        // Arguments are taken left to right: "--bad --help" ends with status 2 before the help is
        // reached.
        if (options && arg == "--help") {
            Print_usage(out);
            return -1;
        }
        if (options && arg == "--version") {
            std::fprintf(out, "%s (quarlo_cc %s)\n", Application_title, QUARLO_VERSION);
            return -1;
        }
        if (options && arg == "-q") {
            command.quiet = true;
            continue;
        }
        if (options && arg == "-m") {
            command.report_warnings_only = true;
            continue;
        }
        // A lone "-" has size 1, so it passes this test and is taken as the source name.
        if (options && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(err, "quarlo_cc: unknown option '%s'\n", arg.c_str());
            Print_usage(err);
            return 2;
        }
        if (!command.source.empty()) {
            std::fprintf(err, "quarlo_cc: only one source file can be compiled\n");
            Print_usage(err);
            return 2;
        }
        command.source = arg;
    }
    if (command.source.empty()) {
        std::fprintf(err, "NO BASIC FILE LOADED\n");
        Print_usage(err);
        return 2;
    }
    return 0;
}

int Compile_from_terminal(const Command_line& command, std::FILE* out, std::FILE* err, bool status_line) {
    // Both flags are written on each run, to 0 as well, so no setting carries over from an earlier
    // compile in the same process.
    Driver.Quiet_flag = command.quiet ? 1 : 0;
    Driver.Report_warnings_only_flag = command.report_warnings_only ? 1 : 0;
    Set_source_name(command.source);

    Terminal_progress port(status_line, err);
    bool ok = Compile_program(port);
    Driver.Ran_once_flag = 1;
    port.Finish();

    // A cancel ends here, before the report and the final state, whatever Compile_program
    // returned.
    if (Compile.Cancel_flag == 1) {
        std::fprintf(err, "Compilation Cancelled!\n");
        return 1;
    }
    if (!ok) {
        Show_report();
        // With -m the lines are printed only when Warning_flag is 1; Show_report has run either
        // way.
        if (!(Driver.Report_warnings_only_flag == 1 && Compile.Warning_flag != 1))
            for (const auto& line : Driver.Report) std::fprintf(out, "%s\n", line.c_str());
    }
    const bool clean = Compile.Failed_flag == 0 && Compile.Assembler_error_flag == 0 && Compile.Warning_flag == 0;
    // -q alone is not enough: if Warning_flag is set, the final state is still printed.
    if (!(Driver.Quiet_flag == 1 && clean)) std::fputs(port.Final_state().c_str(), out);
    std::fflush(out);
    return ok ? 0 : 1;
}

}  // namespace

int Run_terminal_compiler(int argc, const char* const* argv, std::FILE* out, std::FILE* err, bool status_line) {
    Command_line command;
    int status = Read_command_line(argc, argv, command, out, err);
    // The -1 of --help and --version becomes exit status 0; a usage error passes on its 2.
    if (status != 0) return status < 0 ? 0 : status;
    try {
        return Compile_from_terminal(command, out, err, status_line);
    } catch (const std::exception& failure) {
        // The editor reads the result file: it must not keep an old outcome.
        Text_list result;
        result.append("ERROR");
        result.append(std::string("\tInternal compiler error: ") + failure.what());
        result.save(Compile.Result_file_name);
        std::fprintf(err, "quarlo_cc: internal compiler error: %s\n", failure.what());
        return 1;
    }
}

}  // namespace quarlo
