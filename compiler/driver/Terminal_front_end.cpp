/*
 * Runs one compile from a command line and turns its outcome into printed text and an exit status.
 * The arguments are read first, then the source is checked, and only then does the compile run
 * with a terminal progress port. Afterwards a refusal, a cancel, a failure and a success are told
 * apart in that order. Report lines can be printed a second time in a file:line form for editors.
 * An exception from the compile is caught at the outermost call, which also rewrites the result
 * file.
 */
#include "driver/Terminal_front_end.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "driver/Compile_driver.h"
#include "source/Compile_state.h"
#include "source/File_paths.h"
#include "driver/Progress_display.h"
#include "source/Source_loader.h"
#include "source/Text_list.h"
#include "source/Text_utils.h"

namespace quarlo {

namespace {

constexpr const char* Application_title = "QUARLO+ Compiler Ver 2.0";

// The stream is a parameter because requested help goes to normal output, while the text after a
// usage mistake goes to the error stream.
void Print_usage(std::FILE* to) {
    std::fprintf(to,
                 "Usage: quarlo_cc <source.bas> [-q] [-m]\n"
                 "  -q  print nothing after a compile without errors, assembler errors or warnings\n"
                 "  -m  do not print the report after a failed compile unless there are warnings\n"
                 "  -h, --help     show this text\n"
                 "      --version  show the version\n"
                 "Exit status:\n"
                 "  0  the program compiled and its HEX file was written (warnings too)\n"
                 "  1  the program was refused (errors, assembler errors), the source could not be read,\n"
                 "     the assembler (gpasm) was not found, or the compile was cancelled\n"
                 "  2  a usage mistake: an unknown option, no source or two sources\n");
}

struct Command_line {
    std::string source;
    bool quiet = false;
    bool report_warnings_only = false;
};

// 0 to compile; -1 to end with status 0; else the status to end with.
int Read_command_line(int argc, const char* const* argv, Command_line& command, std::FILE* out, std::FILE* err) {
    // Turns false after "--", so that a source whose name begins with "-" can still be given.
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
            continue;
        }
        if (options && (arg == "--help" || arg == "-h")) {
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
        // A lone "-" fails the size test and is taken as a source name.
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
    // An empty argument ends up here too, since an empty source counts as none given.
    if (command.source.empty()) {
        std::fprintf(err, "NO BASIC FILE LOADED\n");
        Print_usage(err);
        return 2;
    }
    return 0;
}

// Why the source cannot be compiled at all ("" when it is a readable regular
// file): then nothing is written, not even the result file.
std::string Source_problem(const std::string& source) {
    // The file type is tested before the open, because opening a named pipe for reading would
    // block until something writes to it. The open itself then shows whether the file is readable.
    struct stat info {};
    if (::stat(source.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(info.st_mode)) return "Not a regular file";
    std::FILE* file = std::fopen(source.c_str(), "rb");
    if (file == nullptr) return std::strerror(errno);
    std::fclose(file);
    return "";
}

// The path by which a file named in a message is reached: the source as
// given on the command line, an included file by its path, else the name.
std::string Message_file_path(const std::string& name, const std::string& source) {
    // A message without a file name belongs to the source. Included files are compared without
    // regard to case, and the search starts at entry 1, so entry 0 is never returned.
    if (name.empty() || name == Extract_name(source)) return source;
    for (std::size_t k = 1; k < Include_table.Paths.size(); ++k)
        if (Equal_ignore_case(Extract_name(Include_table.Paths[k]), name)) return Include_table.Paths[k];
    return name;
}

}  // namespace

// Rewrites one report line for an editor, trying the compiler's located form, then the
// assembler's, then plain text. "Error at Line [12]", a tab, "In file [prog.bas]", a tab and "***
// Bad name! ***" become "prog.bas:12: error: Bad name". An empty result means the line is only a
// heading or summary, and the caller prints nothing for it.
std::string Editor_message_line(const std::string& line, const std::string& source) {
    // The lazy text group leaves one closing "!" to the optional part after it, so that mark is
    // dropped. Both patterns are static and are built only at the first call.
    static const std::regex located(
        R"(^(Error at Line|Warning! Line) \[(\d+)\]\tIn file \[([^\]]*)\]\t+\*\*\* (.*?)!? \*\*\*$)");
    static const std::regex assembler(R"(^(Error|Warning|Message)\[\d+\]\s+(\S+) (\d+) : (.*)$)");
    std::smatch m;
    if (std::regex_match(line, m, located)) {
        const char* kind = m[1].str()[0] == 'E' ? "error" : "warning";
        return Message_file_path(m[3].str(), source) + ":" + m[2].str() + ": " + kind + ": " + Trim(m[4].str());
    }
    // An assembler line such as "Error[113] prog.asm 42 : Text" gives "prog.asm:42: error: Text";
    // its file name is used as it stands, without a lookup among the included files.
    if (std::regex_match(line, m, assembler)) {
        const std::string kind = m[1].str() == "Error" ? "error" : m[1].str() == "Warning" ? "warning" : "note";
        return m[2].str() + ":" + m[3].str() + ": " + kind + ": " + m[4].str();
    }
    std::string text = Trim(line);
    if (text.empty() || text == "ASSEMBLER ERRORS" || text == "THERE ARE WARNINGS!" ||
        text.rfind("PROGRAM COMPILED", 0) == 0)
        return "";
    // What remains has no line number, so it is reported against the source alone. The 8 is the
    // length of "Warning!".
    const bool warning = text.rfind("Warning!", 0) == 0;
    if (warning) text = Trim(text.substr(8));
    // More than 8 characters are required so that the opening and closing marks, 4 characters
    // each, can't overlap. "*** Text ***" has 12, which leaves the 4 of "Text".
    if (text.size() > 8 && text.rfind("*** ", 0) == 0 && text.compare(text.size() - 4, 4, " ***") == 0)
        text = Trim(text.substr(4, text.size() - 8));
    return source + ": " + (warning ? "warning: " : "error: ") + text;
}

namespace {

// The lines of the result file after its first: every error and warning of
// the compile (and, after a success, the summary lines).
std::vector<std::string> Result_messages() {
    Text_list result;
    std::vector<std::string> lines;
    // A missing or unreadable result file gives an empty list, so the caller simply has no
    // messages to show.
    if (!File_exists(Compile.Result_file_name) || !result.load(Compile.Result_file_name)) return lines;
    for (std::size_t i = 1; i < result.size(); ++i) lines.push_back(result[i]);
    return lines;
}

int Compile_from_terminal(const Command_line& command, const Terminal_output& output) {
    std::FILE* out = output.out;
    std::FILE* err = output.err;
    // Checked before any driver state is set, so a source that can't be read ends here without a
    // compile being started.
    if (const std::string problem = Source_problem(command.source); !problem.empty()) {
        std::fprintf(err, "quarlo_cc: %s: %s\n", command.source.c_str(), problem.c_str());
        return 1;
    }
    Driver.Quiet_flag = command.quiet ? 1 : 0;
    Driver.Report_warnings_only_flag = command.report_warnings_only ? 1 : 0;
    Set_source_name(command.source);

    Terminal_progress port(output.status_line, err);
    bool ok = Compile_program(port);
    Driver.Ran_once_flag = 1;
    // Clears the status line before the first print below, since both may share one terminal.
    port.Finish();

    // A refusal has its own text and place, and the source stands in when no place was recorded.
    // It returns before the report and the final state are printed.
    if (!Driver.Refusal.empty()) {
        const std::string& place = Driver.Refusal_place.empty() ? command.source : Driver.Refusal_place;
        std::fprintf(err, "quarlo_cc: %s: %s\n", place.c_str(), Driver.Refusal.c_str());
        return 1;
    }
    if (Compile.Cancel_flag == 1) {
        std::fprintf(err, "Compilation Cancelled!\n");
        return 1;
    }
    std::vector<std::string> shown;
    if (!ok) {
        Show_report();
        // With -m the report of a failed compile is shown only if Warning_flag is 1; without -m it
        // is always shown.
        if (!(Driver.Report_warnings_only_flag == 1 && Compile.Warning_flag != 1)) shown = Driver.Report;
    } else if (Compile.Warning_flag == 1) {
        // A compile with warnings prints each of them, not only the state.
        for (const auto& line : Result_messages())
            if (Trim(line).rfind("Warning!", 0) == 0) shown.push_back(line);
    }
    for (const auto& line : shown) std::fprintf(out, "%s\n", line.c_str());
    // These lines come in addition to the plain ones above, after all of them, and only if the
    // caller asked for editor lines.
    if (output.editor_lines)
        for (const auto& line : shown)
            if (const std::string located = Editor_message_line(line, command.source); !located.empty())
                std::fprintf(out, "%s\n", located.c_str());
    // With -q the final state is left out only if all three flags are 0, so a compile with
    // warnings still prints it. Warnings alone don't change the exit status, which follows ok.
    const bool clean = Compile.Failed_flag == 0 && Compile.Assembler_error_flag == 0 && Compile.Warning_flag == 0;
    if (!(Driver.Quiet_flag == 1 && clean)) std::fputs(port.Final_state().c_str(), out);
    std::fflush(out);
    return ok ? 0 : 1;
}

}  // namespace

int Run_terminal_compiler(int argc, const char* const* argv, const Terminal_output& output) {
    Command_line command;
    int status = Read_command_line(argc, argv, command, output.out, output.err);
    // A negative status means help or the version was printed, which counts as success; a usage
    // mistake keeps its 2.
    if (status != 0) return status < 0 ? 0 : status;
    std::FILE* err = output.err;
    try {
        return Compile_from_terminal(command, output);
    } catch (const std::exception& failure) {
        // The editor reads the result file: it must not keep an old outcome.
        Text_list result;
        // The outcome goes on the first line and the message after it, the layout Result_messages
        // expects when it skips the first line.
        result.append("ERROR");
        result.append(std::string("\tInternal compiler error: ") + failure.what());
        result.save(Compile.Result_file_name);
        std::fprintf(err, "quarlo_cc: internal compiler error: %s\n", failure.what());
        return 1;
    }
}

}  // namespace quarlo
