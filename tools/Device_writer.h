// The two files the compiler reads for a device:
//   P<device>.INF  the device file (format in compiler/symbols/Device_file.h):
//                  header lines "WORD = value", the register marker, the
//                  registers and aliases, then the config fuse names, all in
//                  decimal;
//   P<device>.lpb  the assembler include the library file names: gputils'
//                  own processor header, then the aliases and the fuse names
//                  without their leading "_";
//   P<device>.NAM  every name the assembler knows for the device once the
//                  .lpb is included, one a line (the compiler refuses them
//                  as BASIC names).
#pragma once

#include <string>

#include "Device_model.h"

namespace quarlo::tools {

std::string Device_file_text(const Device_model& model);
std::string Device_include_text(const Device_model& model);
std::string Device_names_text(const Device_model& model);

}  // namespace quarlo::tools
