/*
 * Writes the library's computed jump into data tables.
 */
#include "library/core14/Data_table_routines.h"

#include "library/core14/Library_writer_14.h"
#include "library/common/Library_emission.h"

namespace quarlo {

void Write_read_data_block_14() {
    // PCLATH is loaded first, because writing PCL jumps at once using it.
    T({"read@dat movfw {PP8H}", "read@datw movwf {PCLATH}", "\tmovfw {PP8}", "\tmovwf {PCL}"});
}

}  // namespace quarlo
