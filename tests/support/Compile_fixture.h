// A compile in the test process: a base folder whose INC holds hand-written
// device files (QUARLO_BASE points at it while the fixture lives), a folder
// for the sources, a replaceable library writer, and the compile itself with
// a recording progress display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/Progress_display.h"
#include "support/Test_support.h"

namespace quarlo::test {

// The values of a 12- or 14-bit device file that the driver reads.
struct Test_device {
    std::string name = "16F84";
    int core = 14;
    int variable_ram = 68;     // RAM bytes for variables
    int program_words = 1024;  // AVAILABLE_RAM
    int flash_capable = 0;
    int usb = 0;               // 1: an on-board USB module
};

// The text of a device file for a test device (12/14-bit header layout).
std::string Device_file_text(const Test_device& device);

// Selects the device files the build generated (build/bin/INC) instead of
// hand-written ones.
struct Generated_inc {};

class Compile_fixture {
public:
    explicit Compile_fixture(const std::vector<Test_device>& devices = {Test_device{}});
    explicit Compile_fixture(Generated_inc);
    ~Compile_fixture();
    Compile_fixture(const Compile_fixture&) = delete;
    Compile_fixture& operator=(const Compile_fixture&) = delete;

    // Writes a source file (lines joined with CR LF) and returns its path.
    std::string Write_source(const std::string& name, const std::vector<std::string>& lines);
    // From now on the library writer writes `text` as <source>.TNC and
    // returns `words`.
    void Use_library(const std::string& text, int32_t words);
    // From now on no assembler runs: the compile ends as after a clean
    // assembly of a small program (Assembler_stand_in), for a test that reads
    // only what the compiler itself wrote and left in its tables.
    void Use_assembler_stand_in();
    // Compiles the source as the program does: Compile_program, then
    // Show_report after a failure. Returns Compile_program's result. A
    // compile that took more than one run of pass 3 fails the test (see
    // Pass_3_reruns_fault): the tests whose programs mean to run it again
    // call Compile_program themselves and say so by name (Pass_agreement).
    bool Compile(const std::string& source);

    // <source> with another extension.
    static std::string Output(const std::string& source, const std::string& extension);
    // The lines of a file (CR LF or LF), empty when it does not exist.
    static std::vector<std::string> Lines_of(const std::string& path);
    // Lines for a failure message: each "  [line]" on a line of its own.
    static std::string Joined(const std::vector<std::string>& lines);

    Temp_folder base;
    Temp_folder sources;
    Recording_progress port;

private:
    std::string old_base_;
    bool had_base_ = false;
};

}  // namespace quarlo::test
