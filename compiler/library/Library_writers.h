// The runtime library writers: write <source>.TNC for the device's core and
// return its size in words.
//
// STAND-IN: no library writer is built yet. Each writer reports that, as a
// library writer reports its failures (a line in the message list and one
// more error), so the compile ends with an error after the assembler file is
// written and never assembles against a library file this compile did not
// write. The real writers replace this unit.
#pragma once

#include <cstdint>

namespace quarlo {

int32_t Write_library_14();
int32_t Write_library_12();

}  // namespace quarlo
