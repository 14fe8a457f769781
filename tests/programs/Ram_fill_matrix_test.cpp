// Every RAM byte the device file gives is a byte of its own on the chip
// (gpsim): a program fills the RAM its part offers with arrays,
// each byte written by a run-time index with a value that differs from
// every byte that could stand for it on a mirror (the byte 128 or 256
// bytes away, and the arrays' neighbours), then reads every byte back by a
// run-time index and counts those that differ. Two bytes the device file
// gives that are one byte on the chip (the 16F873's banks 2 and 3, which
// mirror banks 0 and 1) show as differences.
// The fill leaves out only the compiler's own bytes: on a part with an
// on-board USB block the program, which has no USB statement, fills the
// block's bytes too; a program with a USB statement leaves them to the
// block, and the compile counts them among the compiler's own.
// The everyday run takes the 16F873A and 16F874A (whose banks 2 and 3 are
// mirrors), the 16F876A and 16F877A (whose are not), two 12-bit parts (the
// 10F200 with 16 bytes, the least of any part) and a 16-bit part; with
// QUARLO_FULL_MATRIX set, every part gpsim models but those named with the
// reason gpsim cannot check them (Unchecked_parts).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "programs/Gpsim_parts.h"
#include "programs/Part_pins.h"
#include "source/File_paths.h"
#include "source/Text_list.h"
#include "source/Text_utils.h"
#include "statements/Chip_program.h"
#include "support/Simulator.h"
#include "symbols/Device_file.h"
#include "symbols/Part_memory.h"

