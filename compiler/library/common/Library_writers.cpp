#include "library/common/Library_writers.h"

#include <string>

#include "source/Compile_state.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

int32_t Write_library_14() { return static_cast<int32_t>(Write_library_file_14()); }


}  // namespace quarlo
