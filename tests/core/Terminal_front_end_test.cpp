// The compiler on a terminal: command line, what -q and -m print, the exit
// status, Ctrl-C; in this process with a fake gpasm, and through the built
// quarlo_cc program.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "driver/Assembler_run.h"
#include "driver/Compile_driver.h"
#include "source/Compile_state.h"
#include "source/File_paths.h"
#include "driver/Process_runner.h"
#include "driver/Progress_display.h"
#include "driver/Terminal_front_end.h"
#include "source/Source_loader.h"
#include "support/Compile_fixture.h"
#include "support/Fake_gpasm.h"

extern char** environ;

namespace quarlo::test {
namespace {

struct Run_result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Contents(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}

// editor_lines: as when standard output is a terminal.
Run_result Run_in_process(const std::vector<std::string>& arguments, bool editor_lines = false) {
    std::vector<const char*> argv = {"quarlo_cc"};
    for (const auto& a : arguments) argv.push_back(a.c_str());
    Terminal_output output;
    output.out = std::tmpfile();
    output.err = std::tmpfile();
    output.editor_lines = editor_lines;
    Run_result result;
    result.status = Run_terminal_compiler(static_cast<int>(argv.size()), argv.data(), output);
    result.out = Contents(output.out);
    result.err = Contents(output.err);
    return result;
}

// Runs the built program with standard output and error in files.
Run_result Run_program(const std::vector<std::string>& arguments, const Temp_folder& folder) {
    const std::string out_path = folder.file("stdout.txt");
    const std::string err_path = folder.file("stderr.txt");
    const std::string program = Bin_folder() + "/quarlo_cc";
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Run_result result;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = Read_file(out_path);
    result.err = Read_file(err_path);
    return result;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lock file a compile holds in the source's folder while it runs.
const std::string Compile_lock_name = ".quarlo-compile.lock";

const std::string Front_end_error_113 = "Error[113]   /src/prog.ASM 12 : Symbol not previously defined: \"X\"";
const std::string Misplaced = "Error at Line [2]\tIn file [prog.bas]\t*** Misplaced or Incorrect 'NEXT' command! ***";
const std::string Long_comment = "' " + std::string(260, 'x');

enum class Program { clean, warning, misplaced, assembler_errors, assembler_errors_with_warning };

struct Switch_case {
    const char* what;
    Program program;
    std::vector<std::string> switches;  // "SRC" stands for the source path
    int status;
    bool report_printed;      // the failed compile's report is on standard output
    bool final_state_printed;
    const char* state;        // the final state text
};

const Switch_case Switch_cases[] = {
    {"clean compile", Program::clean, {"SRC"}, 0, false, true, "COMPILE SUCCESSFUL"},
    {"clean compile with -q prints nothing", Program::clean, {"SRC", "-q"}, 0, false, false, ""},
    {"-q may stand before the source", Program::clean, {"-q", "SRC"}, 0, false, false, ""},
    {"a warning with -q still prints", Program::warning, {"SRC", "-q"}, 0, false, true, "THERE ARE WARNINGS"},
    {"a failed compile prints its report", Program::misplaced, {"SRC"}, 1, true, true, "THERE ARE ERRORS"},
    {"-q does not hide a failure", Program::misplaced, {"SRC", "-q"}, 1, true, true, "THERE ARE ERRORS"},
    {"-m hides the report of a failure without warnings", Program::misplaced, {"SRC", "-m"}, 1, false, true,
     "THERE ARE ERRORS"},
    {"-m and -q in either order", Program::misplaced, {"-m", "SRC", "-q"}, 1, false, true, "THERE ARE ERRORS"},
    {"assembler errors print their report", Program::assembler_errors, {"SRC", "-q"}, 1, true, true,
     "ASSEMBLER ERRORS"},
    {"-m hides assembler errors without warnings", Program::assembler_errors, {"SRC", "-m"}, 1, false, true,
     "ASSEMBLER ERRORS"},
    {"-m shows the report when there is a warning", Program::assembler_errors_with_warning, {"SRC", "-m"}, 1, true,
     true, "ASSEMBLER ERRORS"},
};

TEST(Terminal_front_end, What_q_and_m_print_and_the_exit_status) {
    for (const auto& c : Switch_cases) {
        Compile_fixture fixture;
        const bool assembler_fails =
            c.program == Program::assembler_errors || c.program == Program::assembler_errors_with_warning;
        Fake_gpasm gpasm(assembler_fails ? Fake_gpasm_outcome{Front_end_error_113 + "\n", Listing_with_size(3), std::nullopt, 1}
                                         : Fake_gpasm_outcome{"", Listing_with_size(10), Small_hex(), 0});
        fixture.Use_library("\tNop\r\n", 10);
        std::vector<std::string> lines = {"START:"};
        if (c.program == Program::misplaced) lines.push_back("NEXT");
        if (c.program == Program::warning || c.program == Program::assembler_errors_with_warning)
            lines.push_back(Long_comment);
        const std::string source = fixture.Write_source("prog.bas", lines);
        std::vector<std::string> arguments;
        for (const auto& s : c.switches) arguments.push_back(s == "SRC" ? source : s);

        Run_result run = Run_in_process(arguments);
        EXPECT_EQ(run.status, c.status) << c.what;
        const std::string report_line = c.program == Program::misplaced ? Misplaced : Front_end_error_113;
        EXPECT_EQ(Contains(run.out, report_line), c.report_printed) << c.what << ":\n" << run.out;
        EXPECT_EQ(Contains(run.out, "Program Name:   prog.bas\nDevice Used:"), c.final_state_printed)
            << c.what << ":\n" << run.out;
        if (c.final_state_printed) {
            EXPECT_TRUE(Contains(run.out, std::string("\n") + c.state + "\n")) << c.what << ":\n" << run.out;
        } else {
            EXPECT_EQ(run.out, "") << c.what;
        }
        // The result file is written whatever is printed.
        EXPECT_FALSE(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")).empty()) << c.what;
    }
}

TEST(Terminal_front_end, The_final_state_of_a_clean_compile) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source = fixture.Write_source("prog.bas", {"START:"});
    Run_result run = Run_in_process({source});
    ASSERT_EQ(run.status, 0);
    // "16F84,10,<variables>,"
    const std::string first = Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"))[0];
    ASSERT_EQ(first.rfind("16F84,10,", 0), 0u) << first;
    const std::string variables = first.substr(9, first.size() - 10);
    EXPECT_EQ(run.out, "Program Name:   prog.bas\nDevice Used:    16F84\nCode Used:      10\nVariables Used: " +
                           variables + "\nCOMPILE SUCCESSFUL\n");
}

struct Usage_case {
    std::vector<std::string> arguments;
    int status;
    const char* out_part;  // "" when standard output stays empty
    const char* err_part;  // "" when standard error stays empty
};

const Usage_case Usage_cases[] = {
    {{"--help"}, 0, "Usage: quarlo_cc <source.bas> [-q] [-m]", ""},
    {{"-h"}, 0, "Usage: quarlo_cc <source.bas> [-q] [-m]", ""},
    {{"--version"}, 0, "QUARLO+ Compiler Ver 2.0", ""},
    {{}, 2, "", "NO BASIC FILE LOADED"},
    {{"-q", "-m"}, 2, "", "NO BASIC FILE LOADED"},
    {{"prog.bas", "-Q"}, 2, "", "unknown option '-Q'"},
    {{"one.bas", "two.bas"}, 2, "", "only one source file"},
    {{"-lead.bas"}, 2, "", "unknown option '-lead.bas'"},
};

// "--" ends the options: a source whose name begins with "-" is compiled,
// from the current folder, and its outputs stand beside it.
TEST(Terminal_front_end, Double_dash_ends_the_options) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source = fixture.Write_source("-lead.bas", {"START:"});
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(fixture.sources.path());
    const Run_result run = Run_in_process({"-q", "--", "-lead.bas"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE"))[0].rfind("16F84,10,", 0), 0u);
    EXPECT_TRUE(File_exists(Compile_fixture::Output(source, ".ASM")));
    EXPECT_EQ(gpasm.Runs(), 1);
}

TEST(Terminal_front_end, Usage_errors_help_and_version) {
    for (const auto& c : Usage_cases) {
        std::string shown;
        for (const auto& a : c.arguments) shown += a + " ";
        Run_result run = Run_in_process(c.arguments);
        EXPECT_EQ(run.status, c.status) << shown;
        if (*c.out_part == '\0') {
            EXPECT_EQ(run.out, "") << shown;
        } else {
            EXPECT_TRUE(Contains(run.out, c.out_part)) << shown << ": " << run.out;
        }
        if (*c.err_part == '\0') {
            EXPECT_EQ(run.err, "") << shown;
        } else {
            EXPECT_TRUE(Contains(run.err, c.err_part)) << shown << ": " << run.err;
        }
    }
}

TEST(Terminal_front_end, A_source_that_cannot_be_read_is_one_line_and_nothing_is_written) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0});
    const std::string folder = fixture.sources.path();
    const std::string missing = fixture.sources.file("nofile.bas");
    const std::string sub_folder = fixture.sources.file("folder.bas");
    std::filesystem::create_directory(sub_folder);
    const std::string unreadable = fixture.Write_source("locked.bas", {"START:"});
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    const bool root = ::geteuid() == 0;  // root reads every file
    struct Case {
        std::string source;
        std::string reason;
    };
    std::vector<Case> cases = {
        {missing, "No such file or directory"},
        {"/nonexistent/dir/x.bas", "No such file or directory"},
        {sub_folder, "Is a directory"},
        {"/dev/null", "Not a regular file"},
    };
    if (!root) cases.push_back({unreadable, "Permission denied"});
    const auto before = Folder_entries(folder);
    for (const auto& c : cases) {
        Run_result run = Run_in_process({c.source});
        EXPECT_EQ(run.status, 1) << c.source;
        EXPECT_EQ(run.err, "quarlo_cc: " + c.source + ": " + c.reason + "\n");
        EXPECT_EQ(run.out, "") << c.source;
        EXPECT_TRUE(Folder_entries(sub_folder).empty()) << c.source;
    }
    EXPECT_EQ(Folder_entries(folder), before);
    EXPECT_EQ(gpasm.Runs(), 0);
}

// The files of a folder, by name, with their bytes.
std::vector<std::pair<std::string, std::string>> Folder_contents(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> contents;
    for (const auto& name : Folder_entries(folder))
        if (!std::filesystem::is_directory(folder + "/" + name)) contents.emplace_back(name, Read_file(folder + "/" + name));
    return contents;
}

// A source that is one of the compile's own outputs (its name in either
// letter case, or the same file under an output's name) is refused with one
// line before anything is deleted or written: every file of the folder
// stays byte for byte, the source too. Beside an ordinary source the files
// the compile does not write stay as well (x.o, gpasm's lower-case names).
TEST(Terminal_front_end, A_source_that_is_one_of_the_compiles_own_outputs_is_refused_and_nothing_is_touched) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string program = "START:\r\nGOTO START\r\n";
    const char* const outputs[] = {".ASM", ".TNC", ".TNE", ".HEX", ".LST", ".ERR", ".cod", ".o",
                                   ".hex", ".lst", ".err", ".asm"};
    struct Row {
        std::string source;  // in a folder of its own, beside an earlier file of every output name
        std::string what;
        std::string output;
    };
    const Row rows[] = {
        {"p.ASM", "assembler file", "p.ASM"}, {"p.asm", "assembler file", "p.ASM"},
        {"p.TNC", "library file", "p.TNC"},   {"p.tnc", "library file", "p.TNC"},
        {"p.TNE", "result file", "p.TNE"},    {"p.tne", "result file", "p.TNE"},
        {"p.HEX", "HEX file", "p.HEX"},       {"p.hex", "HEX file", "p.HEX"},
        {"p.LST", "listing file", "p.LST"},   {"p.lst", "listing file", "p.LST"},
        {"p.ERR", "error file", "p.ERR"},     {"p.err", "error file", "p.ERR"},
        {"p.cod", "symbol file", "p.cod"},    {"p.COD", "symbol file", "p.cod"},
        {"p.o", "assembler object file", "p.o"}, {"p.O", "assembler object file", "p.o"},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const std::string row_folder = "row" + std::to_string(index++) + "/";
        const std::string folder = fixture.sources.file(row_folder);
        std::filesystem::create_directory(folder);
        for (const char* extension : outputs)
            if (const std::string name = std::string("p") + extension; name != row.source)
                fixture.sources.write(row_folder + name, "earlier " + name);
        const std::string source = fixture.sources.write(row_folder + row.source, program);
        const auto before = Folder_contents(folder);
        const Run_result run = Run_in_process({source});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "quarlo_cc: " + source + ": the source has the name of the compile's own " + row.what +
                               " (" + row.output + "); nothing was compiled or changed. Give the source another name.\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Folder_contents(folder), before);
    }
    // The same file under another name: a hard link, a symbolic link.
    const std::string linked = fixture.sources.write("h.HEX", program);
    std::filesystem::create_hard_link(linked, fixture.sources.file("h.bas"));
    fixture.sources.write("s.ASM", program);
    std::filesystem::create_symlink("s.ASM", fixture.sources.file("s.bas"));
    const struct {
        std::string source;
        std::string text;
    } links[] = {
        {fixture.sources.file("h.bas"), "the source is the same file as " + fixture.sources.file("h.HEX") +
                                            ", the compile's own HEX file"},
        {fixture.sources.file("s.bas"), "the source is the same file as " + fixture.sources.file("s.ASM") +
                                            ", the compile's own assembler file"},
    };
    for (const auto& link : links) {
        const auto before = Folder_contents(fixture.sources.path());
        const Run_result run = Run_in_process({link.source});
        EXPECT_EQ(run.status, 1) << link.source;
        EXPECT_EQ(run.err, "quarlo_cc: " + link.source + ": " + link.text +
                               "; nothing was compiled or changed. Give the source another name.\n");
        EXPECT_EQ(Folder_contents(fixture.sources.path()), before) << link.source;
    }
    EXPECT_EQ(gpasm.Runs(), 0);
    // An ordinary source compiles; the files it does not write stay.
    const std::string source = fixture.Write_source("x.bas", {"START:"});
    const char* const kept[] = {"x.o", "x.hex", "x.lst", "x.err", "x.hxl", "x.hxh"};
    for (const char* name : kept) fixture.sources.write(name, std::string("mine ") + name);
    const Run_result run = Run_in_process({source});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(gpasm.Runs(), 1);
    for (const char* name : kept) EXPECT_EQ(Read_file(fixture.sources.file(name)), std::string("mine ") + name);
    EXPECT_EQ(Read_file(fixture.sources.file("x.HEX")), Small_hex());
}

