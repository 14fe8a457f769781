// What the sweeps over every part share: the rows of faults known and being
// mended by another change (a compile or run whose report holds the text is
// counted apart, not failed: strike a row when its fault is mended), and the
// parts a run is limited to by an environment variable.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace quarlo::test {

struct Known_fault {
    std::vector<std::string> parts;  // none: every part with on-board USB
    std::string program;             // the sweep's program (statement family)
    std::string text;                // what the report holds
    std::string fault;
};

inline const Known_fault* Known_fault_of(const std::vector<Known_fault>& faults, const std::string& part,
                                         bool onboard_usb, const std::string& program, const std::string& report) {
    for (const Known_fault& k : faults) {
        const bool on_part =
            k.parts.empty() ? onboard_usb : std::find(k.parts.begin(), k.parts.end(), part) != k.parts.end();
        if (on_part && k.program == program && report.find(k.text) != std::string::npos) return &k;
    }
    return nullptr;
}

// The part names the variable lists (comma separated); empty when it is
// not set.
inline std::vector<std::string> Parts_named_by(const char* variable) {
    std::vector<std::string> parts;
    const char* names = std::getenv(variable);
    if (names == nullptr) return parts;
    std::stringstream list(names);
    for (std::string name; std::getline(list, name, ',');)
        if (!name.empty()) parts.push_back(name);
    return parts;
}

}  // namespace quarlo::test
