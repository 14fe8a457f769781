// The compile fuzz target: libFuzzer hands in a source buffer, which is
// compiled twice in a row in this process; the run stops (abort, so libFuzzer
// keeps the input) on any fault Compile_fault (Fuzz_compile.h) reports.
// Memory errors, undefined behaviour and leaks are reported by the
// sanitizers the target is built with.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Fuzz_compile.h"

namespace {

std::string Work_folder;

void Remove_work_folder() {
    std::error_code ec;
    std::filesystem::remove_all(Work_folder, ec);
}

[[noreturn]] void Stop(const std::string& what) {
    std::fprintf(stderr, "==quarlo fuzz== %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The device files of this build, unless the caller named others.
    ::setenv("QUARLO_BASE", QUARLO_FUZZ_BIN_DIR, 0);
    std::string folder = (std::filesystem::temp_directory_path() / "quarlo_fuzz_XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) Stop("cannot create a work folder");
    Work_folder = folder;
    std::atexit(Remove_work_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string fault = quarlo::test::Compile_fault(data, size, Work_folder);
    if (!fault.empty()) Stop(fault);
    return 0;
}