// An INCLUDE of one of the compile's outputs (by its name in either letter
// case, by a link to one, from a nested INCLUDE) is refused on the INCLUDE's
// line before any output goes: the file is read by no pass, and every file
// of the folder stays byte for byte (the compile would delete it before
// reading it, or read it and then write over it).
TEST(Terminal_front_end, An_include_of_one_of_the_compiles_outputs_is_refused_on_its_line_and_nothing_is_touched) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const char* const outputs[] = {".ASM", ".TNC", ".TNE", ".HEX", ".LST", ".ERR", ".cod", ".o"};
    struct Row {
        std::string include;  // the name the INCLUDE writes
        std::string what;     // the output it is
        std::string output;
        bool link = false;    // the INCLUDE names a link to the output
        bool nested = false;  // the INCLUDE stands in an included file
    };
    const Row rows[] = {
        {"p.ASM", "assembler file", "p.ASM"}, {"p.asm", "assembler file", "p.ASM"},
        {"p.TNC", "library file", "p.TNC"},   {"p.TNE", "result file", "p.TNE"},
        {"p.tne", "result file", "p.TNE"},    {"p.HEX", "HEX file", "p.HEX"},
        {"p.LST", "listing file", "p.LST"},   {"p.ERR", "error file", "p.ERR"},
        {"p.cod", "symbol file", "p.cod"},    {"p.o", "assembler object file", "p.o"},
        {"p.TNE", "result file", "p.TNE", false, true},
        {"mine.inc", "HEX file", "p.HEX", true},
        {"mine.inc", "assembler file", "p.ASM", true, true},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.include + (row.link ? " (link)" : "") + (row.nested ? " (nested)" : ""));
        const std::string row_folder = "inc" + std::to_string(index++) + "/";
        const std::string folder = fixture.sources.file(row_folder);
        std::filesystem::create_directory(folder);
        for (const char* extension : outputs)
            fixture.sources.write(row_folder + "p" + extension, std::string("' mine\r\nB") + extension + " = 1\r\n");
        if (row.link) std::filesystem::create_symlink(row.output, folder + row.include);
        std::string main;
        if (row.nested) {
            fixture.sources.write(row_folder + "outer.inc", "' outer\r\nB = 2\r\nINCLUDE \"" + row.include + "\"\r\n");
            main += "INCLUDE \"outer.inc\"\r\n";
        } else {
            main += "B = 2\r\nINCLUDE \"" + row.include + "\"\r\n";
        }
        const std::string source = fixture.sources.write(row_folder + "p.bas", main + "END\r\n");
        const auto before = Folder_contents(folder);
        const Run_result run = Run_in_process({source});
        EXPECT_EQ(run.status, 1);
        const std::string place = row.nested ? folder + "outer.inc:3" : source + ":2";
        const std::string included = folder + (row.link ? row.include : row.output);
        const std::string why = row.link ? "is the same file as " + folder + row.output + ", the compile's own " +
                                               row.what
                                         : "has the name of the compile's own " + row.what + " (" + row.output + ")";
        EXPECT_EQ(run.err, "quarlo_cc: " + place + ": the included file " + included + " " + why +
                               "; nothing was compiled or changed. Give the included file another name.\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Folder_contents(folder), before);
    }
    EXPECT_EQ(gpasm.Runs(), 0);
}

