// A 4 x 4 keypad in gpsim for INKEY: sixteen switches sw0..sw15, key
// row x 4 + column, between the row pins (bits 0 to 3 of PORTB, driven) and
// the column pins (bits 4 to 7, pulled up).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace quarlo::test {

inline std::string Keypad_switch(int key) { return "sw" + std::to_string(key); }

// The gpsim commands that build the keypad (the module library already
// loaded).
inline std::vector<std::string> Keypad_commands() {
    std::vector<std::string> commands;
    for (int line = 0; line < 4; ++line) {
        commands.push_back("node row" + std::to_string(line));
        commands.push_back("node column" + std::to_string(line));
        commands.push_back("module load pullup pu" + std::to_string(line));
    }
    std::vector<std::string> row_pins[4], column_pins[4];
    for (int key = 0; key < 16; ++key) {
        commands.push_back("module load switch " + Keypad_switch(key));
        row_pins[key / 4].push_back(Keypad_switch(key) + ".A");
        column_pins[key % 4].push_back(Keypad_switch(key) + ".B");
    }
    for (int line = 0; line < 4; ++line) {
        std::string rows = "attach row" + std::to_string(line) + " portb" + std::to_string(line);
        std::string columns = "attach column" + std::to_string(line) + " portb" + std::to_string(line + 4) + " pu" +
                              std::to_string(line) + ".pin";
        for (const auto& pin : row_pins[line]) rows += " " + pin;
        for (const auto& pin : column_pins[line]) columns += " " + pin;
        commands.push_back(rows);
        commands.push_back(columns);
    }
    return commands;
}

// The commands that close exactly the keys given and open the others.
inline void Keypad_close_only(std::vector<std::string>& commands, const std::vector<int>& keys) {
    for (int key = 0; key < 16; ++key) {
        const bool closed = std::find(keys.begin(), keys.end(), key) != keys.end();
        commands.push_back(Keypad_switch(key) + ".state = " + (closed ? "true" : "false"));
    }
}

}  // namespace quarlo::test
