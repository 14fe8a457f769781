// The runtime library writers as the compile driver calls them: write
// <source>.TNC for the device's core and return its size in words.
//
// Write_library_14 writes the 14-bit library (Library_writer_14.h),
// Write_library_12 the 12-bit library (Library_writer_12.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarlo {

int32_t Write_library_14();
int32_t Write_library_12();

// The banner at the head of the assembler file: six comment lines of 56
// characters (the library file repeats part of it).
const std::vector<std::string>& Banner_lines();

}  // namespace quarlo