// The run of p.bas failed in its assembler step with the one line `why`:
// the report, the terminal and the result file say so, nothing on standard
// error.
void Expect_assembler_failure_of_p(const Run_result& run, const std::string& source, const std::string& why) {
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> report = {"ASSEMBLER ERRORS", why, "ASSEMBLER ERROR/s! HEX file NOT created"};
    EXPECT_EQ(run.out, report[0] + "\n" + report[1] + "\n" + report[2] +
                           "\nProgram Name:   p.bas\nDevice Used:    16F84\nCode Used:      \nVariables Used: \n"
                           "ASSEMBLER ERRORS\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), report);
}

// Where the folder takes none of the outputs, the report names the first
// failure, though the result file that holds it cannot be written either
// (an earlier result file is never shown for this compile); a folder of an
// output's name is named in the report and the result file, and stays.
TEST(Terminal_front_end, The_report_names_the_first_failure_where_the_outputs_cannot_be_written) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    {
        const std::string source = fixture.Write_source("shut.bas", {"START:"});
        const std::string asm_file = Compile_fixture::Output(source, ".ASM");
        const std::string result_file = Compile_fixture::Output(source, ".TNE");
        std::filesystem::create_directory(asm_file);
        std::filesystem::create_directory(result_file);
        const Run_result run = Run_in_process({source});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "\tUnable to write the assembler file " + asm_file +
                               ": Is a directory\nProgram Name:   shut.bas\nDevice Used:    16F84\nCode Used:      \n"
                               "Variables Used: \nTHERE ARE ERRORS\n");
        EXPECT_EQ(run.err, "Unable to write the result file " + result_file + ": Is a directory\n");
    }
    {
        const std::string source = fixture.Write_source("p.bas", {"START:"});
        const std::string hex_folder = Compile_fixture::Output(source, ".HEX");
        std::filesystem::create_directory(hex_folder);
        Expect_assembler_failure_of_p(Run_in_process({source}), source,
                                      "\tThe assembler's output " + hex_folder +
                                          " cannot be written: a folder of that name stands there. The program was "
                                          "not assembled.");
        EXPECT_TRUE(std::filesystem::is_directory(hex_folder));
    }
    EXPECT_EQ(gpasm.Runs(), 0);
}

