// The device files the build generated (build/bin/INC): their names and
// each one read back as the compiler reads it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "source/Text_list.h"
#include "support/Test_support.h"
#include "symbols/Device_file.h"

namespace quarlo {

inline std::string Inc() { return test::Bin_folder() + "/INC"; }

// INC/P<name>, or INC/<name> for the two rfPIC parts whose files have no "P".
inline std::string Stem(const std::string& name) {
    return Inc() + (name == "RF509AF" || name == "RF509AG" ? "/" : "/P") + name;
}

// Device names from INC/P*.INF and INC/RF509A*.INF.
inline std::vector<std::string> Generated_devices() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Inc(), ec)) {
        std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".INF") continue;
        if (file.rfind("RF509A", 0) == 0) names.push_back(file.substr(0, file.size() - 4));
        else if (file.size() > 5 && file[0] == 'P') names.push_back(file.substr(1, file.size() - 5));
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Loaded_device {
    Device_info info;
    std::set<std::string> registers;
};

inline bool Load(const std::string& name, Loaded_device& out, std::string& why) {
    Device_load_result r = Read_device_file(Stem(name) + ".INF", out.info);
    if (!r) {
        why = r.message;
        return false;
    }
    Text_list file;
    file.load(Stem(name) + ".INF");
    for (const auto& reg : Parse_device_registers(file.lines())) out.registers.insert(reg.name);
    return true;
}

}  // namespace quarlo
