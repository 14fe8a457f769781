#include "library/Library_writers.h"

#include <string>

#include "core/Compile_state.h"

namespace quarlo {

// The failure a writer that is not built reports: one message line and one
// more error, after which the driver assembles nothing.
static int32_t Library_writer_not_built(const char* core) {
    Lists.Message_list.append(std::string("\tThe runtime library writer for ") + core +
                              " core devices is not built yet: the assembler file was written, "
                              "but the program cannot be assembled without its library file.");
    Compile.Error_count += 1;
    return 0;
}

int32_t Write_library_14() { return Library_writer_not_built("14-bit"); }

int32_t Write_library_12() { return Library_writer_not_built("12-bit"); }

}  // namespace quarlo