// An output the run cannot move beside the source (a folder of its name
// made while gpasm ran) fails the compile: the report and the result file
// name it and why, no HEX file stays, and the folder is left as it is.
TEST(Terminal_front_end, An_output_the_assembler_run_cannot_move_back_fails_the_compile) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0}, Small_cod());
    fixture.Use_library("\tNop\r\n", 10);
    gpasm.Make_folder_in_the_way(".cod");
    const std::string source = fixture.Write_source("p.bas", {"START:"});
    const std::string cod_folder = Compile_fixture::Output(source, ".cod");
    Expect_assembler_failure_of_p(
        Run_in_process({source}), source,
        "\tThe assembler's output " + cod_folder + " cannot be written: Is a directory. The program was not assembled.");
    EXPECT_EQ(gpasm.Runs(), 1);
    EXPECT_FALSE(std::filesystem::exists(Compile_fixture::Output(source, ".HEX")));
    EXPECT_TRUE(std::filesystem::is_directory(cod_folder));
}

TEST(Terminal_front_end, Every_warning_is_printed_and_on_a_terminal_also_in_editor_form) {
    Compile_fixture fixture;
    fixture.Use_library("\tNop\r\n", 10);
    const std::string defs = fixture.sources.write("Defs.inc", "' defs\r\n" + Long_comment + "\r\n");
    const std::string source = fixture.Write_source("prog.bas", {"START:", Long_comment, "INCLUDE \"Defs.inc\""});
    const std::string warning_2 =
        "Warning! Line [2]\tIn file [prog.bas]\t\t*** Line longer than 250 characters. Any characters after 250 "
        "will be ignored! ***";
    const std::string warning_inc =
        "Warning! Line [2]\tIn file [Defs.inc]\t\t*** Line longer than 250 characters. Any characters after 250 "
        "will be ignored! ***";
    {
        Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0});
        Run_result plain = Run_in_process({source, "-q"});
        EXPECT_EQ(plain.status, 0);
        EXPECT_EQ(plain.out.substr(0, plain.out.find("Program Name:")), warning_2 + "\n" + warning_inc + "\n");
        const std::string tne = Read_file(Compile_fixture::Output(source, ".TNE"));
        EXPECT_FALSE(Contains(tne, "warning:")) << "the result file keeps its own form";

        Run_result terminal = Run_in_process({source, "-q"}, true);
        EXPECT_EQ(terminal.out.substr(0, terminal.out.find("Program Name:")),
                  warning_2 + "\n" + warning_inc + "\n" + source +
                      ":2: warning: Line longer than 250 characters. Any characters after 250 will be ignored\n" +
                      defs + ":2: warning: Line longer than 250 characters. Any characters after 250 will be ignored\n");
    }
    {
        // Errors, and assembler errors, in editor form.
        Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0});
        const std::string failing = fixture.Write_source("bad.bas", {"START:", "NEXT"});
        Run_result run = Run_in_process({failing}, true);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.out, failing + ":2: error: Misplaced or Incorrect 'NEXT' command\n")) << run.out;
    }
    {
        Fake_gpasm gpasm({Front_end_error_113 + "\n", Listing_with_size(3), std::nullopt, 1});
        Run_result run = Run_in_process({source}, true);
        EXPECT_TRUE(Contains(run.out, "/src/prog.ASM:12: error: Symbol not previously defined: \"X\"\n")) << run.out;
    }
}

// Every form of line the result file holds, as the terminal prints it in
// editor form. The source is /src/prog.bas; the included file was loaded.
struct Editor_form_case {
    const char* what;
    std::string line;
    std::string printed;
};

