#include "core/Labels.h"

#include "core/Compile_state.h"

namespace quarlo {

Label_table_record Label_table;
Label_services Label_hooks;

void Add_label(std::string_view name) {}
int Find_label(int report, std::string_view name) { return -1; }

}  // namespace quarlo
