#include "support/Fifo_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarlo::test {

Fifo_guard::Fifo_guard(std::string path, std::chrono::seconds limit) : path_(std::move(path)) {
    thread_ = std::thread([this, limit] { Watch(limit); });
}

Fifo_guard::~Fifo_guard() { Stop(); }

void Fifo_guard::Watch(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    if (done_cv_.wait_for(lock, limit, [this] { return done_; })) return;
    int reading = -1;  // the read end the guard keeps, so that a writer never blocks nor meets a closed pipe
    while (!done_) {
        struct stat st {};
        if (::stat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
            released_ = true;
            // A reader that waits (or reads) is the only other end a
            // writing open without waiting finds: closed again at once, it
            // gives that reader the end of the file.
            if (const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
            if (reading < 0) reading = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        }
        if (reading >= 0) {
            char buffer[4096];
            while (::read(reading, buffer, sizeof buffer) > 0) {
            }
        }
        done_cv_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
    }
    if (reading >= 0) ::close(reading);
}

bool Fifo_guard::Stop() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    done_cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    return released_;
}

std::string Fifo_guard::Waited(const std::string& path) {
    return path + ": the code under test opened the FIFO and waited for its other end until the test's time "
                  "limit let it go (it must refuse the name, or replace it, without opening it)";
}

}  // namespace quarlo::test
