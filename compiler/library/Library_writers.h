// The runtime library writers as the compile driver calls them: write
// <source>.TNC for the device's core and return its size in words.
//
// Write_library_14 writes the 14-bit library (Library_writer_14.h),
// Write_library_12 the 12-bit library (Library_writer_12.h), Write_library_16
// the 16-bit library (Library_writer_16.h), whose size is in bytes. Each
// hands the core's file writer the rows of routine blocks it writes
// (Routine_rows_14.h, Routine_rows_12.h): the rows name the writers of the
// cores and of library/shared/, which the cores do not include.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quarlo {

int32_t Write_library_14();
int32_t Write_library_12();
int32_t Write_library_16();

// Declares as system variables the library work registers that the routines
// of `flags` (beside those requested before), and the routines these call,
// name: #ENABLE asks for routines
// no statement calls, so no statement declared the registers they pass
// values in. Writes no file, reports nothing and leaves the requirement
// flags, settings and device data as they were.
void Declare_routine_registers(std::span<const std::string> flags);

}  // namespace quarlo
