// Every RAM byte the device file gives is a byte of its own on the chip
// (gpsim): a program fills the RAM its part offers with arrays,
// each byte written by a run-time index with a value that differs from
// every byte that could stand for it on a mirror (the byte 128 or 256
// bytes away, and the arrays' neighbours), then reads every byte back by a
// run-time index and counts those that differ. Two bytes the device file
// gives that are one byte on the chip (the 16F873's banks 2 and 3, which
// mirror banks 0 and 1) show as differences.
// The everyday run takes the 16F873A and 16F874A (whose banks 2 and 3 are
// mirrors), the 16F876A and 16F877A (whose are not), a 12-bit and a 16-bit
// part; with QUARLO_FULL_MATRIX set, every part gpsim models.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Process_runner.h"
#include "source/File_paths.h"
#include "source/Text_utils.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"
#include "symbols/Device_file.h"

namespace quarlo::test::ram_fill {
namespace {

using Lines = std::vector<std::string>;

// The parts gpsim has a model of ("processor list"), upper case, without
// the "P".
std::set<std::string> Gpsim_parts() {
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

// The program: arrays R0, R1 ... of the sizes given; byte b of the fill
// (counted over the arrays in turn) gets b * 5 + b / 128 (low byte), so a
// byte and the bytes 128 and 256 bytes on differ; BAD counts the bytes
// read back otherwise.
Lines Fill_program(const std::string& device, const std::vector<int>& sizes) {
    Lines lines = {"DEVICE " + device, "DIM I AS BYTE", "DIM V AS BYTE", "DIM BAD AS WORD"};
    for (std::size_t k = 0; k < sizes.size(); ++k)
        lines.push_back("DIM R" + std::to_string(k) + "[" + std::to_string(sizes[k]) + "] AS BYTE");
    lines.push_back("BAD = 0");
    std::vector<int> first(sizes.size(), 0);
    for (std::size_t k = 1; k < sizes.size(); ++k) first[k] = first[k - 1] + sizes[k - 1];
    auto value = [&](std::size_t k) {
        return "(I + " + std::to_string(first[k] & 255) + ") * 5 + " + std::to_string(first[k] / 128);
    };
    auto loop = [&](std::size_t k) { return "FOR I = 0 TO " + std::to_string(sizes[k] - 1); };
    for (std::size_t k = 0; k < sizes.size(); ++k)
        lines.insert(lines.end(), {loop(k), "R" + std::to_string(k) + "[I] = " + value(k), "NEXT"});
    for (std::size_t k = 0; k < sizes.size(); ++k)
        lines.insert(lines.end(), {loop(k), "V = " + value(k), "IF R" + std::to_string(k) + "[I] <> V THEN BAD = BAD + 1",
                                   "NEXT"});
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    return lines;
}

std::string Inf_path(const std::string& device) { return Bin_folder() + "/INC/P" + device + ".INF"; }

void Expect_ram_filled(const std::string& device, const std::string& why_short = "") {
    Device_info info;
    ASSERT_TRUE(Read_device_file(Inf_path(device), info)) << device;
    // Arrays of 64 bytes while they fit, then of 8 bytes: few arrays keep
    // the code small enough for the parts with little program memory.
    std::vector<int> sizes;
    for (int left = info.Variable_RAM_size - 16; left >= 8;) {
        const int size = left >= 128 ? 64 : 8;
        sizes.push_back(size);
        left -= size;
    }
    Chip_program program;
    bool compiled = false;
    for (; !sizes.empty(); sizes.pop_back()) {
        compiled = program.Compile(Fill_program(device, sizes));
        if (compiled) break;
        const std::string report = program.Report();
        // Only a program that does not fit the part's RAM (or, with many
        // small arrays, its program memory) is made smaller.
        ASSERT_TRUE(report.find("ariable") != std::string::npos || report.find("RAM") != std::string::npos ||
                    report.find("does not fit") != std::string::npos)
            << device << report;
    }
    ASSERT_TRUE(compiled) << device;
    int filled = 0;
    for (int size : sizes) filled += size;
    EXPECT_GE(filled + 64, info.Variable_RAM_size) << device << ": the fill leaves RAM unused";
    const Simulation sim = program.Run(device, "FIN", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
    EXPECT_EQ(sim.value("BAD", 2), 0) << device << ": " << filled << " bytes filled" << why_short;
}

}  // namespace

TEST(Ram_fill, EveryRamByteOfTheDeviceFileIsItsOwnOnTheChip) {
    if (!Require_chip_tools()) return;
    const std::set<std::string> modelled = Gpsim_parts();
    ASSERT_TRUE(modelled.count("16F877A")) << "gpsim lists no parts";
    std::vector<std::string> devices = {"16F873A", "16F874A", "16F876A", "16F877A", "16F873", "12F509", "18F452"};
    if (Full_matrix_wanted()) {
        devices.clear();
        for (const std::string& part : modelled)
            if (File_exists(Inf_path(part))) devices.push_back(part);
    }
    for (const std::string& device : devices) {
        SCOPED_TRACE(device);
        Expect_ram_filled(device);
    }
}

}  // namespace quarlo::test::ram_fill
