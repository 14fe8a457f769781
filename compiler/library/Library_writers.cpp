#include "library/Library_writers.h"

#include <string>

#include "core/Compile_state.h"
#include "library/Library_writer_14.h"

namespace quarlo {

int32_t Write_library_14() { return static_cast<int32_t>(Write_library_file_14()); }

int32_t Write_library_12() {
    Lists.Message_list.append(
        "\tThe runtime library writer for 12-bit core devices is not built yet: the assembler file was "
        "written, but the program cannot be assembled without its library file.");
    Compile.Error_count += 1;
    return 0;
}

}  // namespace quarlo
