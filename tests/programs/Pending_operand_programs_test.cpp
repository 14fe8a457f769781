// A binary step of a long expression may not touch what the expression
// still holds: an expression of four or more operands keeps each pending
// left operand in a temporary of its own (PP7, PP8, ...; four bytes each
// when the destination is a DWORD), so a step's work bytes, and the bytes
// a library routine of the step uses, must lie elsewhere. Each row is
// run on the chip and its value worked out by hand: every operator as the
// later step of B + B - (W op k), so that B + B waits in PP7 while the
// step runs on PP8, and beside it the digit step in its other places,
// with and without parentheses, under a sign and a function word, with a
// 32-bit value, into other types, and a digit number that waits in PP7.
// Into a DWORD on the 14-bit core (16F877A) and the 16-bit core (18F452);
// the rows into a BYTE or a WORD also on the 12-bit core (16F505), which
// has no DWORD.
//
// B = 7, C = 2 (BYTE), W = 1234 (WORD), D = 123456 (DWORD) before every row.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/Program_text.h"
#include "support/Simulator.h"

namespace quarlo::test {
namespace {

enum class Pending_width { byte, word, dword };

struct Pending_row {
    Pending_width width;       // the result's type
    const char* right; // the right side
    int64_t expected;  // worked out by hand, at the result's width
};

constexpr int64_t B = 7, W = 1234;

const std::vector<Pending_row>& Pending_rows() {
    static const std::vector<Pending_row> rows = {
        // Every operator as the step that runs while B + B waits in PP7.
        {Pending_width::dword, "B + B - (W + 3)", U32(2 * B - (W + 3))},
        {Pending_width::dword, "B + B - (W - 3)", U32(2 * B - (W - 3))},
        {Pending_width::dword, "B + B - (W * 3)", U32(2 * B - W * 3)},
        {Pending_width::dword, "B + B - (W / 3)", U32(2 * B - W / 3)},
        {Pending_width::dword, "B + B - (W // 5)", U32(2 * B - W % 5)},
        {Pending_width::dword, "B + B - (W & 6)", U32(2 * B - (W & 6))},
        {Pending_width::dword, "B + B - (W | 5)", U32(2 * B - (W | 5))},
        {Pending_width::dword, "B + B - (W ^ 3)", U32(2 * B - (W ^ 3))},
        {Pending_width::dword, "B + B - (W << 2)", U32(2 * B - (W << 2))},
        {Pending_width::dword, "B + B - (W >> 2)", U32(2 * B - (W >> 2))},
        {Pending_width::dword, "B + B - (W MAX 2000)", U32(2 * B - 2000)},
        {Pending_width::dword, "B + B - (W MIN 3)", U32(2 * B - 3)},
        {Pending_width::dword, "B + B - (W DIG 1)", U32(2 * B - 3)},
        {Pending_width::dword, "B + B - (W DIG 0)", U32(2 * B - 4)},
        {Pending_width::dword, "B + B - (W REV 4)", U32(2 * B - 4)},
        // The digit step without parentheses, first, deeper, signed, in a
        // function word, of a constant above 65535 and of a DWORD.
        {Pending_width::dword, "B + B - W DIG 1", U32(2 * B - W) / 10 % 10},
        {Pending_width::dword, "W * 10 + B DIG C * C + B", (W * 10 + B) / 10000 % 10 + B},
        {Pending_width::dword, "(W DIG 1) + B + B", 3 + 2 * B},
        {Pending_width::dword, "B + B - (B * (W DIG 1))", U32(2 * B - B * 3)},
        {Pending_width::dword, "B + B + -(W DIG 1)", U32(2 * B - 3)},
        {Pending_width::dword, "B + B - ABS (W DIG 1)", U32(2 * B - 3)},
        {Pending_width::dword, "B + B - ABS (D DIG C)", U32(2 * B - 4)},
        {Pending_width::dword, "B + B - (123456 DIG C)", U32(2 * B - 4)},
        {Pending_width::dword, "B + B - (123456 DIG 5)", U32(2 * B - 1)},
        {Pending_width::dword, "D DIG (C + C)", 2},
        {Pending_width::dword, "B + (D DIG C)", B + 4},
        // The same shapes into a WORD and a BYTE, whose partial results are WORDs.
        {Pending_width::word, "B + B - (W DIG 1)", U16(2 * B - 3)},
        {Pending_width::word, "B + B - W DIG 0", U16(2 * B - W) % 10},
        {Pending_width::word, "W * 10 + B DIG C * C + B", (W * 10 + B) / 10000 % 10 + B},
        {Pending_width::word, "B + B - (W ** 100)", U16(2 * B - (W * 100 >> 16))},
        {Pending_width::word, "B + B - (W */ 100)", U16(2 * B - ((W * 100 >> 8) & 0xFFFF))},
        {Pending_width::word, "B + B - (B * (W DIG 1))", U16(2 * B - B * 3)},
        {Pending_width::word, "B + B - (W REV 4)", U16(2 * B - 4)},
        {Pending_width::byte, "B + B - (W DIG 1)", U8(2 * B - 3)},
        {Pending_width::byte, "B + B + (W MAX 2000)", U8(2 * B + 2000)},
        // A difference whose second operand waits in PP7: the result is
        // never PP7 itself, whatever the passes before the last laid out;
        // with a function word, a constant, a sign, a run-time function
        // argument and a DWORD, into each type.
        {Pending_width::dword, "B - ((DCD 7) - W)", U32(B - (128 - W))},
        {Pending_width::dword, "B - (128 - W)", U32(B - (128 - W))},
        {Pending_width::dword, "B - (-(DCD 7) - W)", U32(B - (-128 - W))},
        {Pending_width::dword, "B - ((DCD C) - W)", U32(B - (4 - W))},
        {Pending_width::dword, "B - ((DCD 7) - D)", U32(B - (128 - 123456))},
        {Pending_width::word, "B - ((DCD 7) - W)", U16(B - (128 - W))},
        {Pending_width::byte, "B - ((DCD 7) - W)", U8(B - (128 - W))},
    };
    return rows;
}

const char* Pending_type(Pending_width width) {
    return width == Pending_width::byte ? "BYTE" : width == Pending_width::word ? "WORD" : "DWORD";
}

int Pending_bytes(Pending_width width) { return width == Pending_width::byte ? 1 : width == Pending_width::word ? 2 : 4; }

std::string Pending_result(std::size_t n) { return "R" + std::to_string(n); }

std::vector<std::string> Pending_program(const std::string& device, const std::vector<std::size_t>& rows) {
    std::vector<std::string> lines = {"DEVICE " + device, "DIM B AS BYTE", "DIM C AS BYTE", "DIM W AS WORD"};
    if (device != "16F505") lines.push_back("DIM D AS DWORD");
    for (std::size_t n : rows) lines.push_back("DIM " + Pending_result(n) + " AS " + Pending_type(Pending_rows()[n].width));
    for (std::size_t n : rows) {
        lines.push_back(device != "16F505" ? "B = 7 : C = 2 : W = 1234 : D = 123456" : "B = 7 : C = 2 : W = 1234");
        lines.push_back(Pending_result(n) + " = " + Pending_rows()[n].right);
    }
    lines.insert(lines.end(), {"DONE_HERE:", "END"});
    return lines;
}

// The rows a device runs, in programs that fit its RAM (the 12-bit part's
// results in a few programs).
std::vector<std::vector<std::size_t>> Pending_batches(const std::string& device) {
    const bool small = device == "16F505";
    return Row_batches(
        Pending_rows().size(), [&](std::size_t n) { return !small || Pending_rows()[n].width != Pending_width::dword; },
        [](std::size_t n) { return Pending_bytes(Pending_rows()[n].width); }, small ? 6 : 0);
}

class Pending_operand_on : public ::testing::TestWithParam<const char*> {};

TEST_P(Pending_operand_on, AStepLeavesThePendingOperandsWhole) {
    if (!Require_chip_tools()) return;
    const std::string device = GetParam();
    for (const auto& batch : Pending_batches(device)) {
        std::string report;
        const Simulation sim = Run_to_done_here(device, Pending_program(device, batch), &report);
        ASSERT_TRUE(sim.ok() && sim.reached_label) << device << "\n" << report;
        for (std::size_t n : batch) {
            const Pending_row& row = Pending_rows()[n];
            EXPECT_EQ(Value_by_byte_names(sim, Pending_result(n), Pending_bytes(row.width)), row.expected)
                << device << ": " << Pending_type(row.width) << " = " << row.right;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, Pending_operand_on, ::testing::Values("16F877A", "18F452", "16F505"),
                         [](const auto& info) { return std::string("pic") + info.param; });

}  // namespace
}  // namespace quarlo::test
