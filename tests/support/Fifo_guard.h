// Keeps a FIFO from blocking a test for ever. A test that puts a FIFO where
// a file is read or written (the fault it guards against: a program that
// opens the name and waits for the other end, instead of refusing or
// replacing it) holds a guard over the FIFO while the code runs. After the
// time limit, while the guard lasts and the name is still a FIFO, the guard
// opens the other end: a writer that waits is let go and what it writes is
// read and dropped; a reader that waits gets the end of the file. Stop()
// ends the guard and tells whether it had to, and the test fails saying so:
//
//     Fifo_guard guard(path, std::chrono::seconds(20));
//     ... the code that must not open the FIFO ...
//     EXPECT_FALSE(guard.Stop()) << Fifo_guard::Waited(path);
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace quarlo::test {

class Fifo_guard {
public:
    Fifo_guard(std::string path, std::chrono::seconds limit);
    ~Fifo_guard();
    Fifo_guard(const Fifo_guard&) = delete;
    Fifo_guard& operator=(const Fifo_guard&) = delete;

    // Ends the guard (and closes what it opened); true when the time limit
    // passed with the FIFO still there, so that the guard let a waiting
    // process go.
    bool Stop();

    // The failure's words: "<path>: the code waited on the FIFO until ...".
    static std::string Waited(const std::string& path);

private:
    void Watch(std::chrono::seconds limit);

    std::string path_;
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::atomic<bool> released_ = false;
    std::thread thread_;
};

}  // namespace quarlo::test
