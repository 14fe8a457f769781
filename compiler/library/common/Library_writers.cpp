/*
 * Passes the driver's call on to the 14-bit writer and builds the banner on first use, after which
 * callers share the same list.
 */
#include "library/common/Library_writers.h"

#include <string>
#include <vector>

#include "source/Compile_state.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

namespace {

std::string Banner_line(const std::string& text) {
    std::string line = ";*" + text;
    // Padding stops at 55 so that the closing star makes 56 characters, the width of the borders.
    // Longer text is not cut.
    if (line.size() < 55) line.append(55 - line.size(), ' ');
    return line + "*";
}

}  // namespace

const std::vector<std::string>& Banner_lines() {
    static const std::vector<std::string> lines = {
        ";" + std::string(55, '*'),
        Banner_line("               Code Produced by the"),
        Banner_line("               QUARLO+ Compiler. Ver 2.0"),
        Banner_line("               BASIC for PICmicro devices"),
        Banner_line("               Written by the QUARLO developers"),
        ";" + std::string(55, '*'),
    };
    return lines;
}


int32_t Write_library_14() { return static_cast<int32_t>(Write_library_file_14()); }


}  // namespace quarlo
