/*
 * Finds a program, runs it and returns how it ended. Run_process resolves the first argument
 * through Find_on_path, prepares the child's streams, folder and process group, spawns it and then
 * waits; with a cancel flag the wait polls, otherwise it blocks. A program that is not found and a
 * failed spawn both give -1.
 */
#include "core/Process_runner.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "core/File_paths.h"

extern char** environ;

namespace quarlo {

std::string Find_on_path(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string p = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The <= lets a trailing colon count as an empty last entry: for "/bin:" start becomes 5,
    // equal to the size, and the current folder is tried too.
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string dir = p.substr(start, end - start);
        std::string candidate = Join_path(dir.empty() ? "." : dir, program);
        if (::access(candidate.c_str(), X_OK) == 0 && File_exists(candidate)) return candidate;
        start = end + 1;
    }
    return "";
}

int Run_process(const std::vector<std::string>& arguments, const Process_options& options) {
    if (arguments.empty()) return -1;
    std::string program = Find_on_path(arguments[0]);
    if (program.empty()) return -1;
    // The child changes to the working folder before it starts the program:
    // a relative program path must name what was found here.
    if (program.front() != '/') {
        std::error_code ec;
        program = std::filesystem::absolute(program, ec).string();
        if (ec) return -1;
    }

    std::vector<char*> argv;
    // The pointers refer to the strings in arguments, which must stay unchanged until the spawn.
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!options.output_file.empty())
        posix_spawn_file_actions_addopen(&actions, 1, options.output_file.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    else if (options.discard_output)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // With output_file set as well, standard output still goes to the file and only standard error
    // is dropped.
    if (options.discard_output) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // File actions run in the order they were added, so a relative output_file is opened in the
    // caller's folder, before this change of folder.
    if (!options.working_folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.working_folder.c_str());

    // A cancellable child gets its own process group, so that a cancel also
    // ends whatever the child started (a script's own children).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    const bool cancellable = options.cancel != nullptr;
    if (cancellable) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 makes the child the leader of a new group whose id is its pid, which is why the
        // signals below go to -pid.
        posix_spawnattr_setpgroup(&attributes, 0);
    }

    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) return -1;

    // On a cancel: SIGTERM to the child's group, SIGKILL when it is still
    // running a second later.
    constexpr int Polls_before_kill = 50;  // 50 x 20 ms
    // -1 means no cancel seen yet; from 0 on it counts the polls since SIGTERM, so SIGKILL is sent
    // once, when it reaches 50.
    int polls_since_cancel = -1;
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 at once while the child runs, which gives the loop its chance to read
        // the cancel flag.
        pid_t done = ::waitpid(pid, &status, cancellable ? WNOHANG : 0);
        if (done == pid) break;
        if (done < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (done == 0) {
            if (polls_since_cancel < 0 && options.cancel->load()) {
                ::kill(-pid, SIGTERM);
                polls_since_cancel = 0;
            } else if (polls_since_cancel >= 0 && ++polls_since_cancel == Polls_before_kill) {
                ::kill(-pid, SIGKILL);
            }
            // Without this pause the polling loop would keep a processor busy until the child
            // ends.
            struct timespec pause = {0, 20 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by SIGKILL (9) gives 137, one ended by SIGTERM (15) gives 143.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace quarlo
