#include "library/core14/Data_table_routines.h"

#include "library/core14/Library_writer_14.h"
#include "library/common/Library_emission.h"

namespace quarlo {

void Write_read_data_block_14() {
    I("read@dat movfw " + Library_register("PP8H"));
    I("read@datw movwf " + Library_register("PCLATH"));
    I("\tmovfw " + Library_register("PP8"));
    I("\tmovwf " + Library_register("PCL"));
}

}  // namespace quarlo
