// The tests' way to change the device table, which the compiler hands out
// read-only once its file is loaded (symbols/Device_file.h): a fixture that
// describes a device of its own writes the fields through Device_table_for_test(); a
// test that changes a loaded device for a while holds a Device_override,
// which gives the table back as it was when it ends.
#pragma once

#include "symbols/Device_file.h"

namespace quarlo::test {

inline Device_info& Device_table_for_test() { return Writable_device_table(); }

class Device_override {
public:
    Device_override() : saved_(Device) {}
    ~Device_override() { Writable_device_table() = saved_; }
    Device_override(const Device_override&) = delete;
    Device_override& operator=(const Device_override&) = delete;
    Device_info* operator->() { return &Writable_device_table(); }
    Device_info& operator*() { return Writable_device_table(); }

private:
    Device_info saved_;
};

}  // namespace quarlo::test
