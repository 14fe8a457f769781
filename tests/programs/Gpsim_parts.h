// The parts gpsim has a model of, as its "processor list" names them.
#pragma once

#include <set>
#include <utility>
#include <vector>
#include <sstream>
#include <string>

#include "driver/Process_runner.h"
#include "source/Text_utils.h"
#include "support/Test_support.h"

namespace quarlo::test {

// The parts gpsim lists, upper case, without the "P".
inline std::set<std::string> Gpsim_parts() {
    Temp_folder folder;
    const std::string script = folder.write("list.stc", "processor list\nquit\n");
    const std::string output = folder.file("list.out");
    Process_options options;
    options.output_file = output;
    options.time_limit_seconds = 30;
    Run_process({"gpsim", "-i", "-c", script}, options);
    std::set<std::string> parts;
    std::istringstream words(Read_file(output));
    std::string word;
    while (words >> word)
        if (word.size() > 4 && word.rfind("pic", 0) == 0) parts.insert(To_upper(word.substr(3)));
    return parts;
}

// The parts gpsim lists whose RAM the fill cannot check, each with the
// reason. Where gpsim's model lacks general-purpose RAM that the part has
// (its datasheet; its assembler header marks none of it __BADRAM and its
// linker script lays it), the device file rightly gives those bytes, and
// the program never gets past them: the compiler's start-up clears the
// 16-bit parts' RAM to its end, and gpsim stops at a write to a byte its
// model lacks. Each row is checked against gpsim: a model that gains its
// bytes (or starts) fails the row, and the part goes back to the fill.
struct Unchecked_part {
    std::string part;
    std::vector<std::pair<int, int>> missing;  // first and last address of each run gpsim lacks
    std::string why;
};

inline const std::vector<Unchecked_part>& Unchecked_parts() {
    static const std::string no_model = "gpsim lists it but cannot create its model (\"unable to add a processor\")";
    static const std::string pic18_768 =
        "768 bytes of RAM (0x000-0x2FF; the header's __BADRAM from 0x300); gpsim's model has 512 (0x000-0x1FF)";
    static const std::vector<Unchecked_part> parts = {
        {"16CR83", {}, no_model},
        {"16CR84", {}, no_model},
        {"16F689",
         {{0xC0, 0xEF}, {0x120, 0x16F}},
         "256 bytes of RAM (0x20-0x7F, 0xA0-0xEF, 0x120-0x16F, as its linker script's banks); gpsim models it as "
         "the 16F687, with 128 (0x20-0x7F, 0xA0-0xBF)"},
        {"16F886",
         {{0x110, 0x11F}},
         "368 bytes of RAM (0x20-0x7F, 0xA0-0xEF, 0x110-0x16F, 0x190-0x1EF, as its linker script's banks and the "
         "16F887's); gpsim's model lacks 0x110-0x11F, which its 16F887 has"},
        {"18F242", {{0x200, 0x2FF}}, pic18_768},
        {"18F248", {{0x200, 0x2FF}}, pic18_768},
        {"18F442", {{0x200, 0x2FF}}, pic18_768},
        {"18F448", {{0x200, 0x2FF}}, pic18_768},
        {"18F4420", {{0x200, 0x2FF}}, pic18_768},
        {"18F2525",
         {{0x600, 0xF7F}},
         "3968 bytes of RAM (0x000-0xF7F; the header marks none of it __BADRAM); gpsim's model has 1536 (0x000-0x5FF)"},
    };
    return parts;
}

inline const Unchecked_part* Unchecked(const std::string& device) {
    for (const Unchecked_part& part : Unchecked_parts())
        if (part.part == device) return &part;
    return nullptr;
}

}  // namespace quarlo::test
