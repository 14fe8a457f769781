#include "library/core16/Library_writer_16.h"

namespace quarlo {

uint32_t Write_library_file_16() { return 0; }

}  // namespace quarlo
