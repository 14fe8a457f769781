// DEC n of a FLOAT in whole programs on the 16F877A and the 18F452: each
// value is sent by HSEROUT as its four bytes (the chip's float format, raw)
// and then as text, so the digits the chip prints are checked against the
// digits of the value it holds, cut after n places (Float_print_model.h):
// constants as the compiler stores them (0.001, N/1000 and N/10000 written
// as decimals, N/256, the edge cases of the routine) and the same values
// worked out at run time by the float division. The bytes written to TXREG
// are read from gpsim's log.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

#include "Chip_program.h"
#include "Chip_program_16.h"
#include "Port_write_log.h"
#include "support/Float_print_model.h"

namespace quarlo::test {
namespace {

using Lines = std::vector<std::string>;

// One HSEROUT of F: its bytes, then DEC<n> F for each n, separated by ",",
// then a line feed.
struct Print_row {
    std::string value;        // the constant assigned to F ("" for a value worked out at run time)
    std::vector<int> digits;  // the DEC counts
    std::string literal;      // the text as the issue and the routine's edge cases give it ("" none)
};

std::string Hserout_of(const std::vector<int>& digits) {
    std::string items = "HSEROUT [F.BYTE0, F.BYTE1, F.BYTE2, F.BYTE3";
    for (std::size_t i = 0; i < digits.size(); ++i)
        items += std::string(i == 0 ? ", " : ", \",\", ") + "DEC" + std::to_string(digits[i]) + " F";
    return items + ", 10]";
}

// N / divisor written as a decimal constant ("0.003", "0.0012").
std::string Decimal_quotient(int n, int divisor) {
    int places = 0;
    for (int d = divisor; d > 1; d /= 10) ++places;
    std::string digits = std::to_string(n);
    if (static_cast<int>(digits.size()) <= places)
        digits = std::string(static_cast<std::size_t>(places) + 1 - digits.size(), '0') + digits;
    return digits.substr(0, digits.size() - static_cast<std::size_t>(places)) + "." +
           digits.substr(digits.size() - static_cast<std::size_t>(places));
}

struct Float_program {
    Lines lines;
    std::vector<Print_row> rows;  // in the order they are sent
};

Float_program Program() {
    Float_program p;
    p.lines = {"DECLARE HSERIAL_BAUD 57600", "DIM F AS FLOAT", "DIM N AS BYTE"};
    auto constant = [&p](const std::string& value, std::vector<int> digits, const std::string& literal = "") {
        p.lines.push_back("F = " + value);
        p.lines.push_back(Hserout_of(digits));
        p.rows.push_back({value, std::move(digits), literal});
    };
    // 0.001 is held as 0.0010000000475, 0.0003 as 0.000300000014.
    constant("0.001", {3, 6}, "0.001,0.001000");
    constant("0.0003", {4}, "0.0003");
    constant("3.14159", {3}, "3.141");
    constant("-2.5", {2}, "-2.50");
    constant("0", {3}, "0.000");
    constant("8388607.5", {1}, "8388607.5");
    constant("0.001", {2}, "0.00");
    for (int n = 1; n <= 20; ++n) constant(Decimal_quotient(n, 1000), {3, 4});
    for (int n = 1; n <= 20; ++n) constant(Decimal_quotient(n, 10000), {3, 4});
    // The same quotients and N/256 worked out by the chip's float division.
    p.lines.insert(p.lines.end(), {"FOR N = 1 TO 20", "F = N", "F = F / 1000", Hserout_of({3, 4}), "F = N",
                                   "F = F / 10000", Hserout_of({3, 4}), "F = N", "F = F / 256", Hserout_of({8}),
                                   "NEXT"});
    for (int n = 1; n <= 20; ++n) {
        p.rows.push_back({"", {3, 4}, ""});
        p.rows.push_back({"", {3, 4}, ""});
        p.rows.push_back({"", {8}, ""});
    }
    for (int n : {1, 3, 100, 255}) constant(std::to_string(n) + ".0 / 256", {8});
    return p;
}

TEST(Float_print_digits, DecNPrintsTheDigitsOfTheValueHeldCut) {
    if (!Require_chip_tools()) return;
    const Float_program program = Program();
    for (const char* device : {"16F877A", "18F452"}) {
        const int txreg = std::string(device) == "18F452" ? Txreg_18 : 0x19;
        // Some 10 to 13 million cycles, most of them out@dec32's (2.3 s at
        // 20 MHz): the watchdog is turned off.
        Lines lines = std::string(device) == "18F452"
                          ? Lines{"ASM", "__CONFIG _CONFIG1H, _HS_OSC_1H", "__CONFIG _CONFIG2H, _WDT_OFF_2H", "ENDASM"}
                          : Lines{"CONFIG HS_OSC, WDT_OFF, PWRTE_OFF, LVP_OFF"};
        lines.insert(lines.end(), program.lines.begin(), program.lines.end());
        Port_write_log log;
        std::string failure;
        const Simulation sim = Run_at_crystal(device, 20, lines, log.Commands(txreg), 20000000, &failure);
        ASSERT_TRUE(sim.ok()) << device << "\n" << failure;
        std::vector<int> sent;
        for (const Port_write& write : log.Writes(txreg)) sent.push_back(write.value);
        std::size_t at = 0;
        for (const Print_row& row : program.rows) {
            const std::string what = std::string(device) + ": F = " + (row.value.empty() ? "(run time)" : row.value);
            ASSERT_LE(at + 4, sent.size()) << what << ": the bytes were not all sent";
            const std::array<int, 4> bytes = {sent[at], sent[at + 1], sent[at + 2], sent[at + 3]};
            at += 4;
            std::string text;
            while (at < sent.size() && sent[at] != 10) text += static_cast<char>(sent[at++]);
            ++at;
            std::string expected;
            for (const int n : row.digits) expected += (expected.empty() ? "" : ",") + Float_printed_text(bytes, n);
            EXPECT_EQ(text, expected) << what;
            if (!row.literal.empty()) {
                EXPECT_EQ(text, row.literal) << what;
            }
            // A constant is held as the nearest single (four zero bytes for 0).
            if (!row.value.empty() && row.value.find('/') == std::string::npos) {
                const float x = std::strtof(row.value.c_str(), nullptr);
                const std::array<int, 4> nearest =
                    x == 0.0f ? std::array<int, 4>{0, 0, 0, 0} : Float_bytes_of_bits(std::bit_cast<uint32_t>(x));
                EXPECT_EQ(bytes, nearest) << what;
            }
        }
        EXPECT_EQ(at, sent.size()) << device << ": nothing more was sent";
    }
}

}  // namespace
}  // namespace quarlo::test
