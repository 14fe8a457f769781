// PEEK on the chip: one byte of a variable, of a special function register
// in another bank, or of the RAM address a number names (in bank 0, in a
// higher bank, from address 256 on the 14-bit core), into targets of every
// kind; the code after a PEEK of a number still reaches its own bank. The
// addresses of the variables are taken from a first compile's listing.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Port_write_log.h"

namespace quarlo::test {
namespace {

struct Peek_case {
    std::string statement;  // "@VB" stands for VB's address
    std::string variable;   // read after the run
    int size;
    int64_t expected;
};

// "@NAME" replaced by NAME's address in the listing (by 0 without one).
std::string With_addresses(std::string line, const std::string& listing) {
    for (size_t at = line.find('@'); at != std::string::npos; at = line.find('@')) {
        size_t end = at + 1;
        while (end < line.size() && std::isalnum(static_cast<unsigned char>(line[end]))) ++end;
        const std::string name = line.substr(at + 1, end - at - 1);
        line.replace(at, end - at, listing.empty() ? "0" : std::to_string(Listing_address(listing, name)));
    }
    return line;
}

void Expect_peeks(const std::string& device, const std::vector<std::string>& head, const std::vector<Peek_case>& cases,
                  const std::string& banked) {
    std::vector<std::string> source = {"DEVICE " + device};
    source.insert(source.end(), head.begin(), head.end());
    for (const auto& c : cases) {
        std::string rest = c.statement;
        for (size_t at = rest.find(" : "); at != std::string::npos; at = rest.find(" : ")) {
            source.push_back(rest.substr(0, at));
            rest = rest.substr(at + 3);
        }
        source.push_back(rest);
    }
    source.insert(source.end(), {"DONE:", "END"});
    std::vector<std::string> placeholders;
    for (const auto& line : source) placeholders.push_back(With_addresses(line, ""));
    Chip_program first;
    ASSERT_TRUE(first.Compile(placeholders)) << device << "\n" << first.Report();
    const std::string listing = first.Listing();
    const int bank_size = device == "16F877A" ? 128 : 32;
    ASSERT_GE(Listing_address(listing, banked) % (4 * bank_size), bank_size) << banked << " is to lie above bank 0";
    for (auto& line : source) line = With_addresses(line, listing);
    Chip_program program;
    ASSERT_TRUE(program.Compile(source)) << device << "\n" << program.Report();
    EXPECT_EQ(Listing_address(program.Listing(), banked), Listing_address(listing, banked)) << "the same layout";
    const Simulation sim = program.Run(device, "DONE", 100000);
    ASSERT_TRUE(sim.ok() && sim.reached_label) << sim.log;
    for (const auto& c : cases)
        EXPECT_EQ(sim.value(c.variable, c.size), c.expected) << device << ": " << With_addresses(c.statement, listing);
}

TEST(Peek_function_on_chip, RegistersVariablesAndAddressesIntoEveryKind14) {
    if (!Require_chip_tools()) return;
    Expect_peeks("16F877A",
                 {"DIM BIG[100] AS BYTE", "DIM VB AS BYTE", "DIM V1 AS BYTE", "DIM W0 AS WORD", "DIM R1 AS BYTE",
                  "DIM R2 AS BYTE", "DIM R3 AS BYTE", "DIM R4 AS BYTE", "DIM R5 AS BYTE", "DIM R6 AS BYTE",
                  "DIM RW AS WORD", "DIM RX AS DWORD", "DIM BT AS BIT", "DIM BU AS BIT", "DIM BB AS BYTE",
                  "DIM BK AS BYTE", "DIM A[3] AS BYTE", "DIM AE AS BYTE", "V1 = 173", "VB = 58", "W0 = 4660",
                  "TRISB = 90", "EEDATA = 119", "RW = 65535", "RX = 4294967295", "BU = 1"},
                 {
                     {"R1 = PEEK V1", "R1", 1, 173},
                     {"R2 = PEEK W0", "R2", 1, 0x34},
                     {"R3 = PEEK TRISB", "R3", 1, 90},
                     {"R4 = PEEK 134", "R4", 1, 90},              // TRISB by address, bank 1
                     {"R5 = PEEK 268", "R5", 1, 119},             // EEDATA, bank 2 through IRP
                     {"R6 = PEEK @VB", "R6", 1, 58},              // a variable in bank 1
                     {"RW = PEEK @V1", "RW", 2, 173},
                     {"RX = PEEK VB", "RX", 4, 58},
                     {"BT = PEEK V1 : BB = BT", "BB", 1, 1},      // bit 0 of 173
                     {"BU = PEEK @VB : BK = BU", "BK", 1, 0},     // bit 0 of 58
                     {"A[1] = PEEK @W0 : AE = A[1]", "AE", 1, 0x34},
                 },
                 "VB");
}

TEST(Peek_function_on_chip, VariablesAndAddressesInBothBanks12) {
    if (!Require_chip_tools()) return;
    Expect_peeks("12F509",
                 {"DIM BIG[14] AS BYTE", "DIM VB AS BYTE", "DIM V1 AS BYTE", "DIM R1 AS BYTE", "DIM R2 AS BYTE",
                  "DIM R3 AS BYTE", "DIM RW AS WORD", "DIM BT AS BIT", "DIM BB AS BYTE", "DIM VC AS BYTE",
                  "V1 = 173", "VB = 58", "VC = 77"},
                 {
                     {"R1 = PEEK @VC", "R1", 1, 77},  // bank 1 by address, then bank 0 again
                     {"R2 = PEEK @V1", "R2", 1, 173},
                     {"R3 = PEEK VC", "R3", 1, 77},
                     {"RW = PEEK @VC", "RW", 2, 77},
                     {"BT = PEEK @V1 : BB = BT", "BB", 1, 1},
                 },
                 "VC");
}

TEST(Peek_function, NeedsAnOperandItCanRead) {
    const struct {
        std::string statement, text;
    } cases[] = {
        {"B = PEEK", "Variable or Value is Missing"},
        {"B = PEEK 1.5", "1.5 is an unsupported variable type/value at this position"},
    };
    for (const auto& c : cases) {
        const std::string error = Only_error({"DEVICE 16F877A", "DIM B AS BYTE", c.statement});
        EXPECT_TRUE(Has_error_text(error, c.text)) << c.statement << ": " << error;
    }
}

}  // namespace
}  // namespace quarlo::test
