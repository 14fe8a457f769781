#include "library/core14/Data_table_routines.h"

#include "library/core14/Library_writer_14.h"

namespace quarlo {

void Write_read_data_block_14() {
    Library_instruction("read@dat movfw " + Library_register("PP8H"));
    Library_instruction("read@datw movwf " + Library_register("PCLATH"));
    Library_instruction("\tmovfw " + Library_register("PP8"));
    Library_instruction("\tmovwf " + Library_register("PCL"));
}

}  // namespace quarlo
