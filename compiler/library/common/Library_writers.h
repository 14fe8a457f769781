// The runtime library writers as the compile driver calls them: write
// <source>.TNC for the device's core and return its size in words.
//
// Write_library_14 writes the 14-bit library (Library_writer_14.h),
// Write_library_12 the 12-bit library (Library_writer_12.h).
#pragma once

#include <cstdint>

namespace quarlo {

int32_t Write_library_14();
int32_t Write_library_12();

}  // namespace quarlo
