// The bundled example: examples/blink.bas compiled by quarlo_cc (as
// scripts/build.sh compiles it) to a HEX file, and that HEX file run in
// gpsim from reset to the end of the first blink.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "Chip_program.h"
#include "source/File_paths.h"
#include "driver/Process_runner.h"
#include "source/Text_utils.h"

namespace quarlo::test {
namespace {

// The address of a symbol in the SYMBOL TABLE of a gpasm listing.
std::optional<int> Listing_symbol(const std::string& listing, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(listing, match, std::regex("\\n" + name + "\\s+([0-9A-Fa-f]{8})\\s"))) return std::nullopt;
    return std::stoi(match[1].str(), nullptr, 16);
}

// Runs a HEX file in gpsim until the address (or the cycle limit) and
// returns RAM by address from "dump r".
std::map<int, int> Run_hex(const std::string& folder, const std::string& hex, const std::string& device, int address,
                           std::string& log) {
    std::ostringstream text;
    text << "load " << hex << "\nbreak e " << address << "\nbreak c 3000000\nrun\ndump r\nquit\n";
    Temp_folder scratch;
    const std::string script_path = scratch.write("HEX.STC", text.str());
    Process_options options;
    options.working_folder = folder;
    options.output_file = scratch.file("HEX.OUT");
    options.time_limit_seconds = 60;
    Run_process({"gpsim", "-i", "-p", "p" + To_lower(device), "-c", script_path}, options);
    log = Read_file(options.output_file);
    std::map<int, int> ram;
    std::istringstream lines(log);
    std::string line;
    const std::regex row("^([0-9a-f]{4}):((?:\\s+(?:[0-9a-f]{2}|--)){16})");
    while (std::getline(lines, line)) {
        std::smatch match;
        if (!std::regex_search(line, match, row)) continue;
        int at = std::stoi(match[1].str(), nullptr, 16);
        std::istringstream bytes(match[2].str());
        std::string byte;
        while (bytes >> byte) {
            if (byte != "--") ram[at] = std::stoi(byte, nullptr, 16);
            ++at;
        }
    }
    return ram;
}

TEST(Example_program, BlinkCompilesToAHexFileThatBlinksOnTheChip) {
    if (!Require_chip_tools()) return;
    Temp_folder folder;
    const std::string source =
        folder.write("blink.bas", Read_file(Join_path(Source_folder(), "examples/blink.bas")));
    const int status = Run_process({Join_path(Bin_folder(), "quarlo_cc"), source, "-q"},
                                   Process_options{folder.path(), true, "", nullptr});
    const std::string hex = folder.file("blink.HEX");
    ASSERT_EQ(status, 0) << Read_file(folder.file("blink.TNE"));
    ASSERT_TRUE(File_exists(hex)) << Read_file(folder.file("blink.TNE"));
    EXPECT_TRUE(Read_file(folder.file("blink.TNE")).starts_with("16F877A,"));

    const std::string listing = Read_file(folder.file("blink.LST"));
    const auto blinked = Listing_symbol(listing, "BLINKED");
    const auto blinks = Listing_symbol(listing, "BLINKS");
    ASSERT_TRUE(blinked && blinks) << listing.substr(listing.find("SYMBOL TABLE"));
    std::string log;
    const auto ram = Run_hex(folder.path(), hex, "16F877A", *blinked, log);
    ASSERT_NE(log.find("Hit a Breakpoint"), std::string::npos) << log;
    ASSERT_TRUE(ram.contains(*blinks) && ram.contains(0x86) && ram.contains(0x06)) << log;
    EXPECT_EQ(ram.at(*blinks), 1) << "one blink counted";
    EXPECT_EQ(ram.at(0x86), 0) << "TRISB: PORTB drives its pins";
    EXPECT_EQ(ram.at(0x06) & 1, 0) << "the LED is off after the blink";
}

}  // namespace
}  // namespace quarlo::test
