// The compile fuzz target: libFuzzer hands in a source buffer, which is
// compiled twice in a row in this process; the run stops (abort, so libFuzzer
// keeps the input) on any fault Compile_fault (Fuzz_compile.h) reports.
// Memory errors, undefined behaviour and leaks are reported by the
// sanitizers the target is built with.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/Fuzz_compile.h"
#include "support/Test_support.h"

namespace {

// Created on first use (after libFuzzer has started), removed at exit.
const quarlo::test::Temp_folder& Work_folder() {
    static const quarlo::test::Temp_folder folder;
    return folder;
}

[[noreturn]] void Stop(const std::string& what) {
    std::fprintf(stderr, "==quarlo fuzz== %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The device files of this build, unless the caller named others.
    ::setenv("QUARLO_BASE", quarlo::test::Bin_folder().c_str(), 0);
    Work_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string fault = quarlo::test::Compile_fault(data, size, Work_folder().path());
    if (!fault.empty()) Stop(fault);
    return 0;
}
