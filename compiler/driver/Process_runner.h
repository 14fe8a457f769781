// Starting another program: always with an argument vector, never through a
// shell, so no file name can change what is run.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace quarlo {

// Standard input is always /dev/null.
struct Process_options {
    std::string working_folder;        // "" keeps the current folder
    bool discard_output = false;       // standard output and error to /dev/null
    std::string output_file;           // when set, standard output goes to this file
    // When it becomes true the child (with what it started) gets SIGTERM, and
    // SIGKILL a second later if it is still running.
    const std::atomic<bool>* cancel = nullptr;
    // When more than 0: after this many seconds the child is stopped the
    // same way and Run_process returns Process_timed_out.
    int time_limit_seconds = 0;
};

// Run_process's result for a child stopped at its time limit.
inline constexpr int Process_timed_out = -2;

// Runs the program (looked up on PATH when it has no "/"; a relative path is
// taken from the current folder, not the working folder) and waits for it.
// The child gets SIGKILL when the thread that started it ends, so it never
// outlives a compiler that is killed.
// Every argument reaches the program as it stands. Returns its exit status,
// 128 + signal when it was killed, or -1 when it could not be started
// (missing program, missing working folder, output file not writable).
int Run_process(const std::vector<std::string>& arguments, const Process_options& options = {});

// Looks a program up on PATH; "" when not found.
std::string Find_on_path(const std::string& program);

}  // namespace quarlo