const Editor_form_case Editor_form_cases[] = {
    {"an error at a line", "Error at Line [3]\tIn file [prog.bas]\t\t*** Comma missing, or command terminated "
                           "incorrectly! ***",
     "/src/prog.bas:3: error: Comma missing, or command terminated incorrectly"},
    {"an error whose text begins with a blank",
     "Error at Line [3]\tIn file [prog.bas]\t\t***  Variable ' PRNT ' not defined! ***",
     "/src/prog.bas:3: error: Variable ' PRNT ' not defined"},
    {"an error in an included file", "Error at Line [7]\tIn file [Defs.inc]\t\t*** General Syntax Error! ***",
     "/src/lib/Defs.inc:7: error: General Syntax Error"},
    {"an error at the line of an open FOR", "Error at Line [4]\tIn file [prog.bas]\t\t*** FOR without NEXT! ***",
     "/src/prog.bas:4: error: FOR without NEXT"},
    {"the same in an included file", "Error at Line [12]\tIn file [Defs.inc]\t\t*** FOR without NEXT! ***",
     "/src/lib/Defs.inc:12: error: FOR without NEXT"},
    {"a condition error", "Error at Line [6]\tIn file [prog.bas]\t*** 'THEN' directive missing ! ***",
     "/src/prog.bas:6: error: 'THEN' directive missing"},
    {"an unclosed macro", "Error at Line [2]\tIn file [prog.bas]\t\t*** Macro 'M' has no ENDM! ***",
     "/src/prog.bas:2: error: Macro 'M' has no ENDM"},
    {"an error of its own line", "\t*** USB DECRIPTOR FILE has not been specified ***",
     "/src/prog.bas: error: USB DECRIPTOR FILE has not been specified"},
    {"a driver or library failure", "\tThe library needs the register PP1H, which is not declared for this program.",
     "/src/prog.bas: error: The library needs the register PP1H, which is not declared for this program."},
    {"a failure without a tab", "Cannot find FL14SC.INC file. Make sure it's in the INC folder",
     "/src/prog.bas: error: Cannot find FL14SC.INC file. Make sure it's in the INC folder"},
    {"a warning at a line",
     "Warning! Line [2]\tIn file [prog.bas]\t\t*** Line longer than 250 characters. Any characters after 250 "
     "will be ignored! ***",
     "/src/prog.bas:2: warning: Line longer than 250 characters. Any characters after 250 will be ignored"},
    {"a warning of its own line", "\tWarning!\t*** Defaulting to HIDCLASS.ASM for USB CLASS File ***",
     "/src/prog.bas: warning: Defaulting to HIDCLASS.ASM for USB CLASS File"},
    {"a warning of the summary", "\tWarning! Code will overwrite bootloader routine at top of program area.",
     "/src/prog.bas: warning: Code will overwrite bootloader routine at top of program area."},
    {"an assembler error", "Error[113]   /src/prog.ASM 12 : Symbol not previously defined: \"X\"",
     "/src/prog.ASM:12: error: Symbol not previously defined: \"X\""},
    {"an assembler warning", "Warning[202] /src/prog.ASM 9 : Argument out of range.  Least significant bits used.",
     "/src/prog.ASM:9: warning: Argument out of range.  Least significant bits used."},
    {"an assembler message", "Message[302] /src/prog.ASM 5 : Register in operand not in bank 0.",
     "/src/prog.ASM:5: note: Register in operand not in bank 0."},
    {"the assembler report's head", "ASSEMBLER ERRORS", ""},
    {"the summary of a success", "\tPROGRAM COMPILED OK. 10 Words used", ""},
    {"the summary with warnings", "\tPROGRAM COMPILED WITH WARNINGS. 10 Words used", ""},
    {"the warnings state", "\tTHERE ARE WARNINGS!", ""},
    {"an empty line", "", ""},
};

TEST(Terminal_front_end, Every_message_form_of_the_result_file_in_editor_form) {
    Include_table.reset();
    Include_table.Paths = {"/src/prog.bas", "/src/lib/Defs.inc"};
    for (const auto& c : Editor_form_cases)
        EXPECT_EQ(Editor_message_line(c.line, "/src/prog.bas"), c.printed) << c.what;
    Include_table.reset();
}

// FOR without NEXT and an undefined name through a whole compile on a
// terminal: the editor form has the line number and one blank after "error:".
TEST(Terminal_front_end, A_for_without_next_and_an_undefined_name_print_their_lines) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source =
        fixture.Write_source("fornext.bas", {"DIM A AS BYTE", "PRNT A", "A = 1", "FOR A = 1 TO 3", "A = 2"});
    Run_result run = Run_in_process({source}, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.out, "Error at Line [4]\tIn file [fornext.bas]\t\t*** FOR without NEXT! ***\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, source + ":2: error: Variable ' PRNT ' not defined\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, source + ":4: error: FOR without NEXT\n")) << run.out;
    EXPECT_EQ(gpasm.Runs(), 0);
}

TEST(Terminal_front_end, Ctrl_C_cancels_the_compile) {
    Compile_fixture fixture;
    Fake_gpasm gpasm({"", Listing_with_size(10), Small_hex(), 0});
    fixture.Use_library("\tNop\r\n", 10);
    const std::string source = fixture.Write_source("prog.bas", {"START:"});
    Install_cancel_on_interrupt();
    std::raise(SIGINT);
    EXPECT_TRUE(Cancel_request().load());
    Run_result run = Run_in_process({source, "-q"});
    std::signal(SIGINT, SIG_DFL);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "Compilation Cancelled!")) << run.err;
    std::vector<std::string> expected = {"ERROR", "\tCompilation Cancelled!"};
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);
    EXPECT_EQ(gpasm.Runs(), 0);
}

TEST(Terminal_front_end, Message_boxes_become_lines_on_standard_error) {
    std::FILE* err = std::tmpfile();
    Terminal_progress port(false, err);
    port.Message_box("Unable to Find gpasm\r\nMake sure it is installed");
    port.Show_state("COMPILING");
    port.Process_events();
    EXPECT_EQ(Contents(err), "Unable to Find gpasm\nMake sure it is installed\n");
}

