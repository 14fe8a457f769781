/*
 * Defines the include table and the loader hooks; the functions read no file, change neither, and
 * return false or 0.
 */
#include "core/Source_loader.h"

#include "core/Compile_state.h"

namespace quarlo {

Include_table_record Include_table;
Source_loader_services Source_loader_hooks;

bool Load_source_files() { return false; }
std::size_t Load_include_file(std::size_t insert_position, const std::string& path, uint32_t parent) { return 0; }
bool Read_source_line() { return false; }
void Compile_file_ref() {}

}  // namespace quarlo
