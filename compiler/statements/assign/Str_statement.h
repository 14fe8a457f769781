// STR array = item {, item}: fills a BYTE array from element 0 with values,
// quoted texts and copies of another BYTE array (STR source [\ length]).
#pragma once

namespace quarlo {

void Compile_str();

}  // namespace quarlo