TEST(Terminal_front_end, The_status_line_draws_a_gauge_when_asked) {
    std::FILE* err = std::tmpfile();
    Terminal_progress port(true, err);
    port.Show_program_name("prog.bas");
    port.Set_gauge_max(10);
    port.Set_gauge_progress(5);
    port.Show_state("COMPILING");
    port.Finish();
    std::string text = Contents(err);
    EXPECT_TRUE(Contains(text, "prog.bas")) << text;
    EXPECT_TRUE(Contains(text, "[##########----------]  50%  COMPILING")) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "\r\x1b[K") << "the line is cleared at the end";
}

// ---- The built program ----

// Runs a program with QUARLO_BASE unset, as a user runs it.
Run_result Run_installed(const std::string& program, const std::vector<std::string>& arguments,
                         const Temp_folder& folder) {
    const char* base = std::getenv("QUARLO_BASE");
    const std::string saved = base != nullptr ? base : "";
    ::unsetenv("QUARLO_BASE");
    const std::string out_path = folder.file("stdout.txt");
    std::vector<std::string> all = {program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    Process_options options;
    options.output_file = out_path;
    Run_result result;
    result.status = Run_process(all, options);
    result.out = Read_file(out_path);
    if (base != nullptr) ::setenv("QUARLO_BASE", saved.c_str(), 1);
    return result;
}

// True when the process is gone or only waits to be reaped.
bool Process_ended(pid_t pid) {
    const std::string stat = Read_file("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty()) return true;
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && (stat[close + 2] == 'Z' || stat[close + 2] == 'X');
}

// A compiler killed while gpasm runs takes gpasm with it.
// A gpasm that notes its process id and sleeps: a compile started with it
// stays in the assembler until it is stopped.
class Sleeping_gpasm {
public:
    Sleeping_gpasm() {
        tools_.write("gpasm", "#!/bin/sh\necho $$ > '" + pid_file_ + "'\nexec sleep 60\n");
        std::filesystem::permissions(tools_.file("gpasm"), std::filesystem::perms::owner_all);
    }
    // Starts quarlo_cc on the source, its output discarded, and waits until
    // its gpasm runs: the compiler's process id (0 when gpasm never started,
    // `assembler` then 0 too).
    pid_t Start_compile(const std::string& source, pid_t& assembler) {
        std::filesystem::remove(pid_file_);
        const char* path = std::getenv("PATH");
        const std::string saved_path = path != nullptr ? path : "";
        const std::string program = Bin_folder() + "/quarlo_cc";
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(source.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        ::setenv("PATH", (tools_.path() + ":" + saved_path).c_str(), 1);
        pid_t compiler = 0;
        const bool started = posix_spawn(&compiler, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::setenv("PATH", saved_path.c_str(), 1);
        assembler = 0;
        for (int i = 0; started && i < 1000 && assembler == 0; ++i) {
            assembler = static_cast<pid_t>(std::atoi(Read_file(pid_file_).c_str()));
            if (assembler == 0) ::usleep(20000);
        }
        return started ? compiler : 0;
    }

private:
    Temp_folder tools_;
    std::string pid_file_ = tools_.file("gpasm.pid");
};

// Waits until the process has ended (at most 10 seconds); true when it has.
bool Ends(pid_t pid) {
    for (int i = 0; i < 500 && !Process_ended(pid); ++i) ::usleep(20000);
    return Process_ended(pid);
}

TEST(Quarlo_cc_program, A_killed_compiler_leaves_no_assembler_running) {
    Compile_fixture fixture{Generated_inc{}};
    Sleeping_gpasm gpasm;
    const std::string source = fixture.Write_source("prog.bas", {"START:"});
    pid_t assembler = 0;
    const pid_t compiler = gpasm.Start_compile(source, assembler);
    ASSERT_NE(assembler, 0) << "the assembler never started";
    ::kill(compiler, SIGKILL);
    int status = 0;
    ::waitpid(compiler, &status, 0);
    const bool ended = Ends(assembler);
    EXPECT_TRUE(ended) << "gpasm (pid " << assembler << ") runs on after its compiler was killed";
    if (!ended) ::kill(assembler, SIGKILL);
}

// A compile stopped while gpasm runs: SIGTERM and SIGHUP (kill, timeout, a
// closed terminal) are served as Ctrl-C is: gpasm is stopped, its folder
// beside the source goes, and the result file says the compile was
// cancelled. A compile killed outright (SIGKILL) cannot clean up, but the
// earlier compile's result file, which said the program compiled, is gone:
// the result file says the compile did not finish.
TEST(Quarlo_cc_program, A_compile_stopped_during_the_assembler_leaves_no_folder_and_says_so) {
    Compile_fixture fixture{Generated_inc{}};
    Sleeping_gpasm gpasm;
    const struct {
        int signal;
        std::vector<std::string> result;
    } rows[] = {
        {SIGTERM, {"ERROR", "\tCompilation Cancelled!"}},
        {SIGHUP, {"ERROR", "\tCompilation Cancelled!"}},
        {SIGKILL,
         {"ERROR", "\tThe compile of prog.bas did not finish: it is still running, or it was stopped before it wrote "
                   "its result."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.signal);
        Temp_folder folder;
        const std::string source = folder.write("prog.bas", "START:\r\nGOTO START\r\n");
        folder.write("prog.TNE", "16F84,2,0,\r\n\tPROGRAM COMPILED OK. 2 Words used\r\n");
        folder.write("prog.HEX", Small_hex());
        pid_t assembler = 0;
        const pid_t compiler = gpasm.Start_compile(source, assembler);
        ASSERT_NE(assembler, 0) << "the assembler never started";
        ::kill(compiler, row.signal);
        int status = 0;
        ::waitpid(compiler, &status, 0);
        EXPECT_TRUE(Ends(assembler));
        if (row.signal == SIGKILL) {
            // Killed outright, the compile leaves its gpasm folder and its
            // empty lock file (which the next compile takes and removes).
            ::kill(assembler, SIGKILL);
            EXPECT_EQ(Read_file(folder.file(Compile_lock_name)), "");
            for (const auto& name : Folder_entries(folder.path()))
                if (name.rfind(".quarlo-gpasm-", 0) == 0 || name == Compile_lock_name)
                    std::filesystem::remove_all(folder.file(name));
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        }
        EXPECT_EQ(Folder_entries(folder.path()),
                  (std::vector<std::string>{"prog.ASM", "prog.TNC", "prog.TNE", "prog.bas"}));
        EXPECT_EQ(Compile_fixture::Lines_of(folder.file("prog.TNE")), row.result);
    }
}

// Two compiles of one source started together (F9 while a terminal compile
// runs): one at a time, the second waiting and saying so; both succeed and
// leave the outputs of one compile alone. The assembler here is the real
// one, made slower, and notes when a run begins while another one runs.
TEST(Quarlo_cc_program, Two_compiles_of_one_source_at_once_run_one_after_the_other) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture{Generated_inc{}};
    Temp_folder tools;
    const std::string gpasm = Find_on_path("gpasm");
    const std::string running = tools.file("running");
    const std::string overlaps = tools.file("overlaps");
    tools.write("gpasm", "#!/bin/sh\n[ -e '" + running + "' ] && echo overlap >> '" + overlaps + "'\ntouch '" +
                             running + "'\nsleep 0.5\nrm -f '" + running + "'\nexec '" + gpasm + "' \"$@\"\n");
    std::filesystem::permissions(tools.file("gpasm"), std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string saved_path = path != nullptr ? path : "";
    Temp_folder folder;
    const std::string source =
        folder.write("prog.bas", "DEVICE 16F877A\r\nDIM B AS BYTE\r\nSTART:\r\nB = B + 1\r\nGOTO START\r\n");
    const std::string program = Bin_folder() + "/quarlo_cc";
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(source.c_str()), nullptr};
    ::setenv("PATH", (tools.path() + ":" + saved_path).c_str(), 1);
    pid_t compilers[2] = {};
    for (int i = 0; i < 2; ++i) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const std::string err = tools.file("err" + std::to_string(i));
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(posix_spawn(&compilers[i], program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ::setenv("PATH", saved_path.c_str(), 1);
    for (const pid_t compiler : compilers) {
        int status = 0;
        ::waitpid(compiler, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(Read_file(overlaps), "");
    // The one that waited names the other.
    const std::string said[2] = {Read_file(tools.file("err0")), Read_file(tools.file("err1"))};
    const auto waited = [&](pid_t holder) {
        return "Another compile (process " + std::to_string(holder) + ") is running in " + folder.path() +
               "/: this compile waits for it to end.\n";
    };
    EXPECT_TRUE((said[0] == waited(compilers[1]) && said[1].empty()) ||
                (said[0].empty() && said[1] == waited(compilers[0])))
        << said[0] << said[1];
    EXPECT_EQ(Compile_fixture::Lines_of(folder.file("prog.TNE")).at(1), "\tPROGRAM COMPILED OK. 7 Words used");
    EXPECT_TRUE(Hex_file_is_whole(folder.file("prog.HEX")));
    EXPECT_EQ(Folder_entries(folder.path()), (std::vector<std::string>{"prog.ASM", "prog.ERR", "prog.HEX", "prog.LST",
                                                                       "prog.TNC", "prog.TNE", "prog.bas", "prog.cod"}));
}

// The compile lock is one only the user's own compiles can take: a lock on
// the folder itself (which anyone who may read the folder can take), or
// what stands at the lock file's name and is not a file only the user may
// open (a file others may open, another user's file, a link, a FIFO), holds
// no compile up; the compile goes on, and what stands there is left as it
// is.
TEST(Quarlo_cc_program, Only_the_users_own_compiles_hold_a_compile_up) {
    if (!Require_chip_tools()) return;
    Compile_fixture fixture{Generated_inc{}};
    const std::string program = Bin_folder() + "/quarlo_cc";
    enum class Plant { Folder_locked, Open_file_locked, Other_users_file_locked, Link, Fifo };
    const struct {
        const char* name;
        Plant plant;
    } rows[] = {
        {"a lock on the folder itself", Plant::Folder_locked},
        {"a locked lock file others may open", Plant::Open_file_locked},
        {"another user's locked lock file", Plant::Other_users_file_locked},
        {"a link at the lock file's name", Plant::Link},
        {"a FIFO at the lock file's name", Plant::Fifo},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.plant == Plant::Other_users_file_locked && ::geteuid() != 0) {
            std::fprintf(stderr, "[   NOTE   ] not run without root: %s\n", row.name);
            continue;
        }
        Temp_folder folder;
        const std::string source = folder.write("prog.bas", "DEVICE 16F628A\r\nSTART:\r\nGOTO START\r\n");
        const std::string lock = folder.file(Compile_lock_name);
        const std::string mine = folder.write("mine.txt", "mine\n");
        int held = -1;
        switch (row.plant) {
        case Plant::Folder_locked:
            held = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            break;
        case Plant::Open_file_locked:
        case Plant::Other_users_file_locked:
            held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_EQ(::fchmod(held, row.plant == Plant::Open_file_locked ? 0644 : 0600), 0);
            if (row.plant == Plant::Other_users_file_locked) {
                ASSERT_EQ(::fchown(held, 65534, 65534), 0);
            }
            break;
        case Plant::Link: ASSERT_EQ(::symlink(mine.c_str(), lock.c_str()), 0); break;
        case Plant::Fifo: ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); break;
        }
        if (held >= 0) {
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
        }
        struct stat before {};
        const bool planted = ::lstat(lock.c_str(), &before) == 0;
        // Standard error with standard output; a compile that waits is
        // stopped at the time limit and fails the row.
        Process_options options;
        options.output_file = folder.file("said.txt");
        options.time_limit_seconds = 30;
        const int status = Run_process({"/bin/sh", "-c", "exec \"$0\" \"$1\" -q 2>&1", program, source}, options);
        if (held >= 0) ::close(held);
        EXPECT_EQ(status, 0) << Read_file(folder.file("said.txt"));
        EXPECT_EQ(Read_file(folder.file("said.txt")), "");
        EXPECT_TRUE(Hex_file_is_whole(folder.file("prog.HEX")));
        struct stat after {};
        EXPECT_EQ(::lstat(lock.c_str(), &after) == 0, planted);
        if (planted) {
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_uid, before.st_uid);
        }
        EXPECT_EQ(Read_file(mine), "mine\n");
    }
}

// "cmake --install" gives programs that find INC at <prefix>/share/quarlo/INC
// wherever the prefix is; without it the compile says the INC folder is
// missing instead of calling the device unknown.
TEST(Quarlo_cc_program, An_installed_compiler_finds_its_INC_folder) {
    if (!Require_chip_tools()) return;
    if (Find_on_path("cmake").empty()) GTEST_SKIP() << "cmake missing";
    Temp_folder prefix;
    Temp_folder work;
    Process_options quiet;
    quiet.discard_output = true;
    ASSERT_EQ(Run_process({"cmake", "--install", Bin_folder() + "/..", "--prefix", prefix.path()}, quiet), 0);
    const std::string program = prefix.path() + "/bin/quarlo_cc";
    ASSERT_TRUE(std::filesystem::exists(program));
    ASSERT_TRUE(std::filesystem::exists(prefix.path() + "/share/quarlo/INC/P16F628A.INF"));
    if (std::filesystem::exists(Bin_folder() + "/quarlo_ide")) {
        EXPECT_TRUE(std::filesystem::exists(prefix.path() + "/bin/quarlo_ide"));
    }
    const std::string source = work.write("prog.bas", "DEVICE 16F628A\r\nSTART:\r\nGOTO START\r\n");
    Run_result run = Run_installed(program, {source}, work);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Contains(run.out, "COMPILE SUCCESSFUL")) << run.out;
    EXPECT_TRUE(std::filesystem::exists(work.file("prog.HEX")));

    std::filesystem::remove_all(prefix.path() + "/share/quarlo/INC");
    Run_result missing = Run_installed(program, {source}, work);
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(Contains(missing.out, "\tThe compiler's INC folder ")) << missing.out;
    EXPECT_TRUE(Contains(missing.out, " is missing, so no device file can be read.")) << missing.out;
    EXPECT_FALSE(Contains(missing.out, "not recognised")) << missing.out;
}

TEST(Quarlo_cc_program, Exit_status_and_output) {
    Compile_fixture fixture;  // QUARLO_BASE for the child: a base with the 16F84 file
    const std::string source = fixture.Write_source("prog.bas", {"START:", "NEXT"});

    Run_result help = Run_program({"--help"}, fixture.sources);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Contains(help.out, "Usage: quarlo_cc")) << help.out;

    EXPECT_TRUE(Contains(help.out, "Exit status:\n  0  the program compiled")) << help.out;
    EXPECT_TRUE(Contains(help.out, "\n  1  the program was refused")) << help.out;
    EXPECT_TRUE(Contains(help.out, "\n  2  a usage mistake: an unknown option, no source or two sources")) << help.out;

    // A usage mistake: status 2, the usage on standard error, nothing compiled.
    struct Usage_mistake {
        std::vector<std::string> arguments;
        const char* err_part;
    };
    const Usage_mistake mistakes[] = {
        {{}, "NO BASIC FILE LOADED"},
        {{"-x", source}, "unknown option '-x'"},
        {{source, "--fast"}, "unknown option '--fast'"},
        {{source, source}, "only one source file can be compiled"},
        {{source, "other.bas"}, "only one source file can be compiled"},
    };
    for (const Usage_mistake& mistake : mistakes) {
        std::string shown;
        for (const auto& a : mistake.arguments) shown += a + " ";
        const Run_result run = Run_program(mistake.arguments, fixture.sources);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_TRUE(Contains(run.err, mistake.err_part)) << shown << ": " << run.err;
        EXPECT_TRUE(Contains(run.err, "Usage: quarlo_cc")) << shown << ": " << run.err;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_FALSE(File_exists(Compile_fixture::Output(source, ".TNE"))) << shown << ": nothing compiled";
    }

    Run_result failed = Run_program({source}, fixture.sources);
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(Contains(failed.out, Misplaced)) << failed.out;
    EXPECT_TRUE(Contains(failed.out, "\nTHERE ARE ERRORS\n")) << failed.out;
    EXPECT_EQ(failed.err, "") << "no status line when standard error is no terminal";
    std::vector<std::string> expected = {"ERROR", Misplaced};
    EXPECT_EQ(Compile_fixture::Lines_of(Compile_fixture::Output(source, ".TNE")), expected);

    Run_result quiet = Run_program({"-m", source}, fixture.sources);
    EXPECT_EQ(quiet.status, 1);
    EXPECT_FALSE(Contains(quiet.out, Misplaced)) << quiet.out;
    EXPECT_TRUE(Contains(quiet.out, "THERE ARE ERRORS")) << quiet.out;
}

// A program the compiler takes, with no gpasm on PATH: status 1 and the
// assembler's own message on standard error.
TEST(Quarlo_cc_program, A_missing_assembler_exits_1_saying_so_on_standard_error) {
    Compile_fixture fixture(Generated_inc{});  // the built INC folder: the library is written
    const std::string source = fixture.Write_source("prog.bas", {"DEVICE 16F877A", "START:", "GOTO START"});
    Temp_folder empty_path;
    const char* path = std::getenv("PATH");
    const std::string kept = path != nullptr ? path : "";
    ::setenv("PATH", empty_path.path().c_str(), 1);
    const Run_result run = Run_program({source}, fixture.sources);
    ::setenv("PATH", kept.c_str(), 1);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_TRUE(Contains(run.err, "Unable to Find gpasm\nMake sure gputils is installed and gpasm is on the PATH\n"))
        << "out:\n" << run.out << "err:\n" << run.err;
}

}  // namespace
}  // namespace quarlo::test
