#include "symbols/Data_tables.h"

namespace quarlo {

Data_table_record Data_table_state;

}  // namespace quarlo
