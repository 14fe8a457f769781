// Every 16-bit core device of the generated device data compiles and
// assembles a small program (a loop, a WORD multiply, a DELAYMS) with its
// library, compiled as quarlo_cc compiles it, and each compile must report
// success with a HEX file written. The everyday run takes every fourth
// device (in name order, so that every family has members in it), in four
// shares, one test each, which ctest runs side by side; the full run
// (QUARLO_FULL_MATRIX) takes every device.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "statements/Chip_program.h"
#include "support/Test_support.h"
#include "support/Full_matrix.h"

namespace quarlo::test {
namespace {

// The names of the devices whose data file gives core 18, sorted.
std::vector<std::string> Devices_16() {
    std::vector<std::string> devices;
    const std::filesystem::path inc = std::filesystem::path(Bin_folder()) / "INC";
    for (const auto& entry : std::filesystem::directory_iterator(inc)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".INF" || !name.starts_with("P")) continue;
        if (Read_file(entry.path().string()).starts_with("CORE = 18"))
            devices.push_back(name.substr(1, name.size() - 5));
    }
    std::sort(devices.begin(), devices.end());
    return devices;
}

// Compiles the program on each device and expects success with a HEX file.
void Expect_every_device_compiles(const std::vector<std::string>& devices) {
    Temp_folder folder;
    for (const auto& device : devices) {
        const std::string source =
            folder.write(device + ".BAS", Program_text({"DEVICE " + device, "DIM I AS BYTE", "DIM W AS WORD",
                                                        "DIM X AS WORD", "W = 300", "FOR I = 1 TO 10", "X = W * I",
                                                        "W = X * W", "NEXT", "DELAYMS 10", "END"}));
        (void)Quarlo_cc_in_process({source, "-q"}, folder.file(device + ".OUT"));
    }
    for (const auto& device : devices) {
        const std::string result = Read_file(folder.file(device + ".TNE"));
        EXPECT_NE(result.find("PROGRAM COMPILED OK"), std::string::npos) << device << ":\n" << result;
        EXPECT_TRUE(std::filesystem::exists(folder.file(device + ".HEX"))) << device;
    }
}

// The everyday sweep: every fourth device, in four shares.
constexpr std::size_t Everyday_step = 4;
constexpr std::size_t Sweep_shares = 4;

class Device_sweep_16 : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Device_sweep_16, EveryFourthDeviceOfTheShareCompilesAndAssembles) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> all = Devices_16();
    ASSERT_GT(all.size(), 100u) << "the 16-bit devices of the device data";
    std::vector<std::string> devices;
    for (std::size_t i = GetParam() * Everyday_step; i < all.size(); i += Everyday_step * Sweep_shares)
        devices.push_back(all[i]);
    Expect_every_device_compiles(devices);
}

INSTANTIATE_TEST_SUITE_P(Shares, Device_sweep_16, ::testing::Range<std::size_t>(0, Sweep_shares));

QUARLO_FULL_MATRIX_TEST(Device_sweep_16_full, EveryDeviceCompilesAndAssembles) {
    if (!Require_chip_tools()) return;
    const std::vector<std::string> all = Devices_16();
    ASSERT_GT(all.size(), 100u) << "the 16-bit devices of the device data";
    Expect_every_device_compiles(all);
}

}  // namespace
}  // namespace quarlo::test
