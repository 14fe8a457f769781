// Bus programs on the chip: a BASIC program compiled in the test process and
// run to its DONE label in gpsim with the test's devices attached, and the
// decoders that turn gpsim's cycle-stamped register writes into bus traffic.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"

namespace quarlo::test {

// Compiles DEVICE, the lines, "DONE:" and "END", then runs the program to
// DONE after the setup commands (Run_to_label).
inline Simulation Run_bus_program(const std::string& device, const std::vector<std::string>& lines,
                                  const std::vector<std::string>& setup, uint64_t max_cycles, std::string* failure,
                                  const std::vector<std::string>& extra = {}) {
    return Run_to_label(device, {"DEVICE " + device}, lines, "DONE", setup, max_cycles, failure, extra);
}

inline std::string Hex_byte(int v) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", v & 255);
    return text;
}

// The I2C traffic as the master drives it, from the writes to the register
// that holds both lines (an open-drain bus: the TRIS register, a set bit
// releasing its line, which then reads high): "S" for a start, "P" for a
// stop, and each byte as two hex digits followed by the ninth bit as the
// master left it: "a" (SDA held low: the master acknowledges) or "n"
// (released: a read that is not acknowledged, or the slave's acknowledge
// slot of a written byte). Bytes the master reads show as FF. Transfers
// are separated by blanks.
inline std::string Decode_i2c(const std::vector<Port_write>& writes, int sda_bit, int scl_bit, bool released_high,
                              int initial = 0xFF) {
    auto level = [&](int value, int bit) { return (((value >> bit) & 1) != 0) == released_high; };
    bool sda = level(initial, sda_bit), scl = level(initial, scl_bit);
    std::string text;
    int bits = 0, count = 0;
    for (const Port_write& w : writes) {
        const bool new_sda = level(w.value, sda_bit), new_scl = level(w.value, scl_bit);
        if (scl && new_scl && sda && !new_sda) {
            if (!text.empty()) text += ' ';
            text += 'S';
            bits = count = 0;
        } else if (scl && new_scl && !sda && new_sda) {
            text += " P";
            bits = count = 0;
        } else if (!scl && new_scl) {
            if (count < 8) {
                bits = (bits << 1) | (new_sda ? 1 : 0);
                if (++count == 8) text += ' ' + Hex_byte(bits);
            } else {
                text += new_sda ? 'n' : 'a';
                bits = count = 0;
            }
        }
        sda = new_sda;
        scl = new_scl;
    }
    return text;
}

}  // namespace quarlo::test
