// The bytes of an Intel HEX file (INHX8M): data records only.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quarlo::test {

// `count` bytes from a byte address on; -1 where the file holds none.
inline std::vector<int> Hex_bytes(const std::string& hex, int from, std::size_t count) {
    std::map<int, int> memory;
    std::istringstream lines(hex);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 11 || line[0] != ':' || std::stoi(line.substr(7, 2), nullptr, 16) != 0) continue;
        const int length = std::stoi(line.substr(1, 2), nullptr, 16);
        const int address = std::stoi(line.substr(3, 4), nullptr, 16);
        for (int i = 0; i < length; ++i) memory[address + i] = std::stoi(line.substr(9 + 2 * i, 2), nullptr, 16);
    }
    std::vector<int> bytes;
    for (std::size_t i = 0; i < count; ++i) {
        const auto found = memory.find(from + static_cast<int>(i));
        bytes.push_back(found == memory.end() ? -1 : found->second);
    }
    return bytes;
}

}  // namespace quarlo::test
