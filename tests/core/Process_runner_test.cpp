// Starting programs: arguments travel as they stand (no shell ever reads
// them), the exit status comes back, a missing program gives -1, the working
// folder is honoured, and a cancel ends the child.
#include "driver/Process_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/Test_support.h"

namespace quarlo {
namespace {

using test::Read_file;
using test::Temp_folder;

// Runs printf with the fixed format "[%s]" and each text as its one argument, so the brackets show
// exactly where the argument begins and ends. An empty argument has to come back as "[]", and one
// with blanks as a single bracketed piece.
TEST(Process_runner_test, EveryArgumentArrivesAsOneArgumentAndIsNeverInterpreted) {
    Temp_folder folder;
    struct Case {
        const char* what;
        std::string argument;
    };
    // Two kinds of evidence are used. The texts that hold a touch or a redirection would leave a
    // file in the folder, while the glob and the variable would come back expanded instead of as
    // typed.
    const Case cases[] = {
        {"blanks", "my program.bas"},
        {"command substitution", "$(touch " + folder.file("DOLLAR") + ")"},
        {"back quotes", "`touch " + folder.file("BACKQUOTE") + "`"},
        {"a command separator", "x; touch " + folder.file("SEMICOLON")},
        {"a redirection", "> " + folder.file("REDIRECTED")},
        {"a pipe", "| touch " + folder.file("PIPE")},
        {"a glob", "*"},
        {"quotes", "it's \"quoted\""},
        {"a variable", "$HOME"},
        {"an empty argument", ""},
        {"a leading dash", "-n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same output file serves every case, so a run has to replace the text of the run
        // before it, and the folder listing after the loop can expect a single name.
        const std::string out = folder.file("out.txt");
        Process_options options;
        options.output_file = out;
        // The child works in the folder that holds out.txt, so an expanded "*" would print
        // "[out.txt]" and not "[*]".
        options.working_folder = folder.path();
        ASSERT_EQ(Run_process({"printf", "[%s]", c.argument}, options), 0);
        EXPECT_EQ(Read_file(out), "[" + c.argument + "]");
    }
    // The names are compared as a whole list. The order a directory iterator gives is unspecified,
    // which does no harm while exactly one name is expected.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"out.txt"}) << "an argument was run by a shell";
}

TEST(Process_runner_test, TheExitStatusComesBack) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int status;
    };
    // A child ended by a signal reports 128 plus the signal number: $$ is the shell's own process
    // id, so it kills itself and gives 128 + 9 = 137. In the last row read fails at end of file,
    // which skips exit 4 and runs exit 5.
    const Case cases[] = {
        {"success", {"true"}, 0},
        {"failure", {"false"}, 1},
        {"a chosen status", {"sh", "-c", "exit 3"}, 3},
        {"the highest status", {"sh", "-c", "exit 255"}, 255},
        {"killed by a signal", {"sh", "-c", "kill -KILL $$"}, 128 + 9},
        {"standard input is empty, not the terminal", {"sh", "-c", "read line && exit 4 || exit 5"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Process_options options;
        options.discard_output = true;
        EXPECT_EQ(Run_process(c.arguments, options), c.status);
    }
}

TEST(Process_runner_test, AProgramThatCannotStartGivesMinusOne) {
    Temp_folder folder;
    // The script's text is valid, so the lack of an execute bit is what has to make it fail.
    const std::string not_executable = folder.write("plain.sh", "#!/bin/sh\nexit 0\n");
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        // The last two rows fill this by position, the working folder first and the output file
        // third, so moving the fields of Process_options would change what those rows test.
        Process_options options;
    };
    const Case cases[] = {
        {"no arguments", {}, {}},
        {"a name not on PATH", {"quarlo-no-such-program"}, {}},
        {"a missing path", {folder.file("missing")}, {}},
        {"a file that is not executable", {not_executable}, {}},
        {"a folder", {folder.path()}, {}},
        {"a missing working folder", {"true"}, {folder.file("no/such/folder"), false, "", nullptr}},
        {"an output file that cannot be written", {"true"}, {"", false, folder.file("no/such/out.txt"), nullptr}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // -1 lies outside the exit statuses 0 to 255, so a failed start cannot be mistaken for a
        // program that ran and failed.
        EXPECT_EQ(Run_process(c.arguments, c.options), -1);
    }
    EXPECT_EQ(Find_on_path("quarlo-no-such-program"), "");
    EXPECT_NE(Find_on_path("sh"), "");
}

TEST(Process_runner_test, TheChildRunsInTheWorkingFolder) {
    Temp_folder folder;
    const std::string work = folder.file("work dir");
    std::filesystem::create_directory(work);
    Process_options options;
    options.working_folder = work;
    options.output_file = folder.file("pwd.txt");
    ASSERT_EQ(Run_process({"pwd", "-P"}, options), 0);
    // pwd -P prints the path with symbolic links resolved, so the expected path is made canonical
    // too; the temporary folder may itself lie behind a link.
    EXPECT_EQ(Read_file(options.output_file), std::filesystem::canonical(work).string() + "\n");
}

// The script lies in the current folder and the working folder is empty. If "./tool.sh" were
// looked up after the change to the working folder, it would not be found.
TEST(Process_runner_test, ARelativeProgramPathIsTakenFromTheCurrentFolder) {
    Temp_folder folder;
    const std::string script = folder.write("tool.sh", "#!/bin/sh\necho ran\n");
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    const std::string work = folder.file("work");
    std::filesystem::create_directory(work);
    // The current folder belongs to the whole test process, so it is saved here and put back
    // before anything is checked.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    Process_options options;
    options.working_folder = work;
    options.output_file = folder.file("out.txt");
    // The status is kept and compared after the folder is restored, so a failure cannot leave
    // later tests in a temporary folder.
    const int status = Run_process({"./tool.sh"}, options);
    std::filesystem::current_path(previous);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read_file(options.output_file), "ran\n");
}

// The flag is already set when the run begins, and the expected 128 + 15 = 143 is death by
// SIGTERM. A missed cancel would show as a 30 second wait and status 0.
TEST(Process_runner_test, ACancelBeforeTheStartEndsTheChild) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"a program", {"sleep", "30"}},
        {"a script", {"sh", "-c", "sleep 30; exit 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> cancel{true};
        Process_options options;
        options.cancel = &cancel;
        EXPECT_EQ(Run_process(c.arguments, options), 128 + 15);
    }
}

TEST(Process_runner_test, ACancelKillsAChildThatIgnoresSigterm) {
    Temp_folder folder;
    const std::string ready = folder.file("READY");
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    // Sets the cancel flag once the child has said it ignores SIGTERM.
    std::thread canceller([&] {
        // Watching finished as well lets the thread leave when the child ends without creating
        // READY; otherwise the join below would wait forever.
        while (!finished.load() && !std::filesystem::exists(ready))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        cancel = true;
    });
    Process_options options;
    options.cancel = &cancel;
    // The trap comes before the touch, so READY appears only once SIGTERM is ignored. The path is
    // passed as $0, which keeps it out of the script text and free of quoting. The result, 128 +
    // 9, shows that SIGKILL was what ended the child.
    const int status = Run_process({"sh", "-c", "trap '' TERM; touch \"$0\"; sleep 30; exit 0", ready}, options);
    finished = true;
    canceller.join();
    EXPECT_EQ(status, 128 + 9);
}

// The child ignores SIGTERM, so stopping it takes more than a polite request, and the result must
// be Process_timed_out, not the 128 + 9 of a cancelled child.
TEST(Process_runner_test, AChildPastItsTimeLimitIsStopped) {
    Process_options options;
    options.time_limit_seconds = 1;
    EXPECT_EQ(Run_process({"sh", "-c", "trap '' TERM; sleep 30; exit 0"}, options), Process_timed_out);
    EXPECT_EQ(Run_process({"sh", "-c", "exit 3"}, options), 3) << "a child within its limit finishes";
}

TEST(Process_runner_test, ACancelFlagThatStaysClearLetsTheChildFinish) {
    std::atomic<bool> cancel{false};
    Process_options options;
    // A flag that is present but false must leave the status alone: 7 comes back as it is.
    options.cancel = &cancel;
    EXPECT_EQ(Run_process({"sh", "-c", "exit 7"}, options), 7);
}

}  // namespace
}  // namespace quarlo
