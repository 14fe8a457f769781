// The runtime library writers as the compile driver calls them: write
// <source>.TNC for the device's core and return its size in words.
//
// Write_library_14 writes the 14-bit library (Library_writer_14.h).
// Write_library_12 is not built yet: it reports that, as a library writer
// reports its failures (a line in the message list and one more error), so
// the compile ends with an error after the assembler file is written and
// never assembles against a library file this compile did not write.
#pragma once

#include <cstdint>

namespace quarlo {

int32_t Write_library_14();
int32_t Write_library_12();

}  // namespace quarlo
