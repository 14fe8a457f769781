#include "driver/Process_runner.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <signal.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "source/File_paths.h"

extern char** environ;

namespace quarlo {

namespace {

long long Monotonic_ms() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

std::string Find_on_path(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string p = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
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
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Everything the child needs is prepared before the child exists: between
    // its start and exec it only makes system calls. The child is started
    // with vfork: it borrows this process's memory until exec instead of
    // copying its page tables, which for a large process (a compiler built
    // with the address sanitizer, a test program) costs more than the
    // program it starts. Signals stay blocked until the child has reset
    // every handler, so no handler of this process runs in the child.
    const bool cancellable = options.cancel != nullptr || options.time_limit_seconds > 0;
    const char* output_file = options.output_file.empty() ? nullptr : options.output_file.c_str();
    const char* working_folder = options.working_folder.empty() ? nullptr : options.working_folder.c_str();
    const bool discard = options.discard_output;
    const pid_t parent = ::getpid();
    // A failure before the program runs is written to this pipe, which the
    // program's start closes: an empty read means it started.
    int start_pipe[2];
    if (::pipe2(start_pipe, O_CLOEXEC) != 0) return -1;

    sigset_t all_signals, old_mask;
    ::sigfillset(&all_signals);
    ::pthread_sigmask(SIG_SETMASK, &all_signals, &old_mask);
    const pid_t pid = ::vfork();
    if (pid < 0) {
        ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
        ::close(start_pipe[0]);
        ::close(start_pipe[1]);
        return -1;
    }
    if (pid == 0) {
        auto fail = [&start_pipe] {
            const int error = errno;
            [[maybe_unused]] auto written = ::write(start_pipe[1], &error, sizeof error);
            ::_exit(127);
        };
        // Handlers of the parent must not run here: back to the defaults
        // (ignored signals stay ignored, as exec keeps them).
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction action {};
            if (::sigaction(signal, nullptr, &action) != 0) continue;
            if (action.sa_handler != SIG_IGN && action.sa_handler != SIG_DFL) {
                action.sa_handler = SIG_DFL;
                action.sa_flags = 0;
                ::sigaction(signal, &action, nullptr);
            }
        }
        // The child never outlives the program that started it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        // A cancellable child gets its own process group, so that a cancel
        // also ends whatever the child started (a script's own children).
        if (cancellable) ::setpgid(0, 0);
        auto redirect = [&fail](int fd, const char* path, int flags) {
            const int opened = ::open(path, flags, 0644);
            if (opened < 0) fail();
            if (opened != fd) {
                ::dup2(opened, fd);
                ::close(opened);
            }
        };
        redirect(0, "/dev/null", O_RDONLY);
        if (output_file != nullptr) redirect(1, output_file, O_WRONLY | O_CREAT | O_TRUNC);
        else if (discard) redirect(1, "/dev/null", O_WRONLY);
        if (discard) redirect(2, "/dev/null", O_WRONLY);
        if (working_folder != nullptr && ::chdir(working_folder) != 0) fail();
        ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
        ::execve(program.c_str(), argv.data(), environ);
        fail();
    }
    ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    // The parent sets the group too, so that a signal sent at once reaches it.
    if (cancellable) ::setpgid(pid, pid);
    ::close(start_pipe[1]);
    int start_error = 0;
    ssize_t got = 0;
    do {
        got = ::read(start_pipe[0], &start_error, sizeof start_error);
    } while (got < 0 && errno == EINTR);
    ::close(start_pipe[0]);
    if (got > 0) {
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
        return -1;
    }

    // On a cancel or when the time limit passes: SIGTERM to the child's
    // group, SIGKILL when it is still running a second later. The wait blocks
    // on a descriptor of the child, so its end is seen at once; the cancel
    // flag and the clock are looked at every tick meanwhile.
    constexpr int Tick_ms = 20;
    constexpr long long Kill_after_ms = 1000;
    const int child = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    const long long start_ms = Monotonic_ms();
    const long long limit_ms =
        options.time_limit_seconds > 0 ? static_cast<long long>(options.time_limit_seconds) * 1000 : -1;
    long long stop_ms = -1;  // when SIGTERM was sent
    bool killed = false;
    bool timed_out = false;
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, cancellable ? WNOHANG : 0);
        if (done == pid) break;
        if (done < 0) {
            if (errno == EINTR) continue;
            if (child >= 0) ::close(child);
            return -1;
        }
        if (done == 0) {
            const long long now = Monotonic_ms();
            if (stop_ms < 0) {
                const bool cancel = options.cancel != nullptr && options.cancel->load();
                timed_out = limit_ms >= 0 && now - start_ms >= limit_ms;
                if (cancel || timed_out) {
                    ::kill(-pid, SIGTERM);
                    stop_ms = now;
                }
            } else if (!killed && now - stop_ms >= Kill_after_ms) {
                ::kill(-pid, SIGKILL);
                killed = true;
            }
            if (child >= 0) {
                struct pollfd end = {child, POLLIN, 0};
                ::poll(&end, 1, Tick_ms);
            } else {
                struct timespec pause = {0, Tick_ms * 1000 * 1000};
                ::nanosleep(&pause, nullptr);
            }
        }
    }
    if (child >= 0) ::close(child);
    if (timed_out) return Process_timed_out;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace quarlo
