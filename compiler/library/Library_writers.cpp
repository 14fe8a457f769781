#include "library/Library_writers.h"

#include <string>

#include "core/Compile_state.h"
#include "library/Library_writer_14.h"

namespace quarlo {

int32_t Write_library_14() { return static_cast<int32_t>(Write_library_file_14()); }


}  // namespace quarlo
