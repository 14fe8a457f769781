// Devices for tests, read from the device files a compile reads (the
// build's INC folder), so a fault in the device data reaches every test that
// runs on the device; a test that needs another layout (one code page, more
// banks in use) changes only that field after the load, and says why.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "library/common/Library_file.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "symbols/Hardware_registers.h"
#include "symbols/Settings_record.h"
#include "writer/Requirement_flags.h"
#include "support/Test_support.h"

namespace quarlo::test {

// The part Load_device_layout read last.
inline std::string& Loaded_part() {
    static std::string part;
    return part;
}

// Points the compiler at build/bin (INC with the generated device files)
// unless the test runner did.
inline void Use_build_inc() {
    if (std::getenv("QUARLO_BASE") == nullptr) setenv("QUARLO_BASE", Bin_folder().c_str(), 1);
}

// Device := the part's device file, as DEVICE loads it. A part without a
// device file is a failure of the test.
inline bool Load_device_layout(const std::string& device) {
    Use_build_inc();
    Loaded_part() = device;
    if (Load_device_file(device)) return true;
    ADD_FAILURE() << "no device file for " << device;
    return false;
}

// The address the device file of the part loaded last gives a register (-1
// and a failure when it names no such register).
inline int32_t Register_address(std::string_view name) {
    static std::string read_for;
    static std::vector<Device_register> registers;
    if (read_for != Loaded_part()) {
        registers = Load_device_registers(Loaded_part()).value_or(std::vector<Device_register>{});
        read_for = Loaded_part();
    }
    for (const auto& entry : registers)
        if (entry.name == name) return entry.address;
    ADD_FAILURE() << Loaded_part() << " has no register " << name;
    return -1;
}

// Fresh compile state on a device with its registers declared (pass 4);
// false when the device has no device file.
inline bool Load_part(const std::string& device) {
    Compile.reset();
    Symbols.reset();
    Settings.reset();
    Library.reset();
    Lists.reset();
    Requirement_flags.reset();
    Settings.Device_name = device;
    Compile.Pass_number = 4;
    if (!Load_device_layout(device)) return false;
    Compile.Device_known_flag = 1;
    Declare_hardware_registers();
    return true;
}

}  // namespace quarlo::test