namespace quarlo::test::ram_fill {
namespace {

using Lines = std::vector<std::string>;

// The value the fill gives byte b (counted over the arrays in turn), as an
// expression of the loop's I for an array whose first byte is b0. On a
// part of 256 bytes or more, b * 5 + b / 128 (low byte): a byte and the
// bytes 128 and 256 on differ. A smaller part takes b + 1, each byte's
// own, with no multiplication (whose work bytes the smallest parts lack).
std::string Fill_value(int ram, int b0) {
    if (ram < 256) return "I + " + std::to_string(b0 + 1);
    return "(I + " + std::to_string(b0 & 255) + ") * 5 + " + std::to_string(b0 / 128);
}

// The program: arrays R0, R1 ... of the sizes given, each byte written
// with its fill value; BAD counts the bytes read back otherwise. A part
// whose device file names the fuse WDT_OFF has its watchdog off: gpsim's
// models of the 16F818, 16F819 and 16F882 to 16F887 time it out after
// 22,400 cycles at 4 MHz, without the 1:128 that OPTION_REG gives it from
// reset, and the fill runs longer.
Lines Fill_program(const std::string& device, int ram, bool watchdog_fuse, const std::vector<int>& sizes,
                   bool usb = false) {
    Lines lines = {"DEVICE " + device};
    if (watchdog_fuse) lines.push_back("CONFIG WDT_OFF");
    if (usb) lines.insert(lines.end(), {"DECLARE USB_DESCRIPTOR \"DESCRIPT.ASM\"", "USBINIT"});
    lines.insert(lines.end(), {"DIM I AS BYTE", "DIM V AS BYTE", ram < 256 ? "DIM BAD AS BYTE" : "DIM BAD AS WORD"});
    for (std::size_t k = 0; k < sizes.size(); ++k)
        lines.push_back("DIM R" + std::to_string(k) + "[" + std::to_string(sizes[k]) + "] AS BYTE");
    lines.push_back("BAD = 0");
    std::vector<int> first(sizes.size(), 0);
    for (std::size_t k = 1; k < sizes.size(); ++k) first[k] = first[k - 1] + sizes[k - 1];
    auto loop = [&](std::size_t k) { return "FOR I = 0 TO " + std::to_string(sizes[k] - 1); };
    for (std::size_t k = 0; k < sizes.size(); ++k)
        lines.insert(lines.end(), {loop(k), "R" + std::to_string(k) + "[I] = " + Fill_value(ram, first[k]), "NEXT"});
    for (std::size_t k = 0; k < sizes.size(); ++k)
        lines.insert(lines.end(), {loop(k), "V = " + Fill_value(ram, first[k]),
                                   "IF R" + std::to_string(k) + "[I] <> V THEN BAD = BAD + 1", "NEXT"});
    lines.insert(lines.end(), {"FIN:", "GOTO FIN"});
    return lines;
}

std::string Inf_path(const std::string& device) { return Bin_folder() + "/INC/P" + device + ".INF"; }

// The bytes a part keeps for its on-board USB block when the program has a
// USB statement: RAM of the device file that no variable takes then.
int Usb_block_bytes(const Device_info& info) {
    if (info.ONBOARD_USB == 0) return 0;
    return info.Device_core == 14 ? Usb_block_bytes_14 : Usb_system_bytes;
}

// The N of a compile's "N Variables used in the ..." line; -1 when none.
int Variables_used(const Chip_program& program) {
    static const std::regex figure(R"((\d+) Variables used in the )");
    for (const auto& line : program.Result()) {
        std::smatch m;
        if (std::regex_search(line, m, figure)) return std::stoi(m[1].str());
    }
    return -1;
}

// The array sizes that fill `bytes`: 64 while at least 128 are left, then
// `small`, then what is left.
std::vector<int> Array_sizes(int bytes, int small) {
    std::vector<int> sizes;
    for (int left = bytes; left > 0;) {
        const int size = left >= 128 ? 64 : std::min(left, small);
        sizes.push_back(size);
        left -= size;
    }
    return sizes;
}

void Expect_ram_filled(const std::string& device) {
    Device_info info;
    ASSERT_TRUE(Read_device_file(Inf_path(device), info)) << device;
    const int ram = info.Variable_RAM_size;
    const bool watchdog_fuse = info.Device_core != 18 && Names_fuse(device, "WDT_OFF");
    // The compiler's own bytes: its system variables (the variables used
    // count them). A program with a one-byte array tells them.
    Chip_program probe;
    ASSERT_TRUE(probe.Compile(Fill_program(device, ram, watchdog_fuse, {1}))) << device << probe.Report();
    const int own_bytes = Variables_used(probe) - 1;
    ASSERT_GE(own_bytes, 0) << device << probe.Report();
    // Every other byte of the device file's RAM is filled: arrays of 64
    // bytes, then of 8 for the gaps the banks leave; on a part whose program
    // memory does not hold the code of so many arrays (the 10F320's 256
    // words), of 16 or more. Where the arrays do not pack the gaps whole
    // (the 16-bit parts' USB block, which they go round, leaves one of 10
    // bytes in bank 3 of the 18F4550), the last array gives way a byte at
    // a time, and less than one small array's bytes stay unfilled.
    const int bytes = ram - own_bytes;
    Chip_program program;
    int small = 8;
    std::vector<int> sizes = Array_sizes(bytes, small);
    for (;;) {
        ASSERT_FALSE(sizes.empty()) << device;
        if (program.Compile(Fill_program(device, ram, watchdog_fuse, sizes))) break;
        const std::string report = program.Report();
        if (small < 64 && report.find("does not fit") != std::string::npos) {
            small *= 2;
            sizes = Array_sizes(bytes, small);
            continue;
        }
        ASSERT_NE(report.find("RAM"), std::string::npos) << device << ": " << bytes << " bytes of arrays" << report;
        if (--sizes.back() == 0) sizes.pop_back();
    }
    int filled = 0;
    for (int size : sizes) filled += size;
    EXPECT_LT(bytes - filled, small) << device << ": the fill leaves " << bytes - filled << " bytes of RAM unused";
    // On a part with on-board USB the arrays take bytes of the block (the
    // chip checks them below); with a USB statement the block's bytes stay
    // the block's: the same arrays no longer fit.
    if (info.ONBOARD_USB != 0) {
        EXPECT_LT(own_bytes, Usb_block_bytes(info)) << device << ": the block is kept without a USB statement";
        EXPECT_GT(own_bytes + filled, ram - Usb_block_bytes(info)) << device;
        Chip_program usb;
        EXPECT_FALSE(usb.Compile(Fill_program(device, ram, watchdog_fuse, sizes, true))) << device;
        EXPECT_NE(usb.Report().find("Not enough user RAM"), std::string::npos) << device << usb.Report();
    }
    const Simulation sim = program.Run(device, "FIN", 2000000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << device << sim.log;
    EXPECT_EQ(sim.value("BAD", ram < 256 ? 1 : 2), 0) << device << ": " << filled << " bytes filled";
}

// gpsim still lacks what the row says: the model does not start, or each
// missing byte is one its RAM dump shows unimplemented, and one the device
// file gives as RAM.
void Expect_still_unchecked(const Unchecked_part& part) {
    const std::string text = "\tlist p=" + To_lower(part.part) + "\n\torg 0\nfin\tgoto fin\n\tend\n";
    const Simulation sim = Simulate_assembler(text, Simulation_options::For(part.part, "fin", 100));
    if (part.missing.empty()) {
        EXPECT_FALSE(sim.ran) << part.part << ": gpsim now models it; the fill checks it again";
        EXPECT_NE(sim.log.find("unable to add a processor"), std::string::npos) << part.part << sim.log;
        return;
    }
    ASSERT_TRUE(sim.ok()) << part.part << sim.log;
    Device_info info;
    ASSERT_TRUE(Read_device_file(Inf_path(part.part), info)) << part.part;
    auto in_bank_table = [&info](int address) {
        for (int n = 0; n < Device_info::Max_banks; ++n)
            if (info.BANK_END[static_cast<std::size_t>(n)] != 0 && address >= info.BANK_START[static_cast<std::size_t>(n)] &&
                address <= info.BANK_END[static_cast<std::size_t>(n)])
                return true;
        return false;
    };
    for (const auto& [first, last] : part.missing)
        for (int address = first; address <= last; ++address) {
            EXPECT_EQ(sim.at(address), -1) << part.part << ": gpsim now models " << address << "; " << part.why;
            EXPECT_TRUE(in_bank_table(address)) << part.part << ": the device file does not give " << address;
        }
}

}  // namespace

TEST(Ram_fill, EveryRamByteOfTheDeviceFileIsItsOwnOnTheChip) {
    if (!Require_chip_tools()) return;
    const std::set<std::string> modelled = Gpsim_parts();
    ASSERT_TRUE(modelled.count("16F877A")) << "gpsim lists no parts";
    std::vector<std::string> devices = {"16F873A", "16F874A", "16F876A", "16F877A", "16F873", "12F509", "10F200",
                                        "18F452"};
    if (Full_matrix_wanted()) {
        devices.clear();
        for (const std::string& part : modelled)
            if (File_exists(Inf_path(part))) devices.push_back(part);
    }
    for (const std::string& device : devices) {
        SCOPED_TRACE(device);
        if (const Unchecked_part* part = Unchecked(device)) {
            Expect_still_unchecked(*part);
            continue;
        }
        Expect_ram_filled(device);
    }
}

}  // namespace quarlo::test::ram_fill
