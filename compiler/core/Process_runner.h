// Starting another program: always with an argument vector, never through a
// shell, so no file name can change what is run.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace quarlo {

struct Process_options {
    std::string working_folder;        // "" keeps the current folder
    bool discard_output = false;       // standard output and error to /dev/null
    std::string output_file;           // when set, standard output goes to this file
    const std::atomic<bool>* cancel = nullptr;  // when it becomes true the child is killed
};

// Runs the program (looked up on PATH when it has no "/") and waits for it.
// Returns its exit status, 128 + signal when it was killed, or -1 when it
// could not be started.
int Run_process(const std::vector<std::string>& arguments, const Process_options& options = {});

// Looks a program up on PATH; "" when not found.
std::string Find_on_path(const std::string& program);

}  // namespace quarlo
