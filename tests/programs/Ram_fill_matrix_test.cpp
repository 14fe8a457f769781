// Every RAM byte the device file gives is a byte of its own on the chip
// (gpsim): a program fills the RAM its part offers with arrays of 16 bytes,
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

// The program: `arrays` arrays of 16 bytes; R<k>[I] gets (k * 16 + I) * 5 +
// k / 8, so a byte and the bytes 128 and 256 bytes away (on a 16-byte
// array grid, 8 and 16 arrays on) differ; BAD counts the bytes read back
// otherwise.
Lines Fill_program(const std::string& device, int arrays) {
    Lines lines = {"DEVICE " + device, "DIM I AS BYTE", "DIM V AS BYTE", "DIM BAD AS WORD"};
    for (int k = 0; k < arrays; ++k) lines.push_back("DIM R" + std::to_string(k) + "[16] AS BYTE");
    lines.push_back("BAD = 0");
    auto value = [](int k) {
        return "(I + " + std::to_string(k * 16) + ") * 5 + " + std::to_string(k / 8);
    };
    for (int k = 0; k < arrays; ++k)
        lines.insert(lines.end(), {"FOR I = 0 TO 15", "R" + std::to_string(k) + "[I] = " + value(k), "NEXT"});
    for (int k = 0; k < arrays; ++k)
        lines.insert(lines.end(), {"FOR I = 0 TO 15", "V = " + value(k),
                                   "IF R" + std::to_string(k) + "[I] <> V THEN BAD = BAD + 1", "NEXT"});
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    return lines;
}

// Compiles the fill with as many arrays as the part's RAM takes beside the
// compiler's own bytes, runs it and expects every byte back. The number of
// arrays starts from the RAM the device file offers and goes down until
// the variables fit.
std::string Inf_path(const std::string& device) { return Bin_folder() + "/INC/P" + device + ".INF"; }

void Expect_ram_filled(const std::string& device, const std::string& why_short = "") {
    Device_info info;
    ASSERT_TRUE(Read_device_file(Inf_path(device), info)) << device;
    int arrays = std::max(1, (info.Variable_RAM_size - 24) / 16);
    Chip_program program;
    bool compiled = false;
    for (; arrays > 0 && !compiled; --arrays) {
        compiled = program.Compile(Fill_program(device, arrays));
        if (compiled) break;
        const std::string report = program.Report();
        // Only a program that does not fit its RAM is made smaller.
        ASSERT_TRUE(report.find("ariable") != std::string::npos || report.find("RAM") != std::string::npos)
            << device << report;
    }
    ASSERT_TRUE(compiled) << device;
    EXPECT_GE(arrays * 16 + 48, info.Variable_RAM_size) << device << ": the fill leaves RAM unused";
    const Simulation sim = program.Run(device, "FIN", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
    EXPECT_EQ(sim.value("BAD", 2), 0) << device << ": " << arrays << " arrays of 16 bytes" << why_short;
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
