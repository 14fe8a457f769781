// Every RAM byte the device file gives is a byte of its own on the chip
// (gpsim): a program fills the RAM its part offers with arrays of 16 bytes
// (4 on the parts with little RAM),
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

// The program: `arrays` arrays of `size` bytes; the byte b = k * size + I
// of R<k> gets b * 5 + b / 128 (low byte), so a byte and the bytes 128 and
// 256 bytes on differ; BAD counts the bytes read back otherwise.
Lines Fill_program(const std::string& device, int arrays, int size) {
    Lines lines = {"DEVICE " + device, "DIM I AS BYTE", "DIM V AS BYTE", "DIM BAD AS WORD"};
    const std::string s = std::to_string(size);
    for (int k = 0; k < arrays; ++k) lines.push_back("DIM R" + std::to_string(k) + "[" + s + "] AS BYTE");
    lines.push_back("BAD = 0");
    auto value = [size](int k) {
        return "(I + " + std::to_string(k * size) + ") * 5 + " + std::to_string(k * size / 128);
    };
    const std::string loop = "FOR I = 0 TO " + std::to_string(size - 1);
    for (int k = 0; k < arrays; ++k)
        lines.insert(lines.end(), {loop, "R" + std::to_string(k) + "[I] = " + value(k), "NEXT"});
    for (int k = 0; k < arrays; ++k)
        lines.insert(lines.end(), {loop, "V = " + value(k), "IF R" + std::to_string(k) + "[I] <> V THEN BAD = BAD + 1",
                                   "NEXT"});
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    return lines;
}

std::string Inf_path(const std::string& device) { return Bin_folder() + "/INC/P" + device + ".INF"; }

void Expect_ram_filled(const std::string& device, const std::string& why_short = "") {
    Device_info info;
    ASSERT_TRUE(Read_device_file(Inf_path(device), info)) << device;
    // Arrays of 16 bytes, of 4 on the parts with little RAM.
    const int size = info.Variable_RAM_size >= 256 ? 16 : 4;
    int arrays = std::max(1, (info.Variable_RAM_size - 16) / size);
    Chip_program program;
    bool compiled = false;
    for (; arrays > 0; --arrays) {
        compiled = program.Compile(Fill_program(device, arrays, size));
        if (compiled) break;
        const std::string report = program.Report();
        // Only a program that does not fit its RAM is made smaller.
        ASSERT_TRUE(report.find("ariable") != std::string::npos || report.find("RAM") != std::string::npos)
            << device << report;
    }
    ASSERT_TRUE(compiled) << device;
    EXPECT_GE(arrays * size + 48, info.Variable_RAM_size) << device << ": the fill leaves RAM unused";
    const Simulation sim = program.Run(device, "FIN", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
    EXPECT_EQ(sim.value("BAD", 2), 0) << device << ": " << arrays << " arrays of " << size << " bytes" << why_short;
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
